/*
 * A window placed beside `main` that lists every pack flagged for removal, each with a tick. Each
 * tick the user changes writes back to the owner's shared pack records: it sets that pack's
 * removal flag and the to-remove count, then refreshes main's count line. Form_Load fills and
 * ticks the list with settingTicks_ raised, so List1_ItemCheck ignores those changes. packOf maps
 * a list item back to its record by name, so the labels can show the selected pack's description
 * and size.
 */
#include "uninstaller/packages.h"

#include <windows.h>

#include <algorithm>

#include "core/formats/numbers.h"
#include "core/services/locale_text.h"
#include "uninstaller/main.h"

namespace uninstaller {
namespace {

// Offsets from the main window, in the window's units, handed to placeBeside.
constexpr double kRightOfMain = 6400;
constexpr double kBelowMainTop = 2300;

}  // namespace

packages::packages(main& owner)
    : TickListChooser({.chooser = {.window = {.width = 4335,
                                              .height = 2700,
                                              .border = forms::BorderStyle::None,
                                              .centered = false,
                                              .backColor = 0xFFFFFF,
                                              .controlBox = false},
                                   .description = {.left = 240,
                                                   .top = 1830,
                                                   .width = 3885,
                                                   .height = 495,
                                                   .caption = "No packages.",
                                                   .wordWrap = true},
                                   .staysLoaded = true},
                       .listWidth = 3885,
                       .listHeight = 1620},
                      owner.Command6),
      owner_(owner) {
  bind(this, {FORM_HANDLER(Form_Load), FORM_HANDLER(Form_Resize)});
}

// The list is filled as the window's own change: no tick of it is the user's.
void packages::Form_Load() {
  settingTicks_ = true;
  core::ctlListView& list = *List1;
  setUpList();
  placeBeside(owner_, kRightOfMain, kBelowMainTop);
  int position = 0;
  // Only packs whose flag currently reads 1 are listed.
  for (const core::PackRecord& pack : owner_.state().packs.records) {
    if (packToRemove(pack)) list.ListItemsAdd(position++, pack.packageName);
  }
  // All items start ticked, matching the to-remove count that ReadRemovablePacks set.
  for (int item = 0; item < list.ListItemsCount(); ++item) list.setItemChecked(item, true);
  list.Refresh();
  if (const core::PackRecord* pack = packOf(list.SelectedItemIndex())) Label1->setCaption(pack->packageDescription);
  settingTicks_ = false;
}

void packages::Form_Resize() {
  const double width = std::max(ScaleWidth(), wizardui::kLeastWidth);
  const double height = std::max(ScaleHeight(), wizardui::kLeastHeight);
  // The outer size grows by what the inner area lacks, keeping the border's difference (Width() -
  // ScaleWidth()) as it is.
  if (width != ScaleWidth() || height != ScaleHeight())
    Move(Left(), Top(), Width() - ScaleWidth() + width, Height() - ScaleHeight() + height);
  // The list fills the inner area less 450 in width and 1080 in height, and Shape1 frames it 30
  // larger. The two labels keep fixed distances from the bottom edge.
  List1->Move(List1->Left(), List1->Top(), width - 450, height - 1080);
  Shape1->Move(Shape1->Left(), Shape1->Top(), List1->Width() + 30, List1->Height() + 30);
  Label1->Move(Label1->Left(), height - 870, width - 450, Label1->Height());
  Label3->Move(Label3->Left(), height - 330, width - 450, Label3->Height());
}

const core::PackRecord* packages::packOf(int item) const {
  // Covers no selection (a negative index) as well as any index past the end.
  if (item < 0 || item >= List1->ListItemsCount()) return nullptr;
  const std::string name = List1->ListItemsText(item);
  for (const core::PackRecord& pack : owner_.state().packs.records) {
    // The first record with the item's name is the one used.
    if (pack.packageName == name) return &pack;
  }
  return nullptr;
}

std::string packages::sizeText(const core::PackRecord& pack) const {
  return packSizeText(pack.packageSize, core::UserDecimalSeparator());
}

void packages::List1_Click() {
  const core::PackRecord* pack = packOf(List1->SelectedItemIndex());
  if (!pack) return;
  Label1->setCaption(pack->packageDescription);
  Label3->setCaption(sizeText(*pack));
}

void packages::List1_ItemCheck(int Item) {
  if (settingTicks_) return;
  RemovablePacks& packs = owner_.state().packs;
  // Selecting the item whose tick changed makes the labels below describe it.
  List1->setListItemsSelected(Item, true);
  packs.packsToRemoveCount = tickedCount();
  const std::string name = List1->ListItemsText(Item);
  for (core::PackRecord& pack : packs.records) {
    // Every record with that name takes the new flag.
    if (pack.packageName == name) pack.packageRemoveByDefault = core::packFlag(List1->ItemChecked(Item));
  }
  owner_.showPacksCount();
  const core::PackRecord* pack = packOf(List1->SelectedItemIndex());
  if (!pack) return;
  // The size is shown only for a pack whose install flag is 1; any other pack shows "0 KB".
  Label3->setCaption(core::numericValue(pack->packageInstallByDefault) == 1 ? sizeText(*pack) : "0 KB");
  Label1->setCaption(pack->packageDescription);
}

}  // namespace uninstaller
