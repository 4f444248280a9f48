// The main window's shortcut, start-up and update options: the main executable
// switch, the coupling of each offer with its default, the update mode and the
// placeholder texts.
#include "frontend/mainwindow/mainfrm.h"

#include <vector>

#include "core/formats/installer_options.h"
#include "frontend/mainwindow/settings_controls.h"

namespace frontend {

namespace {

using ProjectOption = core::InstallerOptionDescriptor<core::ProjectSettings>;
// A table fixed at compile time with one entry per installer option; the handlers below read each
// entry's check-box fields and its offeredWithMainExecutable flag.
constexpr auto kProjectOptions = core::installerOptions<core::ProjectSettings>();

// The boxes of the lines that stand only with the option's offer, in the order a withdrawn
// offer clears them.
std::vector<ControlOf<forms::CheckBox>> boxesBesideOffer(const ProjectOption& option) {
  std::vector<ControlOf<forms::CheckBox>> boxes;
  // Fields left null are skipped, so an option with no "Required Option" line yields two boxes,
  // not three.
  for (auto field : {option.requiredBy, option.allUsersBy, option.tickedByDefault})
    if (field != nullptr) boxes.push_back(checkBoxOf(field));
  return boxes;
}

}  // namespace

void mainfrm::bindOptionHandlers() {
  bind(this, {
                 FORM_HANDLER(Check23_Click),
                 FORM_HANDLER(Option4_Click),
                 FORM_HANDLER(Option5_Click),
                 FORM_HANDLER(Text7_GotFocus),
                 FORM_HANDLER(Text7_LostFocus),
                 FORM_HANDLER(Text31_GotFocus),
                 FORM_HANDLER(Text31_LostFocus),
                 FORM_HANDLER(Text26_GotFocus),
                 FORM_HANDLER(Text26_LostFocus),
                 FORM_HANDLER(Text14_GotFocus),
                 FORM_HANDLER(Text14_LostFocus),
                 FORM_HANDLER(Text28_GotFocus),
                 FORM_HANDLER(Text28_LostFocus),
                 FORM_HANDLER(Text29_GotFocus),
                 FORM_HANDLER(Text29_LostFocus),
             });
  // Each option's offer and companion boxes get generated handlers named "<box>_Click", bound
  // after the named handlers above.
  for (const ProjectOption& option : kProjectOptions) bindOptionBoxes(option);
}

// A default, "All users" or "Required Option" stands only with its offer, and a required
// option is ticked by default.
void mainfrm::bindOptionBoxes(const ProjectOption& option) {
  const ControlOf<CheckBox> offer = checkBoxOf(option.offeredBy);
  const std::vector<ControlOf<CheckBox>> beside = boxesBesideOffer(option);
  // Only unticking the offer reacts: its companion boxes are cleared in the order boxesBesideOffer
  // gives them; ticking the offer changes nothing else.
  bindHandler(std::string((this->*offer).Name()) + "_Click", [this, offer, beside](forms::EventArgs&) {
    if ((this->*offer)->Value() != 0) return;
    for (const ControlOf<CheckBox> box : beside) (this->*box)->setValue(0);
  });
  // With no requiredBy this stays null, and since every companion box is non-null, no box ever
  // matches it below.
  const ControlOf<CheckBox> required = option.requiredBy != nullptr ? checkBoxOf(option.requiredBy) : nullptr;
  const ControlOf<CheckBox> byDefault = checkBoxOf(option.tickedByDefault);
  for (const ControlOf<CheckBox> box : beside) {
    // The lambda copies offer, box, required and byDefault by value, so it keeps working after
    // this call's locals are gone.
    bindHandler(std::string((this->*box).Name()) + "_Click", [=, this](forms::EventArgs&) {
      // Only ticking a companion reacts; unticking it leaves the offer alone. Example: ticking
      // "Required Option" ticks the offer and the default box, while ticking "All users" ticks
      // only the offer.
      if ((this->*box)->Value() != 1) return;
      (this->*offer)->setValue(1);
      if (box == required) (this->*byDefault)->setValue(1);
    });
  }
}

// Shortcuts and the start-up value all start the main executable: without one
// the whole group is off.
void mainfrm::Check23_Click() {
  // A value other than 1 or 0 matches neither branch and leaves the whole group as it is.
  if (Check23->Value() == 1) {
    Text21->setEnabled(true);
    for (const ProjectOption& option : kProjectOptions) {
      CheckBox& offer = *(this->*checkBoxOf(option.offeredBy));
      offer.setEnabled(true);
      for (const ControlOf<CheckBox> box : boxesBesideOffer(option)) (this->*box)->setEnabled(true);
      // Offers without offeredWithMainExecutable are enabled but keep their current value.
      if (option.offeredWithMainExecutable) offer.setValue(1);
    }
    for (TextBox* field : {&*Text31, &*Text7, &*Text26}) field->setEnabled(true);
    Command45->setEnabled(true);
  } else if (Check23->Value() == 0) {
    // The main executable is emptied before its field and its chooser are disabled.
    Text21->setText("");
    Text21->setEnabled(false);
    Command45->setEnabled(false);
    for (const ProjectOption& option : kProjectOptions) {
      CheckBox& offer = *(this->*checkBoxOf(option.offeredBy));
      // The offer is cleared and disabled, while its companion boxes keep their values and are
      // only disabled.
      offer.setValue(0);
      offer.setEnabled(false);
      for (const ControlOf<CheckBox> box : boxesBesideOffer(option)) (this->*box)->setEnabled(false);
    }
    for (TextBox* field : {&*Text31, &*Text7, &*Text26}) field->setEnabled(false);
  }
}

// The update mode only enables its options; their values stay.
void mainfrm::Option4_Click() {
  // In this mode only Check36 is usable; Option5 swaps this, disabling Check36 and enabling
  // Check37 and Check38.
  Check38->setEnabled(false);
  Check36->setEnabled(true);
  Check37->setEnabled(false);
}
void mainfrm::Option5_Click() {
  Check36->setEnabled(false);
  Check37->setEnabled(true);
  Check38->setEnabled(true);
}

// ---- Placeholders: grey italics while a field holds no value ----

namespace {

void leavePlaceholder(forms::TextBox& field, const char* placeholder, forms::CheckBox* linked) {
  // Any other text is a real value and keeps its font and colour.
  if (field.Text() != placeholder) return;
  field.setFont(mainfrm_design::kSegoe);
  field.setForeColor(forms::vbButtonText);
  field.setText("");
  // Entering the field ticks its linked box, if it has one.
  if (linked != nullptr) linked->setValue(1);
}

void showPlaceholder(forms::TextBox& field, const char* placeholder, forms::CheckBox* linked) {
  // A field that already holds text, the placeholder included, is left as it is, so leaving it
  // twice changes nothing.
  if (!field.Text().empty()) return;
  field.setFont(mainfrm_design::kPlaceholder);
  field.setForeColor(mainfrm_design::kGrey);
  field.setText(placeholder);
  // An empty field unticks its linked box, so that box is ticked only while the field may hold a
  // value.
  if (linked != nullptr) linked->setValue(0);
}

}  // namespace

// The three shortcut and argument fields have no linked box and only change their look.
void mainfrm::Text7_GotFocus() { leavePlaceholder(*Text7, "Shortcuts tooltip", nullptr); }
void mainfrm::Text7_LostFocus() { showPlaceholder(*Text7, "Shortcuts tooltip", nullptr); }
void mainfrm::Text31_GotFocus() { leavePlaceholder(*Text31, "Shortcuts arguments", nullptr); }
void mainfrm::Text31_LostFocus() { showPlaceholder(*Text31, "Shortcuts arguments", nullptr); }
void mainfrm::Text26_GotFocus() { leavePlaceholder(*Text26, "Arguments", nullptr); }
void mainfrm::Text26_LostFocus() { showPlaceholder(*Text26, "Arguments", nullptr); }
// The support, help and update links each tick and untick the box named beside them.
void mainfrm::Text14_GotFocus() { leavePlaceholder(*Text14, "Support link", &*Check15); }
void mainfrm::Text14_LostFocus() { showPlaceholder(*Text14, "Support link", &*Check15); }
void mainfrm::Text28_GotFocus() { leavePlaceholder(*Text28, "Help link", &*Check31); }
void mainfrm::Text28_LostFocus() { showPlaceholder(*Text28, "Help link", &*Check31); }
void mainfrm::Text29_GotFocus() { leavePlaceholder(*Text29, "Update info link", &*Check32); }
void mainfrm::Text29_LostFocus() { showPlaceholder(*Text29, "Update info link", &*Check32); }

}  // namespace frontend
