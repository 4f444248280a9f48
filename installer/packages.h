// The optional packs chooser beside the wizard: a tick per pack, the selected pack's
// description and size; each tick changes the pack's install flag, the wizard's
// pack counter and installed size, and re-runs the disk-space check.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

namespace installer {

class main;

class packages : public forms::Form {
 public:
  explicit packages(main& wizard);

  forms::Ctl<forms::Shape> Shape1{this, "Shape1", {.left = 225, .top = 105, .width = 3530, .height = 1830}};
  forms::Ctl<forms::ListBox> List1{
      this, "List1", {.left = 240, .top = 120, .width = 3500, .height = 1800, .checkStyle = true}};
  forms::Ctl<forms::Label> Label1{
      this,
      "Label1",
      {.left = 240, .top = 1950, .width = 3500, .height = 550, .caption = "No packages.", .wordWrap = true}};
  forms::Ctl<forms::Label> Label2{this,
                                  "Label2",
                                  {.left = 2700,
                                   .top = 2550,
                                   .width = 1000,
                                   .height = 255,
                                   .caption = "Required",
                                   .visible = false,
                                   .foreColor = 0x000000FF}};
  forms::Ctl<forms::Label> Label3{this, "Label3", {.left = 240, .top = 2550, .width = 2000, .height = 255}};
  forms::Ctl<forms::Timer> Timer1{this, "Timer1", {.enabled = false, .interval = 200}};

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

  main& wizard_;
  bool filling_ = false;  // ticks set while the list is filled are no user's change
};

}  // namespace installer
