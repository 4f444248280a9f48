/*
 * Runs the packs manager window: a list of the project's packs, with fields to add, edit and
 * remove one. Each change goes into the shared records, is written to "packages.cfg" in the
 * project folder, and is read back through reread. Reading back refills both the records and the
 * list, so the list shows the file as parsed. Each pack has a folder of its own name directly
 * inside the project's "packages" folder; the folder is created when the pack is added or saved,
 * and renamed along with it. showing_ marks changes the window makes itself so handlers don't
 * count them as edits, and adding_ turns "+" and "-" into confirm and cancel.
 */
#include "frontend/windows/packages.h"

#include <windows.h>

#include <sstream>

#include "core/formats/packs_file.h"
#include "core/services/dir_recurse.h"
#include "core/services/file_checks.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "forms/program.h"
#include "frontend/mainwindow/file_effects.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/windows/pack_rules.h"
#include "frontend/windows/shared_packs.h"

namespace frontend {
namespace {

constexpr const char* kInstallFolder = "<>\\";
constexpr const char* kWrongForm = "If you're not using the provided default paths use this structure 'x:\\mylocation'";
constexpr const char* kRootFolder =
    "Root folders not allowed or wrong folder location! Change your package folder location.";
constexpr const char* kBadName =
    "The package name must be a valid folder name: no \\ / : * ? \" < > | % or control characters, no device name "
    "such as CON or COM1, no more than 255 characters, and not only dots and blanks.";

// Gives "0" when there is no folder or it does not exist; otherwise it gives the folder's size in
// fixed notation with no decimals.
std::string measured(const std::optional<core::Path>& folder) {
  if (!folder || !core::FolderExists(*folder)) return "0";
  std::ostringstream digits;
  digits.precision(0);
  digits << std::fixed << core::FolderSize(*folder, true);
  return digits.str();
}

}  // namespace

packages::packages(SharedPacks& packs)
    : Form({.caption = "Packages manager",
            .width = 5415,
            .height = 6960,
            .border = forms::BorderStyle::FixedToolWindow,
            .font = {"Segoe UI", 8.25},
            .minButton = false}),
      packs_(packs) {
  bind(this, {
                 FORM_HANDLER(Form_Load),       FORM_HANDLER(Form_QueryUnload), FORM_HANDLER(List1_Click),
                 FORM_HANDLER(List1_KeyUp),     FORM_HANDLER(List1_ItemCheck),  FORM_HANDLER(Command1_Click),
                 FORM_HANDLER(Command2_Click),  FORM_HANDLER(Command3_Click),   FORM_HANDLER(Command4_Click),
                 FORM_HANDLER(Command5_Click),  FORM_HANDLER(Combo5_Change),    FORM_HANDLER(Combo5_Click),
                 FORM_HANDLER(Combo5_GotFocus), FORM_HANDLER(Text1_Change),     FORM_HANDLER(Text2_Change),
                 FORM_HANDLER(Text3_Change),    FORM_HANDLER(Text3_Click),      FORM_HANDLER(Check1_Click),
                 FORM_HANDLER(Check2_Click),    FORM_HANDLER(Check3_Click),
             });
}

void packages::showFor(mainfrm& owner) {
  main_ = &owner;
  Show(&owner);
}

std::optional<core::Path> packages::listFile() const {
  const std::optional<core::Path> project = main_->projectFolder();
  // No project folder means no list file; callers then skip writing, or read empty text.
  return project ? std::optional(*project / "packages.cfg") : std::nullopt;
}

std::optional<core::Path> packages::packFolder(const std::string& name) const {
  const std::optional<core::Path> project = main_->projectFolder();
  if (!project) return std::nullopt;
  const core::Path packsFolder = *project / "packages";
  auto folder = packsFolder.join(name);
  // A folder whose parent is not exactly "packages", because the name reaches deeper or leaves it,
  // gives nothing, as does a failed join.
  return folder && folder->parent() == packsFolder ? folder : std::nullopt;
}

void packages::Form_Load() {
  adding_ = false;  // the buttons start with their own captions again
  core::ctlListView& list = *List1;
  list.setCheckboxes(true);
  list.ColumnHeadersAdd(0, "Packages", 320);  // a column without a title gets no width
  list.setHideColumnHeaders(true);
  list.setBorderStyle(0);
  list.setView(1);
  for (const char* prefix : {"<>\\", "Program Files\\", "Themes\\", "User Local ApplicationData\\",
                             "User ApplicationData (Roaming)\\", "Allusers ApplicationData\\", "User MyDocuments\\"})
    Combo5->AddItem(prefix);
  // A missing "packages.cfg" is created empty before the first read.
  if (const std::optional<core::Path> list = listFile(); list && !main_->files().fileExists(*list))
    writeFileOrTell(main_->files(), *list, "", this);
  reread();
  // Nothing is selected yet, so the fields, remove and save all start disabled.
  setFieldsEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
}

void packages::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {
  // Closing puts the pack count into the main window's button caption, as "Manage packages" over
  // "3 package(s)".
  main_->Command35->setCaption("Manage packages \r\n" + std::to_string(List1->ListItemsCount()) + " package(s)");
}

void packages::setFieldsEnabled(bool enabled) {
  for (forms::Control* field :
       std::initializer_list<forms::Control*>{&*Text1, &*Combo5, &*Text2, &*Text3, &*Check1, &*Check2, &*Check3})
    field->setEnabled(enabled);
}

void packages::clearFields() {
  // The guard keeps the change handlers from enabling save while the fields are blanked.
  showing_ = true;
  Text1->setText("");
  Text2->setText("");
  Text3->setText("");
  Combo5->setText(kInstallFolder);
  showing_ = false;
  setFieldsEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
}

void packages::showPack(int index) {
  // at throws on an index out of range, so callers check the index first.
  const core::PackRecord& pack = packs_.packs.at(static_cast<std::size_t>(index));
  showing_ = true;
  Text1->setText(pack.packageName);
  Combo5->setText(pack.packageLocation);
  Text2->setText(pack.packageDescription);
  // Flags are text: a nonzero leading number ticks the box, so "1" ticks and "0" or empty text
  // does not.
  Check1->setValue(std::atoi(pack.packageInstallByDefault.c_str()) != 0 ? 1 : 0);
  Check2->setValue(std::atoi(pack.packageRequired.c_str()) != 0 ? 1 : 0);
  Text3->setText(pack.packageSize);
  Check3->setValue(std::atoi(pack.packageRemoveByDefault.c_str()) != 0 ? 1 : 0);
  showing_ = false;
  setFieldsEnabled(true);
  Command3->setEnabled(true);
  // Freshly shown fields match the record, so save starts disabled.
  Command4->setEnabled(false);
}

void packages::List1_Click() {
  Command5->setEnabled(true);
  const int selected = List1->SelectedItemIndex();
  // The selection may lie past the records, so it is checked before use.
  if (selected >= 0 && static_cast<std::size_t>(selected) < packs_.packs.size()) showPack(selected);
}

void packages::List1_ItemCheck(int Item) {
  // Checks set by reread or during a row's removal are not the author's and are ignored.
  if (showing_) return;
  auto& packs = packs_.packs;
  if (Item < 0 || static_cast<std::size_t>(Item) >= packs.size()) return;
  // The flag changes in the record at once, but it reaches the file only with the next write.
  packs[static_cast<std::size_t>(Item)].packageInstallByDefault = core::packFlag(List1->ItemChecked(Item));
  editMade();
  const int selected = List1->SelectedItemIndex();
  if (selected >= 0 && static_cast<std::size_t>(selected) < packs.size()) {
    // showPack disables save, so its earlier state is carried across the refresh of the fields.
    const bool editing = Command4->Enabled();
    showPack(selected);
    Command4->setEnabled(editing);
  } else {
    showing_ = true;
    Check1->setValue(0);
    showing_ = false;
  }
}

void packages::editMade() {
  // Edits count only outside the window's own filling and outside adding, where "OK" stores the
  // pack instead.
  if (!showing_ && !adding_) Command4->setEnabled(true);
}

void packages::Text1_Change() {
  // An empty name does not enable save.
  if (!showing_ && !adding_ && !Text1->Text().empty()) Command4->setEnabled(true);
}

void packages::Combo5_Change() {
  // removeBoxFor decides from the location text both the tick of Remove by default and whether the
  // author may change it.
  const RemoveBox box = removeBoxFor(Combo5->Text());
  const bool was = showing_;
  showing_ = true;  // the rule's own change of the box is no edit of its own
  Check3->setValue(box.ticked ? 1 : 0);
  // The earlier value is restored rather than cleared, so a call made while the window fills the
  // fields leaves the flag set.
  showing_ = was;
  Check3->setEnabled(box.enabled);
  editMade();
}

void packages::Combo5_GotFocus() {
  main_->tips->setCaption(
      "You must input the package full path. The package title does not interfer with the package install "
      "location. You can't set root default folders only.");
}

void packages::Check1_Click() {
  // Required implies install by default: unticking install by default unticks required, and
  // Check2_Click ticks it the other way.
  if (Check1->Value() == 0) Check2->setValue(0);
  // The selected record's install flag changes at once, as a tick in the list does.
  if (!showing_ && !adding_) {
    const int selected = List1->SelectedItemIndex();
    auto& packs = packs_.packs;
    if (selected >= 0 && static_cast<std::size_t>(selected) < packs.size())
      packs[static_cast<std::size_t>(selected)].packageInstallByDefault = core::packFlag(Check1->Value() == 1);
  }
  editMade();
}

void packages::Check2_Click() {
  if (Check2->Value() == 1) Check1->setValue(1);
  editMade();
}

void packages::Text3_Click() {
  core::runPendingMessages();
  // Measures the folder for the name now typed, which may differ from the stored name.
  Text3->setText(measured(packFolder(Text1->Text())));
}

void packages::Command5_Click() {
  if (main_ == nullptr) return;
  // Does nothing when the typed name gives no pack folder.
  if (const std::optional<core::Path> folder = packFolder(Text1->Text())) main_->shellOpen(folder->text(), "");
}

bool packages::fieldsAccepted(bool saving) {
  const LocationVerdict verdict = checkPackLocation(Combo5->Text());
  if (verdict != LocationVerdict::Accepted) {
    // When saving, both messages are shown together; when adding, only the one the verdict names
    // is shown.
    const std::string text = saving                                  ? std::string(kRootFolder) + " " + kWrongForm
                             : verdict == LocationVerdict::WrongForm ? kWrongForm
                                                                     : kRootFolder;
    forms::MsgBox(text, MB_OK | MB_ICONEXCLAMATION, "", this);
    return false;
  }
  // The location is judged before the name, so when both are wrong only the location is reported.
  if (!core::isPackName(Text1->Text())) {
    forms::MsgBox(kBadName, MB_OK | MB_ICONEXCLAMATION, "", this);
    return false;
  }
  return true;
}

core::PackRecord packages::packFromFields() const {
  // The description is cut to one line, and each tick becomes flag text through packFlag.
  return {Text1->Text(),
          Combo5->Text(),
          oneLine(Text2->Text()),
          core::packFlag(Check1->Value() == 1),
          core::packFlag(Check2->Value() == 1),
          Text3->Text(),
          core::packFlag(Check3->Value() == 1)};
}

void packages::Command2_Click() {
  // The first press only opens the fields for a new pack and turns "+" into "OK" and "-" into "C";
  // the second press stores the pack.
  if (!adding_) {
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    setFieldsEnabled(true);
    adding_ = true;
    Command2->setCaption("OK");
    Command3->setEnabled(true);
    Command3->setCaption("C");
    Text1->setText("");
    Text2->setText("");
    Combo5->setText(kInstallFolder);
    Combo5_Change();  // also when the box already held "<>\"
    Text3->setText("0");
    Text1->SetFocus();
    return;
  }
  // At the record limit the press does nothing, without a message.
  if (packs_.packs.size() >= core::kMaxPackRecords) return;
  if (!fieldsAccepted(false)) return;
  const std::optional<core::Path> folder = packFolder(Text1->Text());
  if (!folder) {
    forms::MsgBox(kBadName, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  // The pack is stored only after its folder exists.
  if (!makePackFolder(*folder)) return;
  adding_ = false;
  Command2->setCaption("+");
  Command3->setCaption("-");
  Command3->setEnabled(false);
  auto& packs = packs_.packs;
  // The records are cut or padded to the list's rows, so the new pack lands right after the last
  // row shown.
  packs.resize(static_cast<std::size_t>(List1->ListItemsCount()));
  packs.push_back(packFromFields());
  // The records are written first and then read back, so the list and records show the file as
  // parsed.
  writeAndReread();
  clearFields();
}

void packages::Command3_Click() {
  // While adding, "C" cancels: the captions return and nothing is stored.
  if (adding_) {
    adding_ = false;
    Command2->setCaption("+");
    Command3->setCaption("-");
    clearFields();
    return;
  }
  const int selected = List1->SelectedItemIndex();
  auto& packs = packs_.packs;
  if (selected < 0 || static_cast<std::size_t>(selected) >= packs.size()) return;
  // Record and row are removed together so list indices keep matching records; the guard ignores
  // any check events during the removal.
  packs.erase(packs.begin() + selected);
  showing_ = true;
  List1->ListItemsRemove(selected);
  showing_ = false;
  writeAndReread();
  clearFields();
}

void packages::Command4_Click() {
  const int selected = List1->SelectedItemIndex();
  auto& packs = packs_.packs;
  // The fields are judged before the selection, so a bad location is reported even with no pack
  // selected.
  if (!fieldsAccepted(true)) return;
  if (selected < 0 || static_cast<std::size_t>(selected) >= packs.size()) return;
  core::PackRecord& pack = packs[static_cast<std::size_t>(selected)];
  const std::optional<core::Path> folder = packFolder(Text1->Text());
  if (!folder) {
    forms::MsgBox(kBadName, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  // A stored name that is no folder below "packages" has no files to take along.
  const std::optional<core::Path> oldFolder = packFolder(pack.packageName);
  // A renamed pack takes its files along, unless another pack still uses the folder: one whose
  // name differs in letter case only names the same folder.
  bool shared = false;
  for (std::size_t i = 0; i < packs.size(); ++i)
    if (i != static_cast<std::size_t>(selected) && core::samePathName(packs[i].packageName, pack.packageName))
      shared = true;
  // The folder moves only when the name changed, no other pack shares it, the old folder exists
  // and the new one does not; a failed rename stops the save. With "Extras" and "extras" both
  // listed, renaming "Extras" to "Bonus" moves nothing, and makePackFolder then creates an empty
  // "Bonus".
  if (pack.packageName != Text1->Text() && !shared && oldFolder && main_->files().folderExists(*oldFolder) &&
      !main_->files().folderExists(*folder) && !renameFolderOrTell(main_->files(), *oldFolder, *folder, this))
    return;
  if (!makePackFolder(*folder)) return;
  // The size is measured before the fields are read, so the stored size is that of the folder now
  // named.
  Text3->setText(measured(folder));
  const core::PackRecord fields = packFromFields();
  // The install flag is kept from the record, because list ticks and Check1 already write it there
  // directly.
  const std::string installFlag = pack.packageInstallByDefault;
  pack = fields;
  pack.packageInstallByDefault = installFlag;
  writeAndReread();
  clearFields();
}

bool packages::makePackFolder(const core::Path& folder) {
  // Creates "packages" first, then the pack's folder; the second is not tried when the first
  // fails.
  const std::optional<core::Path> packsFolder = folder.parent();
  return packsFolder && createFolderOrTell(main_->files(), *packsFolder, this) &&
         createFolderOrTell(main_->files(), folder, this);
}

void packages::writeAndReread() {
  // Without a project folder nothing is written, but the list is still reread.
  if (const std::optional<core::Path> list = listFile())
    writeFileOrTell(main_->files(), *list, core::formatPacksFile(packs_.packs), this);
  core::runPendingMessages();
  reread();
}

void packages::reread() {
  const std::optional<core::Path> list = listFile();
  // A missing list file or a failed read gives empty text, which leaves no records.
  core::PacksRead read = core::readPacksFile(list ? main_->files().readFile(*list).bytes.value_or("") : std::string());
  SharedPacks& shared = packs_;
  // These are the records the installer preview reads, so they change for it at once.
  shared.packs = std::move(read.records);
  // The guard keeps any check events raised while filling the list from being taken as edits.
  showing_ = true;
  List1->ListItemsClear();
  for (std::size_t i = 0; i < shared.packs.size(); ++i) {
    const int item = static_cast<int>(i);
    List1->ListItemsAdd(item, shared.packs[i].packageName);
    List1->setItemChecked(item, std::atoi(shared.packs[i].packageInstallByDefault.c_str()) != 0);
  }
  showing_ = false;
  List1->Refresh();
}

}  // namespace frontend
