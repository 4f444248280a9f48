#include "installer/packages.h"

#include <algorithm>

#include "controls/listview/tick_list.h"
#include "core/formats/numbers.h"
#include "core/services/locale_text.h"
#include "installer/main.h"
#include "installer/wizard_rules.h"

namespace installer {

packages::packages(main& wizard)
    : Form({.caption = "Packages",
            .width = 4000,
            .height = 3000,
            .border = forms::BorderStyle::FixedToolWindow,
            .centered = false,
            .font = {.name = "Segoe UI", .size = 8.25},
            .backColor = 0x00FFFFFF}),
      wizard_(wizard) {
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
  core::ctlListView& list = *List1;
  core::setUpTickList(list);
  Shape1->setForeColor(RGB(130, 135, 144));
  Hide();
  Move(wizard_.Left() + 6300, wizard_.Top() + 2300, Width(), Height());
  const std::vector<core::PackRecord>& packs = wizard_.state().packList;
  for (int i = 0; i < static_cast<int>(packs.size()); ++i) {
    list.ListItemsAdd(i, required(i) ? packs[i].packageName + " (required)" : packs[i].packageName);
    setTick(i, core::packChosen(packs[i]));
  }
  list.Refresh();
}

void packages::Form_Resize() {
  const double width = std::max(Width(), 3000.0);
  const double height = std::max(Height(), 2000.0);
  List1->Move(List1->Left(), List1->Top(), width - 500, height - 1200);
  Label1->Move(Label1->Left(), height - 1100, width - 500, Label1->Height());
  Label2->Move(width - 1300, height - 500, Label2->Width(), Label2->Height());
  Label3->setTop(height - 500);
  Shape1->Move(Shape1->Left(), Shape1->Top(), List1->Width() + 30, List1->Height() + 30);
}

void packages::Timer1_Timer() {
  Timer1->setEnabled(false);
  wizard_.chooserClosed();
  Unload();
}

bool packages::required(int pack) const {
  return core::numericValue(wizard_.state().packList[pack].packageRequired) == 1;
}

std::string packages::sizeText(int pack) const {
  return packSizeText(wizard_.state().packList[pack], core::UserDecimalSeparator());
}

void packages::setTick(int item, bool ticked) {
  settingTicks_ = true;
  List1->setItemChecked(item, ticked);
  settingTicks_ = false;
}

void packages::List1_Click() {
  Label2->setVisible(false);
  const int selected = List1->SelectedItemIndex();
  if (selected < 0) return;
  Label1->setCaption(wizard_.state().packList[selected].packageDescription);
  Label3->setCaption(sizeText(selected));
  if (required(selected)) Label2->setVisible(true);
}

void packages::List1_DblClick() {
  const int selected = List1->SelectedItemIndex();
  if (selected < 0) return;
  setTick(selected, !List1->ItemChecked(selected));
  List1_ItemCheck(selected);
}

void packages::List1_ItemCheck(int Item) {
  if (settingTicks_) return;
  InstallerState& state = wizard_.state();
  Label2->setVisible(false);
  List1->setListItemsSelected(Item, true);
  Label1->setCaption(state.packList[Item].packageDescription);
  // A required pack cannot be left out.
  if (required(Item) && !List1->ItemChecked(Item)) setTick(Item, true);
  int ticked = 0;
  for (int i = 0; i < List1->ListItemsCount(); ++i) ticked += List1->ItemChecked(i) ? 1 : 0;
  state.packsToInstall = ticked;
  state.packList[Item].packageInstallByDefault = core::packFlag(List1->ItemChecked(Item));
  wizard_.Label21->setCaption(packsLine(state.packsToInstall, state.packCount));
  if (required(Item)) Label2->setVisible(true);
  Label3->setCaption(sizeText(List1->SelectedItemIndex()));
  state.installedSizeBytes = installedSizeBytes(wizard_.settings().appSize, state.packList);
  wizard_.diskspace();
  wizard_.setInstalledSizeLine();
}

}  // namespace installer
