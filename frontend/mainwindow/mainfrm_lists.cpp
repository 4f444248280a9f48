// The main window's lists: dependencies, the fonts, files and folders lists
// rebuilt from the project folder, and the uninstaller page's removal lists
// with the settings choices they offer and the any-file.
#include <windows.h>

#include <vector>

#include "core/dialogs/open_file_dialog.h"
#include "core/services/directory_search.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "forms/program.h"
#include "frontend/mainwindow/file_effects.h"
#include "frontend/mainwindow/list_rules.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/project_disk.h"

namespace frontend {
namespace {

// Shown by Command46_Click when the typed name has no file under the project's "files" folder, or
// when there is no project folder.
constexpr const char* kDependencyMissing =
    "The dependency file with this name was not found on the project files root folder.";
// Shown by Command14_Click when isProjectFileName accepts the chosen file's name.
constexpr const char* kProjectFileName =
    "A file of the project itself has this name, so it cannot be the any-file. Rename the file and add it again.";

// The entries of a folder listing, "." and ".." left out.
std::vector<std::string> folderEntries(const core::Path& folder) {
  std::vector<std::string> names;
  // The names are kept in the order listEntries reports them; only the two directory links are
  // dropped.
  core::listEntries(core::entriesPattern(folder), true, [&](const core::ListedEntry& entry) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    return true;
  });
  return names;
}

// The rules shared by the two removal lists of the uninstaller page.
struct RemovalList {
  // The members are references, so a RemovalList is built for each call from the window's controls
  // and must not outlive them.
  forms::ListBox& list;
  forms::CommandButton& remove;
  forms::CommandButton& up;
  forms::CommandButton& down;
};

// With no selection (index -1) the buttons keep their state. With 3 entries, selecting index 2
// enables remove and up and disables down; with 1 entry, both up and down end disabled.
void followSelection(const RemovalList& l) {
  const int selected = l.list.ListIndex();
  if (selected < 0) return;
  // Everything is enabled first, so the two edge checks below only ever turn a button off.
  for (forms::CommandButton* button : {&l.remove, &l.up, &l.down}) button->setEnabled(true);
  if (selected == 0) l.up.setEnabled(false);
  if (selected == l.list.ListCount() - 1) l.down.setEnabled(false);
}

// Exchanges the selected entry with its neighbour `step` away and follows it.
void moveSelected(const RemovalList& l, int step) {
  const int selected = l.list.ListIndex();
  const int target = selected + step;
  // Step 1 on the last entry, step -1 on the first, or no selection leaves the list unchanged.
  if (selected < 0 || target < 0 || target >= l.list.ListCount()) return;
  // The selected text is copied before its slot is overwritten by the neighbour's.
  const std::string moving = l.list.List(selected);
  l.list.setList(selected, l.list.List(target));
  l.list.setList(target, moving);
  l.list.setListIndex(target);
}

}  // namespace

// Registers this file's handlers together with the picture handlers (logo, background and
// placeholder) for this window.
void mainfrm::bindListHandlers() {
  bind(this, {
                 FORM_HANDLER(Command5_Click),  FORM_HANDLER(Command46_Click), FORM_HANDLER(Text30_KeyDown),
                 FORM_HANDLER(Command4_Click),  FORM_HANDLER(List1_Click),     FORM_HANDLER(Command32_Click),
                 FORM_HANDLER(Command30_Click), FORM_HANDLER(Command33_Click), FORM_HANDLER(Command34_Click),
                 FORM_HANDLER(Check22_Click),   FORM_HANDLER(Command2_Click),  FORM_HANDLER(Command3_Click),
                 FORM_HANDLER(Command43_Click), FORM_HANDLER(Command42_Click), FORM_HANDLER(List3_Click),
                 FORM_HANDLER(Command18_Click), FORM_HANDLER(Command19_Click), FORM_HANDLER(Command48_Click),
                 FORM_HANDLER(Command47_Click), FORM_HANDLER(List4_Click),     FORM_HANDLER(Command14_Click),
                 FORM_HANDLER(Command38_Click), FORM_HANDLER(Command15_Click), FORM_HANDLER(logo_Click),
                 FORM_HANDLER(Command40_Click), FORM_HANDLER(Command1_Click),  FORM_HANDLER(alphaPicture3_Click),
                 FORM_HANDLER(Command36_Click), FORM_HANDLER(Command37_Click), FORM_HANDLER(noway_MouseMove),
                 FORM_HANDLER(noway_MouseExit),
             });
}

