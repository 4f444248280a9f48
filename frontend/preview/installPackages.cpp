/*
 * Lists the shared packs in a checked list when the chooser loads, tagging required ones and
 * ticking those installed by default, and writes each later choice back into the shared pack
 * records. A click, a double click or a tick all end in List1_Click, which shows the item's
 * description, puts a required pack's tick back, recounts the ticked items into packagesToInstall
 * and refreshes the preview's count line. filling_ makes ticks set while the list is built leave
 * the records untouched.
 */
#include "frontend/preview/installPackages.h"

#include "core/formats/numbers.h"
#include "frontend/preview/installPreview.h"
#include "frontend/preview/preview_rules.h"
#include "frontend/windows/shared_packs.h"

namespace frontend {
installPackages::installPackages(installPreview& preview, SharedPacks& packs)
    : PacksChooser(wizardui::packagesToolWindow(), preview.Command6), preview_(preview), packs_(packs) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Form_Resize),
                 FORM_HANDLER(List1_MouseDown),
                 FORM_HANDLER(List1_Click),
                 FORM_HANDLER(List1_DblClick),
                 FORM_HANDLER(List1_ItemCheck),
             });
}

bool installPackages::required(int pack) const {
  // Only a field that reads as the number 1 makes a pack required; pack must index an existing
  // record.
  return core::numericValue(packs_.packs[static_cast<std::size_t>(pack)].packageRequired) == 1;
}

void installPackages::Form_Load() {
  Hide();
  placeBeside(preview_, 6000, 3150);
  Show(&preview_);
  filling_ = true;
  const SharedPacks& packs = packs_;
  for (std::size_t pack = 0; pack < packs.packageCount; ++pack) {
    const core::PackRecord& record = packs.packs[pack];
    const int item = static_cast<int>(pack);
    List1->AddItem(required(item) ? record.packageName + " (required)" : record.packageName);
    List1->setSelected(item, core::numericValue(record.packageInstallByDefault) != 0);
  }
  filling_ = false;
}

// Shows "Required" for a required pack and puts its tick back.
void installPackages::markRequired(int pack) {
  Label2->setVisible(false);
  if (pack < 0) return;
  if (required(pack)) Label2->setVisible(true);
  if (!List1->Selected(pack) && required(pack)) List1->setSelected(pack, true);
}

void installPackages::List1_MouseDown(int, int, float, float) { markRequired(List1->ListIndex()); }

void installPackages::List1_Click() {
  const int current = List1->ListIndex();
  if (current < 0) return;
  SharedPacks& packs = packs_;
  Label1->setCaption(packs.packs[static_cast<std::size_t>(current)].packageDescription);
  markRequired(current);
  std::size_t ticked = 0;
  // The count is taken over every item, not adjusted by one, so packagesToInstall matches the list
  // however its ticks got there.
  for (int item = 0; item < List1->ListCount(); ++item) ticked += List1->Selected(item) ? 1 : 0;
  packs.packagesToInstall = ticked;
  // The item's tick becomes its install-by-default flag, the same field Form_Load reads to set the
  // tick.
  packs.packs[static_cast<std::size_t>(current)].packageInstallByDefault = core::packFlag(List1->Selected(current));
  preview_.Label21->setCaption(packsToInstallLine(packs.packagesToInstall, packs.packageCount));
}

// A tick toggled by the author counts as a click on its item.
void installPackages::List1_ItemCheck(int Item) {
  if (filling_) return;
  if (List1->ListIndex() != Item) {
    List1->setListIndex(Item);  // runs List1_Click
    return;
  }
  List1_Click();
}

}  // namespace frontend
