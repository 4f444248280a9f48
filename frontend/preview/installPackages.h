// The installer preview's pack chooser beside it: a tick per optional pack of
// the project; required packs cannot be unticked; the preview's count line
// follows. The choice lives only in the front end's shared pack arrays.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

namespace frontend {

class installPreview;

class installPackages : public forms::Form {
 public:
  explicit installPackages(installPreview& preview);

  FORM_CONTROL(forms::ListBox, List1, {.left = 240, .top = 120, .width = 3500, .height = 1800, .checkStyle = true});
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
  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 200});

  void Form_Load();
  void Form_Resize();
  void Form_Deactivate() { Timer1->setEnabled(true); }
  void List1_MouseDown(int, int, float, float);
  void List1_Click();
  void List1_DblClick() { List1_Click(); }
  void List1_ItemCheck(int Item);
  void Timer1_Timer();

 private:
  bool required(int pack) const;
  void markRequired(int pack);

  installPreview& preview_;
  bool filling_ = false;  // ticks set while the list is built are no choice of the author
};

}  // namespace frontend