// ---- Dependencies ----

void mainfrm::Command5_Click() {
  // Swaps the add/remove buttons for the name box and its confirm button; Command46_Click swaps
  // them back.
  Text30->setVisible(true);
  Command46->setVisible(true);
  Command5->setVisible(false);
  Command4->setVisible(false);
  Text30->SetFocus();
}

void mainfrm::Command46_Click() {
  const std::string name = Text30->Text();
  if (!name.empty()) {
    const std::optional<core::Path> project = projectFolder();
    // join returns an empty optional for a name it refuses, which is then reported like a missing
    // file.
    const auto file = project ? (*project / "files").join(name) : std::nullopt;
    if (file && files_.fileExists(*file)) {
      List1->AddItem(name);
      // The new entry is always last, so its index is ListCount() - 1.
      if (ticksAsSystemDependency(name)) List1->setSelected(List1->ListCount() - 1, true);
    } else {
      forms::MsgBox(kDependencyMissing, MB_OK | MB_ICONEXCLAMATION, {}, this);
    }
  }
  // The box is cleared and hidden whatever the outcome, an empty name included, so the add and
  // remove buttons come back each time.
  Text30->setText("");
  Text30->setVisible(false);
  Command46->setVisible(false);
  Command5->setVisible(true);
  Command4->setVisible(true);
}

void mainfrm::Text30_KeyDown(int& KeyCode, int) {
  // Enter confirms the typed name just as clicking Command46 does.
  if (KeyCode == VK_RETURN) Command46_Click();
}

void mainfrm::Command4_Click() {
  const int selected = List1->ListIndex();
  if (selected < 0) return;
  List1->RemoveItem(selected);
  // The button is turned off only once the list is empty; while entries remain it stays on even
  // with nothing selected.
  if (List1->ListCount() == 0) Command4->setEnabled(false);
}

void mainfrm::List1_Click() {
  // This only enables; turning the button off is left to Command4_Click.
  if (List1->ListIndex() >= 0) Command4->setEnabled(true);
}

// ---- Fonts, files and folders ----

void mainfrm::executables_refresher() {
  if (const std::optional<core::Path> project = projectFolder()) folderEntries(*project / "executables");
}

void mainfrm::Command32_Click() { refreshList(core::kFontsList); }

void mainfrm::Command30_Click() {
  if (const std::optional<core::Path> project = projectFolder()) shellOpen((*project / "fonts").text(), "");
}

void mainfrm::Command33_Click() { refreshList(core::kFilesList); }

void mainfrm::Command34_Click() { refreshList(core::kFoldersList); }

void mainfrm::refreshList(const core::PackageList& list) {
  // Without a project folder there is nothing on disk to list.
  const std::optional<core::Path> project = projectFolder();
  // list.file names which window list setListItems replaces, so an absent project empties that
  // list.
  setListItems(*this, list.file, project ? listOnDisk(*project, list, files_) : std::vector<std::string>{});
}

// ---- Uninstaller page ----

void mainfrm::Check22_Click() {
  const int ticked = Check22->Value();
  // Values other than 0 and 1 leave the frames as they are.
  if (ticked != 0 && ticked != 1) return;
  // Ticking hides all four frames and clearing shows them again.
  for (Frame* frame : {&*Frame5, &*Frame6, &*Frame1, &*Frame14}) frame->setVisible(ticked == 0);
}

void mainfrm::re_uninoptions() {
  // The enabled options depend only on whether each removal list has entries. Option3 is enabled
  // in every case.
  const UninstallOptionStates states = uninstallOptionStates(List3->ListCount() > 0, List4->ListCount() > 0);
  Option1->setEnabled(states.deleteAll);
  Option2->setEnabled(states.registryOnly);
  Option3->setEnabled(true);
}

