// The main window's identity and install-location rules: the texts derived from
// the application's name, the install path preview, "Clean it all!" and the
// main executable field.
#include "core/dialogs/open_file_dialog.h"
#include "core/services/path.h"
#include "core/services/special_folder.h"
#include "frontend/mainwindow/identity_rules.h"
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

void mainfrm::bindIdentityHandlers() {
  bind(this, {
                 FORM_HANDLER(Text1_Change),
                 FORM_HANDLER(Text9_Change),
                 FORM_HANDLER(Text6_Change),
                 FORM_HANDLER(Check20_Click),
                 FORM_HANDLER(Combo5_Change),
                 FORM_HANDLER(Combo5_Click),
                 FORM_HANDLER(Text21_Change),
                 FORM_HANDLER(Text21_GotFocus),
                 FORM_HANDLER(Command45_Click),
             });
}

void mainfrm::Check20_Click() {
  static const core::MachineFolders folders;
  Label26->setCaption(
      installPathPreview(Combo5->Text(), Text9->Text(), Text1->Text(), Check20->Value(), folders, files_));
}

void mainfrm::Combo5_Change() {
  Check20_Click();
  const CleanItAllState cleanItAll = cleanItAllFor(Combo5->Text());
  Check24->setValue(cleanItAll.value);
  Check24->setEnabled(cleanItAll.enabled);
}

// When the author picks an entry the box's text is not yet the entry's; setting
// it raises the change, which then sees the picked location.
void mainfrm::Combo5_Click() {
  const int picked = Combo5->ListIndex();
  if (picked >= 0 && Combo5->Text() != Combo5->List(picked)) {
    Combo5->setText(Combo5->List(picked));
  } else {
    Combo5_Change();
  }
}

void mainfrm::Text21_Change() { Check23->setValue(Text21->Text().empty() ? 0 : 1); }

// Entering the empty field goes straight to choosing the file.
void mainfrm::Text21_GotFocus() {
  const std::string name = Text21->Text();
  if (name.empty() || name == ".exe") Command45_Click();
}

void mainfrm::Command45_Click() {
  const std::optional<core::Path> project = projectFolder();
  core::ShowOpen("Select the application main executable", "Executable files|*.exe;*.bat", "*.exe,*.bat",
                 project ? (*project / "files").text() : std::string());
  if (core::selectedFileName.empty()) return;
  Text21->setText(mainExecutableFromChoice(core::selectedFilePath));
}

}  // namespace frontend
