// The main window's shortcut, start-up and update options: the main executable
// switch, the coupling of each offer with its default, the update mode and the
// placeholder texts.
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

void mainfrm::bindOptionHandlers() {
  bind(this, {
                 FORM_HANDLER(Check23_Click),    FORM_HANDLER(Check2_Click),     FORM_HANDLER(Check3_Click),
                 FORM_HANDLER(Check9_Click),     FORM_HANDLER(Check10_Click),    FORM_HANDLER(Check28_Click),
                 FORM_HANDLER(Check29_Click),    FORM_HANDLER(Check4_Click),     FORM_HANDLER(Check5_Click),
                 FORM_HANDLER(Check30_Click),    FORM_HANDLER(Check33_Click),    FORM_HANDLER(Option4_Click),
                 FORM_HANDLER(Option5_Click),    FORM_HANDLER(Text7_GotFocus),   FORM_HANDLER(Text7_LostFocus),
                 FORM_HANDLER(Text31_GotFocus),  FORM_HANDLER(Text31_LostFocus), FORM_HANDLER(Text26_GotFocus),
                 FORM_HANDLER(Text26_LostFocus), FORM_HANDLER(Text14_GotFocus),  FORM_HANDLER(Text14_LostFocus),
                 FORM_HANDLER(Text28_GotFocus),  FORM_HANDLER(Text28_LostFocus), FORM_HANDLER(Text29_GotFocus),
                 FORM_HANDLER(Text29_LostFocus),
             });
}

// Shortcuts and the start-up value all start the main executable: without one
// the whole group is off.
void mainfrm::Check23_Click() {
  if (Check23->Value() == 1) {
    Text21->setEnabled(true);
    for (CheckBox* box : {&*Check2, &*Check3, &*Check9, &*Check10, &*Check28, &*Check29}) box->setEnabled(true);
    for (CheckBox* offer : {&*Check2, &*Check3, &*Check9}) offer->setValue(1);
    for (TextBox* field : {&*Text31, &*Text7, &*Text26}) field->setEnabled(true);
    for (CheckBox* box : {&*Check4, &*Check5, &*Check30, &*Check33}) box->setEnabled(true);
    Command45->setEnabled(true);
  } else if (Check23->Value() == 0) {
    Text21->setText("");
    Text21->setEnabled(false);
    Command45->setEnabled(false);
    for (CheckBox* box : {&*Check2, &*Check3, &*Check9, &*Check10, &*Check28, &*Check29}) {
      box->setValue(0);
      box->setEnabled(false);
    }
    for (TextBox* field : {&*Text31, &*Text7, &*Text26}) field->setEnabled(false);
    for (CheckBox* box : {&*Check4, &*Check5, &*Check30, &*Check33}) box->setEnabled(false);
    Check4->setValue(0);
  }
}

// A default, "All users" or "Required Option" stands only with its offer.
void mainfrm::Check2_Click() {
  if (Check2->Value() == 0) Check28->setValue(0);
}
void mainfrm::Check28_Click() {
  if (Check28->Value() == 1) Check2->setValue(1);
}
void mainfrm::Check3_Click() {
  if (Check3->Value() == 0) Check29->setValue(0);
}
void mainfrm::Check29_Click() {
  if (Check29->Value() == 1) Check3->setValue(1);
}
void mainfrm::Check9_Click() {
  if (Check9->Value() == 0) Check10->setValue(0);
}
void mainfrm::Check10_Click() {
  if (Check10->Value() == 1) Check9->setValue(1);
}
void mainfrm::Check4_Click() {
  if (Check4->Value() != 0) return;
  Check33->setValue(0);
  Check30->setValue(0);
  Check5->setValue(0);
}
void mainfrm::Check5_Click() {
  if (Check5->Value() == 1) Check4->setValue(1);
}
void mainfrm::Check30_Click() {
  if (Check30->Value() == 1) Check4->setValue(1);
}
void mainfrm::Check33_Click() {
  if (Check33->Value() != 1) return;
  Check4->setValue(1);
  Check5->setValue(1);
}

// The update mode only enables its options; their values stay.
void mainfrm::Option4_Click() {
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
  if (field.Text() != placeholder) return;
  field.setFont(mainfrm_design::kSegoe);
  field.setForeColor(forms::vbButtonText);
  field.setText("");
  if (linked != nullptr) linked->setValue(1);
}

void showPlaceholder(forms::TextBox& field, const char* placeholder, forms::CheckBox* linked) {
  if (!field.Text().empty()) return;
  field.setFont(mainfrm_design::kPlaceholder);
  field.setForeColor(mainfrm_design::kGrey);
  field.setText(placeholder);
  if (linked != nullptr) linked->setValue(0);
}

}  // namespace

void mainfrm::Text7_GotFocus() { leavePlaceholder(*Text7, "Shortcuts tooltip", nullptr); }
void mainfrm::Text7_LostFocus() { showPlaceholder(*Text7, "Shortcuts tooltip", nullptr); }
void mainfrm::Text31_GotFocus() { leavePlaceholder(*Text31, "Shortcuts arguments", nullptr); }
void mainfrm::Text31_LostFocus() { showPlaceholder(*Text31, "Shortcuts arguments", nullptr); }
void mainfrm::Text26_GotFocus() { leavePlaceholder(*Text26, "Arguments", nullptr); }
void mainfrm::Text26_LostFocus() { showPlaceholder(*Text26, "Arguments", nullptr); }
void mainfrm::Text14_GotFocus() { leavePlaceholder(*Text14, "Support link", &*Check15); }
void mainfrm::Text14_LostFocus() { showPlaceholder(*Text14, "Support link", &*Check15); }
void mainfrm::Text28_GotFocus() { leavePlaceholder(*Text28, "Help link", &*Check31); }
void mainfrm::Text28_LostFocus() { showPlaceholder(*Text28, "Help link", &*Check31); }
void mainfrm::Text29_GotFocus() { leavePlaceholder(*Text29, "Update info link", &*Check32); }
void mainfrm::Text29_LostFocus() { showPlaceholder(*Text29, "Update info link", &*Check32); }

}  // namespace frontend
