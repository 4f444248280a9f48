// The packs-to-remove window beside the uninstaller: a tick per pack offered for removal, the
// selected pack's description and size. Each tick sets the pack's removal flag and the count
// line of the window `main`; the window hides itself shortly after it loses the focus.
#pragma once

#include <string>

#include "controls/listview/ctl_list_view.h"
#include "core/formats/packs_file.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace uninstaller {

class main;

class packages : public forms::Form {
 public:
  explicit packages(main& owner);

  FORM_CONTROL(forms::Shape, Shape1, {.left = 225, .top = 105, .width = 3915, .height = 1650});
  FORM_CONTROL(core::ctlListView, List1, {.left = 240, .top = 120, .width = 3885, .height = 1620});
  FORM_CONTROL(forms::Label, Label1,
               {.left = 240, .top = 1830, .width = 3885, .height = 495, .caption = "No packages.", .wordWrap = true});
  FORM_CONTROL(forms::Label, Label3,
               {.left = 240, .top = 2370, .width = 3885, .height = 255, .font = forms::Font{.bold = true}});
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
  // The first pack record of the item's name; the records of one name share the item.
  const core::PackRecord* packOf(int item) const;
  std::string sizeText(const core::PackRecord& pack) const;
  // Sets a tick as the window's own change, which raises no tick event of the user's.
  void setTick(int item, bool ticked);

  main& owner_;
  bool loading_ = false;
};

}  // namespace uninstaller
