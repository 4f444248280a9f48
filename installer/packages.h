// The optional packs chooser beside the wizard: a tick per pack, the selected pack's
// description and size; each tick changes the pack's install flag, the wizard's
// pack counter and installed size, and re-runs the disk-space check.
#pragma once

#include "controls/listview/ctl_list_view.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace installer {

class main;

class packages : public forms::Form {
 public:
  explicit packages(main& wizard);

  FORM_CONTROL(forms::Shape, Shape1, {.left = 225, .top = 105, .width = 3530, .height = 1830});
  FORM_CONTROL(core::ctlListView, List1, {.left = 240, .top = 120, .width = 3500, .height = 1800});
  FORM_CONTROL(forms::Label, Label1,
               {.left = 240, .top = 1950, .width = 3500, .height = 550, .caption = "No packages.", .wordWrap = true});
  FORM_CONTROL(forms::Label, Label2,
               {.left = 2700,
                .top = 2550,
                .width = 1000,
                .height = 255,
                .caption = "Required",
                .visible = false,
                .foreColor = 0x000000FF});
  FORM_CONTROL(forms::Label, Label3, {.left = 240, .top = 2550, .width = 2000, .height = 255});
  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 200});

  void Form_Load();
  void Form_Resize();
  void Form_Deactivate() { Timer1->setEnabled(true); }
  void Timer1_Timer();
  void List1_Click();
  void List1_KeyUp(int&, int) { List1_Click(); }
  void List1_DblClick();
  void List1_ItemCheck(int Item);

 private:
  bool required(int pack) const;
  std::string sizeText(int pack) const;
  // Sets a tick as the window's own change, which raises no tick event of the user's.
  void setTick(int item, bool ticked);

  main& wizard_;
  bool settingTicks_ = false;
};

}  // namespace installer
