/*
 * Shows the wizard's packList as a tick list beside the wizard and keeps the two in step: a click
 * shows a pack's description and size, and a tick change writes that pack's install flag, then
 * updates the wizard's pack count, installed size and disk-space check.
 */
#include "installer/packages.h"

#include "core/formats/numbers.h"
#include "core/services/locale_text.h"
#include "installer/main.h"
#include "installer/wizard_rules.h"

namespace installer {

packages::packages(main& wizard)
    : TickListChooser({.chooser = wizardui::packagesToolWindow(), .listWidth = 3500, .listHeight = 1800},
                      wizard.Command6),
      wizard_(wizard) {
  bind(this, {FORM_HANDLER(Form_Load), FORM_HANDLER(Form_Resize)});
}

void packages::Form_Load() {
  setUpList();
  Hide();
  placeBeside(wizard_, 6300, 2300);
  const std::vector<core::PackRecord>& packs = wizard_.state().packList;
  for (int i = 0; i < static_cast<int>(packs.size()); ++i) {
    // Items are indexed as packList is, so item i is always pack i; required packs get a visible
    // suffix.
    List1->ListItemsAdd(i, required(i) ? packs[i].packageName + " (required)" : packs[i].packageName);
    setTick(i, core::packChosen(packs[i]));
  }
  List1->Refresh();
}

void packages::Form_Resize() {
  const Size size = leastSize();
  layOut(*List1, *Label2, size);
  Label3->setTop(size.height - 500);
  Shape1->Move(Shape1->Left(), Shape1->Top(), List1->Width() + 30, List1->Height() + 30);
}

bool packages::required(int pack) const {
  // A pack is required only when its packageRequired field reads as the number 1.
  return core::numericValue(wizard_.state().packList[pack].packageRequired) == 1;
}

std::string packages::sizeText(int pack) const {
  return packSizeText(wizard_.state().packList[pack], core::UserDecimalSeparator());
}

void packages::List1_Click() {
  Label2->setVisible(false);
  const int selected = List1->SelectedItemIndex();
  if (selected < 0) return;
  Label1->setCaption(wizard_.state().packList[selected].packageDescription);
  Label3->setCaption(sizeText(selected));
  if (required(selected)) Label2->setVisible(true);
}

void packages::List1_ItemCheck(int Item) {
  if (settingTicks_) return;
  InstallerState& state = wizard_.state();
  Label2->setVisible(false);
  List1->setListItemsSelected(Item, true);
  Label1->setCaption(state.packList[Item].packageDescription);
  // A required pack cannot be left out.
  if (required(Item) && !List1->ItemChecked(Item)) setTick(Item, true);
  // Counted after a required tick is restored, so unticking a required pack leaves the count
  // unchanged.
  state.packsToInstall = tickedCount();
  state.packList[Item].packageInstallByDefault = core::packFlag(List1->ItemChecked(Item));
  wizard_.Label21->setCaption(packsLine(state.packsToInstall, state.packCount));
  if (required(Item)) Label2->setVisible(true);
  // Item was selected above, so this shows the size of the pack just ticked.
  Label3->setCaption(sizeText(List1->SelectedItemIndex()));
  // Recomputed after this pack's flag is written, so the total counts the new choice.
  state.installedSizeBytes = installedSizeBytes(wizard_.settings().appSize, state.packList);
  wizard_.diskspace();
  wizard_.setInstalledSizeLine();
}

}  // namespace installer
