// The optional packs and MSI products of the window `main`: the count line and its ">" button
// on the welcome page, the packs removed one by one after the settings, and the MSI products
// removed before the application files.
#include <windows.h>

#include "core/formats/shared_entries.h"
#include "core/services/message_pump.h"
#include "uninstaller/main.h"
#include "uninstaller/packages.h"
#include "uninstaller/removal_setup.h"

namespace uninstaller {

PackFolder main::packFolder(const core::PackRecord& pack) { return packFolderOf(pack, *state_.installFolder); }

bool main::packPresent(const core::PackRecord& pack) {
  return uninstaller::packPresent(machine_.files, pack, *state_.installFolder);
}

void main::readPacks() {
  const std::string file = machine_.files.readFile(*state_.appRecordFolder / core::kChosenPacksName).bytes.value_or("");
  state_.packs = ReadRemovablePacks(file, [&](const core::PackRecord& pack) { return packPresent(pack); });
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

// One pack at a time on the worker thread; goodbyePackages looks every 200 ms whether it has gone.
void main::delete_packages() {
  Label13->setCaption("Removing packages files...");
  while (true) {
    const auto next = nextPackToRemove(state_.packs.records, state_.packIndex,
                                       [&](const core::PackRecord& pack) { return packPresent(pack); });
    if (!next) {
      app_remover();
      return;
    }
    state_.packIndex = *next;
    worker_.start(
        [this, folder = packFolder(state_.packs.records[*next]), context = removalContext()](RemovalProgress&) {
          packOutcome_ = removePack(folder, context, machine_.files, machine_.removalFiles);
        });
    goodbyePackages->setEnabled(true);
    return;
  }
}

void main::goodbyePackages_Timer() {
  if (worker_.running()) return;
  goodbyePackages->setEnabled(false);
  const bool ended = worker_.finish();
  account(packOutcome_, ended);
  ++state_.packIndex;
  delete_packages();
}

void main::remove_msi() {
  removeMsiProducts(machine_.files, machine_.programs, *state_.appRecordFolder, [] { core::runPendingMessages(); });
}

}  // namespace uninstaller
