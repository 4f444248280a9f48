/*
 * Adds the tick-box list view and its outline to the packs chooser. A derived chooser supplies
 * List1_Click and List1_ItemCheck, and a key release repeats the click. It calls setUpList before
 * filling the list and changes ticks through setTick, so List1_ItemCheck can read settingTicks_ to
 * tell them from the user's.
 */
#include "wizardui/tick_list_chooser.h"

#include "controls/listview/tick_list.h"

namespace wizardui {

TickListChooser::TickListChooser(TickListLook look, forms::Ctl<forms::CommandButton>& opener)
    : PacksChooser(std::move(look.chooser), opener), listWidth_(look.listWidth), listHeight_(look.listHeight) {
  bind(this, {
                 FORM_HANDLER(List1_Click),
                 FORM_HANDLER(List1_KeyUp),
                 FORM_HANDLER(List1_DblClick),
                 FORM_HANDLER(List1_ItemCheck),
             });
}

void TickListChooser::setUpList() {
  core::setUpTickList(*List1);
  Shape1->setForeColor(RGB(130, 135, 144));
}

void TickListChooser::setTick(int item, bool ticked) {
  // Saves and restores the earlier flag, so a setTick inside another window-made change leaves the
  // flag set afterwards.
  const bool setting = settingTicks_;
  settingTicks_ = true;
  List1->setItemChecked(item, ticked);
  settingTicks_ = setting;
}

int TickListChooser::tickedCount() {
  int ticked = 0;
  // Counts every item; an empty list gives 0.
  for (int item = 0; item < List1->ListItemsCount(); ++item) ticked += List1->ItemChecked(item) ? 1 : 0;
  return ticked;
}

void TickListChooser::List1_DblClick() {
  const int selected = List1->SelectedItemIndex();
  // No selection gives a negative index, which is ignored.
  if (selected < 0) return;
  // setTick restores settingTicks_ before the handler runs, so the handler sees this as the user's
  // tick.
  setTick(selected, !List1->ItemChecked(selected));
  List1_ItemCheck(selected);
}

}  // namespace wizardui
