// The optional packs of the window `main`: the count line and its ">" button on the welcome page.
#include <windows.h>

#include "core/formats/shared_entries.h"
#include "core/services/message_pump.h"
#include "uninstaller/main.h"
#include "uninstaller/packages.h"
#include "uninstaller/removal_setup.h"

namespace uninstaller {

// Asks whether a pack's folder is there, below the current install folder, so
// `state_.installFolder` must already be set when this is called.
bool main::packPresent(const core::PackRecord& pack) {
  return uninstaller::packPresent(machine_.files, pack, *state_.installFolder);
}

void main::readPacks() {
  // A missing chosen-packs file reads as an empty text, which yields no records, so the offered
  // count stays 0 and the count line and its button stay hidden.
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

// The button's caption holds the toggle's state: ">" opens the packs window and turns it to "<",
// and "<" unloads the window. A new window is built only when none exists or the last one was
// unloaded.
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

// Clicking the count line does what the button does.
void main::Label21_Click() { Command6_Click(); }

}  // namespace uninstaller
