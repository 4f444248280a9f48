// The optional packs and MSI products of the window `main`: the count line and its ">" button
// on the welcome page, the packs removed one by one after the settings, and the MSI products
// removed before the application files.
#include <windows.h>

#include "core/formats/folder_on_disk.h"
#include "core/services/message_pump.h"
#include "core/services/special_folder.h"
#include "uninstaller/main.h"
#include "uninstaller/packages.h"
#include "uninstaller/services.h"
#include "uninstaller/system_guard.h"

namespace uninstaller {

PackFolder main::packFolder(const core::PackRecord& pack) {
  return ResolvePackFolder(pack.packageLocation, state_.installFolder,
                           [](int csidl) { return core::GetSpecialFolder(csidl); });
}

void main::readPacks() {
  const std::string file = core::readWholeFile(state_.appRecordFolder + "\\packages.cfg").value_or("");
  state_.packs = ReadRemovablePacks(file, [&](const core::PackRecord& pack) {
    const std::string folder = packFolder(pack).folder;
    return !folder.empty() && FolderExists(folder);
  });
  if (state_.packs.packsOfferedCount == 0) return;
  Label21->setVisible(true);
  Command6->setVisible(true);
  showPacksCount();
}

void main::showPacksCount() {
  Label21->setCaption(packsCountLine(state_.packs.packsToRemoveCount, state_.packs.packsOfferedCount));
}

void main::Command6_Click() {
  if (Command6->Caption() == ">") {
    if (!packages_ || !packages_->loaded()) packages_ = std::make_unique<packages>(*this);
    packages_->Show(this);
    Command6->setCaption("<");
  } else {
    if (packages_) packages_->Unload();
    Command6->setCaption(">");
  }
}

void main::Label21_Click() { Command6_Click(); }

// One pack per tick of goodbyePackages, so the window stays responsive between them.
void main::delete_packages() {
  Label13->setCaption("Removing packages files...");
  const auto next = nextPackToRemove(state_.packs.records, state_.packIndex, [&](const core::PackRecord& pack) {
    const std::string folder = packFolder(pack).folder;
    return !folder.empty() && files_->folderExists(folder);
  });
  if (!next) {
    app_remover();
    return;
  }
  state_.packIndex = *next;
  const PackFolder folder = packFolder(state_.packs.records[*next]);
  if (mayRemovePackFolder(folder, systemDeletionGuard(state_.sharedDataFolder))) {
    files_->removeFolderTree(folder.folder);
  }
  goodbyePackages->setEnabled(true);
}

void main::goodbyePackages_Timer() {
  goodbyePackages->setEnabled(false);
  ++state_.packIndex;
  delete_packages();
}

void main::remove_msi() {
  const auto file = core::readWholeFile(state_.appRecordFolder + "\\msi.cfg");
  if (!file) return;
  for (const std::string& command : msiRemovalCommands(*file)) {
    programs_->runAndWait(command);
    core::runPendingMessages();
  }
}

}  // namespace uninstaller
