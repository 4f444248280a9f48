// A packs chooser whose list is the list view with a tick box per pack, framed by a thin
// outline. The ticks the window sets itself come with settingTicks_ set, so that
// List1_ItemCheck can tell them from the user's.
#pragma once

#include "controls/listview/ctl_list_view.h"
#include "wizardui/packs_chooser.h"

namespace wizardui {

// The list's size; the outline around it follows.
struct TickListLook {
  PacksChooserLook chooser;
  double listWidth, listHeight;
};

class TickListChooser : public PacksChooser {
  // Declared first: the control table reads it.
  const double listWidth_, listHeight_;

 public:
  TickListChooser(TickListLook look, forms::Ctl<forms::CommandButton>& opener);

  FORM_CONTROL(forms::Shape, Shape1, {.left = 225, .top = 105, .width = listWidth_ + 30, .height = listHeight_ + 30});
  FORM_CONTROL(core::ctlListView, List1, {.left = 240, .top = 120, .width = listWidth_, .height = listHeight_});

  virtual void List1_Click() = 0;
  virtual void List1_ItemCheck(int Item) = 0;
  void List1_KeyUp(int&, int) { List1_Click(); }
  // Toggles the selected pack's tick, then handles it as the user's tick.
  void List1_DblClick();

 protected:
  // The list's tick boxes and the outline's colour, before the list is filled.
  void setUpList();
  // Sets a tick as the window's own change, which raises no tick event of the user's.
  void setTick(int item, bool ticked);
  int tickedCount();
  // Set while the window changes ticks itself.
  bool settingTicks_ = false;
};

}  // namespace wizardui
