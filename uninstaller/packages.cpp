#include "uninstaller/packages.h"

#include <windows.h>

#include <algorithm>

#include "controls/listview/tick_list.h"
#include "core/formats/numbers.h"
#include "core/services/locale_text.h"
#include "uninstaller/main.h"

namespace uninstaller {
namespace {

constexpr double kRightOfMain = 6400;
constexpr double kBelowMainTop = 2300;
constexpr double kMinWidth = 3000;
constexpr double kMinHeight = 2000;

}  // namespace

packages::packages(main& owner)
    : Form({.width = 4335,
            .height = 2700,
            .border = forms::BorderStyle::None,
            .centered = false,
            .backColor = 0xFFFFFF,
            .controlBox = false}),
      owner_(owner) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Form_Resize),
                 FORM_HANDLER(Form_Deactivate),
                 FORM_HANDLER(Timer1_Timer),
                 FORM_HANDLER(List1_Click),
                 FORM_HANDLER(List1_KeyUp),
                 FORM_HANDLER(List1_DblClick),
                 FORM_HANDLER(List1_ItemCheck),
             });
}

void packages::Form_Load() {
  loading_ = true;
  core::ctlListView& list = *List1;
  core::setUpTickList(list);
  Shape1->setForeColor(RGB(130, 135, 144));
  Move(owner_.Left() + kRightOfMain, owner_.Top() + kBelowMainTop, Width(), Height());
  int position = 0;
  for (const core::PackRecord& pack : owner_.state().packs.records) {
    if (packToRemove(pack)) list.ListItemsAdd(position++, pack.packageName);
  }
  for (int item = 0; item < list.ListItemsCount(); ++item) list.setItemChecked(item, true);
  list.Refresh();
  if (const core::PackRecord* pack = packOf(list.SelectedItemIndex())) Label1->setCaption(pack->packageDescription);
  loading_ = false;
}

void packages::Form_Resize() {
  const double width = std::max(ScaleWidth(), kMinWidth);
  const double height = std::max(ScaleHeight(), kMinHeight);
  if (width != ScaleWidth() || height != ScaleHeight())
    Move(Left(), Top(), Width() - ScaleWidth() + width, Height() - ScaleHeight() + height);
  List1->Move(List1->Left(), List1->Top(), width - 450, height - 1080);
  Shape1->Move(Shape1->Left(), Shape1->Top(), List1->Width() + 30, List1->Height() + 30);
  Label1->Move(Label1->Left(), height - 870, width - 450, Label1->Height());
  Label3->Move(Label3->Left(), height - 330, width - 450, Label3->Height());
}

void packages::Timer1_Timer() {
  Timer1->setEnabled(false);
  owner_.Command6->setCaption(">");
  Hide();
}

const core::PackRecord* packages::packOf(int item) const {
  if (item < 0 || item >= List1->ListItemsCount()) return nullptr;
  const std::string name = List1->ListItemsText(item);
  for (const core::PackRecord& pack : owner_.state().packs.records) {
    if (pack.packageName == name) return &pack;
  }
  return nullptr;
}

std::string packages::sizeText(const core::PackRecord& pack) const {
  return packSizeText(pack.packageSize, core::UserDecimalSeparator());
}

void packages::setTick(int item, bool ticked) {
  const bool loading = loading_;
  loading_ = true;
  List1->setItemChecked(item, ticked);
  loading_ = loading;
}

void packages::List1_Click() {
  const core::PackRecord* pack = packOf(List1->SelectedItemIndex());
  if (!pack) return;
  Label1->setCaption(pack->packageDescription);
  Label3->setCaption(sizeText(*pack));
}

void packages::List1_DblClick() {
  const int selected = List1->SelectedItemIndex();
  if (selected < 0) return;
  setTick(selected, !List1->ItemChecked(selected));
  List1_ItemCheck(selected);
}

void packages::List1_ItemCheck(int Item) {
  if (loading_) return;
  RemovablePacks& packs = owner_.state().packs;
  List1->setListItemsSelected(Item, true);
  int ticked = 0;
  for (int item = 0; item < List1->ListItemsCount(); ++item) ticked += List1->ItemChecked(item) ? 1 : 0;
  packs.packsToRemoveCount = ticked;
  const std::string name = List1->ListItemsText(Item);
  for (core::PackRecord& pack : packs.records) {
    if (pack.packageName == name) pack.packageRemoveByDefault = core::packFlag(List1->ItemChecked(Item));
  }
  owner_.showPacksCount();
  const core::PackRecord* pack = packOf(List1->SelectedItemIndex());
  if (!pack) return;
  Label3->setCaption(core::numericValue(pack->packageInstallByDefault) == 1 ? sizeText(*pack) : "0 KB");
  Label1->setCaption(pack->packageDescription);
}

}  // namespace uninstaller
