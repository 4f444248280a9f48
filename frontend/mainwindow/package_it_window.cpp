/*
 * Moves the main window to where a failed package check points the author and shows the record
 * those checks corrected. showPackageItPlace first uses bringPageToFront to make one of the three
 * page pictures visible, then uses focusField to focus the control for the field. Three fields are
 * handled directly through the install-location combo or the application-data list. Every other
 * field goes through textBoxOf, and a field with no text box gets no focus.
 */
#include "frontend/mainwindow/package_it_window.h"

#include "forms/controls.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"

namespace frontend {
namespace {

// Returns nullptr for none and for the three fields that focusField handles before it gets here.
forms::TextBox* textBoxOf(mainfrm& window, PackageItField field) {
  switch (field) {
    case PackageItField::appName:
      return &*window.Text1;
    case PackageItField::publisherName:
      return &*window.Text9;
    case PackageItField::packageFileName:
      return &*window.Text8;
    case PackageItField::mainExecutable:
      return &*window.Text21;
    case PackageItField::appVersion:
      return &*window.Text16;
    case PackageItField::anyFileName:
      return &*window.Text27;
    case PackageItField::none:
    case PackageItField::defaultInstallLocation:
    case PackageItField::installLocationAsTyped:
    case PackageItField::appDataLocations:
      break;
  }
  return nullptr;
}

void bringPageToFront(mainfrm& window, MainWindowPage page) {
  if (page == MainWindowPage::none) return;
  // Any page other than general or installer, including one added later, falls through to
  // Picture3.
  forms::PictureBox& shown = page == MainWindowPage::general     ? *window.picture1
                             : page == MainWindowPage::installer ? *window.Picture2
                                                                 : *window.Picture3;
  for (forms::PictureBox* each : {&*window.picture1, &*window.Picture2, &*window.Picture3})
    each->setVisible(each == &shown);
}

void focusField(mainfrm& window, PackageItField field, CaretPlace caret, const std::optional<std::string>& line) {
  if (field == PackageItField::defaultInstallLocation) {
    window.Combo5->SetFocus();
    // Index 0 is the first combo entry, so this choice depends on the combo's fill order.
    window.Combo5->setListIndex(0);  // "<>", the default location
    return;
  }
  if (field == PackageItField::installLocationAsTyped) {
    window.Combo5->SetFocus();
    return;
  }
  if (field == PackageItField::appDataLocations && line) {
    forms::ListBox& lines = *window.List4;
    lines.SetFocus();
    // The loop does not stop at a match, so the last equal line ends up selected. With no match
    // the selection is left unchanged.
    for (int i = 0; i < lines.ListCount(); ++i)
      if (lines.List(i) == *line) lines.setListIndex(i);
    return;
  }
  forms::TextBox* text = textBoxOf(window, field);
  if (text == nullptr) return;
  text->SetFocus();
  if (caret == CaretPlace::start) text->setSelStart(0);
  // Setting the start to the text's length puts the caret after the last character; for "abc" it
  // is 3.
  if (caret == CaretPlace::end) text->setSelStart(static_cast<int>(text->Text().size()));
}

}  // namespace

void showCheckedRecord(mainfrm& window, const ProjectRecord& checked) {
  // Check23 is changed only when it differs from the record.
  const int given = checked.mainExecutableGiven ? 1 : 0;
  if (window.Check23->Value() != given) window.Check23->setValue(given);
  changedSettingsToControls(window, checked.settings);
}

void showPackageItPlace(mainfrm& window, MainWindowPage page, PackageItField field, CaretPlace caret,
                        const std::optional<std::string>& refusedLine) {
  bringPageToFront(window, page);
  focusField(window, field, caret, refusedLine);
}

}  // namespace frontend