void mainfrm::addRemovalEntry(ListBox& list, const std::string& entry) {
  list.AddItem(entry);
  // Each add can turn a list from empty to non-empty, so the options are worked out again.
  re_uninoptions();
}

void mainfrm::removeRemovalEntry(ListBox& list, CommandButton& remove) {
  const int selected = list.ListIndex();
  if (selected < 0) return;
  list.RemoveItem(selected);
  // The remove button waits for the next click on the list before it is enabled again.
  remove.setEnabled(false);
  // This runs after the removal, so the counts it reads already leave out the removed entry.
  re_uninoptions();
  // The last entry is selected afterwards, though the buttons are not updated until the list is
  // clicked.
  if (list.ListCount() > 0) list.setListIndex(list.ListCount() - 1);
}

// The entry is the combo's root followed directly by the box's text, with no separator added.
void mainfrm::Command2_Click() { addRemovalEntry(*List3, Combo2->Text() + Text3->Text()); }
void mainfrm::Command3_Click() { removeRemovalEntry(*List3, *Command3); }
// Command43 is passed as up and Command42 as down, which matches the step signs here and below.
void mainfrm::Command43_Click() { moveSelected({*List3, *Command3, *Command43, *Command42}, -1); }
void mainfrm::Command42_Click() { moveSelected({*List3, *Command3, *Command43, *Command42}, 1); }
void mainfrm::List3_Click() { followSelection({*List3, *Command3, *Command43, *Command42}); }

void mainfrm::Command18_Click() { addRemovalEntry(*List4, Combo3->Text() + Text4->Text()); }
void mainfrm::Command19_Click() { removeRemovalEntry(*List4, *Command19); }
void mainfrm::Command48_Click() { moveSelected({*List4, *Command19, *Command48, *Command47}, -1); }
void mainfrm::Command47_Click() { moveSelected({*List4, *Command19, *Command48, *Command47}, 1); }
void mainfrm::List4_Click() { followSelection({*List4, *Command19, *Command48, *Command47}); }

// A cancelled dialog changes nothing, and a name of the project's own files is
// refused: copying would replace that file and "-" would later delete it.
void mainfrm::Command14_Click() {
  core::ShowOpen("Select a executable or any kind of file type", "All files|*.*", "*.*", "");
  // The dialog returns its result through core::selectedFilePath and core::selectedFileName, which
  // are read right after it closes.
  const std::optional<core::Path> chosen = core::Path::from(core::selectedFilePath);
  const std::string name = core::selectedFileName;
  const std::optional<core::Path> project = projectFolder();
  // A cancelled dialog leaves no usable path or name, so nothing changes.
  if (!chosen || name.empty() || !project) return;
  if (isProjectFileName(name)) {
    forms::MsgBox(kProjectFileName, MB_OK | MB_ICONEXCLAMATION, {}, this);
    return;
  }
  // The copy goes to the root of the project folder under the chosen file's own name.
  const std::optional<core::Path> copy = project->join(name);
  // If the copy fails, copyFileOrTell reports it and Text27 keeps any earlier name.
  if (!copy || !copyFileOrTell(files(), *chosen, *copy, this)) return;
  Text27->setText(name);
  Command38->setEnabled(true);
}

void mainfrm::Command38_Click() {
  const std::string name = Text27->Text();
  // Only the project's own copy goes, never a file a stored name would reach outside the folder.
  const std::optional<core::Path> project = projectFolder();
  const std::optional<core::Path> copy = project ? project->join(name) : std::nullopt;
  // A failed deletion returns here, which keeps the name and the enabled button so the removal can
  // be tried again. With an empty or project-file name, or no usable path, the file is left alone
  // and only the field is cleared.
  if (!name.empty() && !isProjectFileName(name) && copy && !deleteFileOrTell(files(), *copy, this)) return;
  Text27->setText("");
  Command38->setEnabled(false);
}

}  // namespace frontend
