// The installer preview's pack chooser beside it: a tick per optional pack of
// the project; required packs cannot be unticked; the preview's count line
// follows. The choice lives only in the pack arrays the preview was given.
#pragma once

#include "forms/controls.h"
#include "frontend/windows/shared_packs.h"
#include "wizardui/packs_chooser.h"

namespace frontend {

class installPreview;

class installPackages : public wizardui::PacksChooser {
 public:
  installPackages(installPreview& preview, SharedPacks& packs);

  FORM_CONTROL(forms::ListBox, List1, {.left = 240, .top = 120, .width = 3500, .height = 1800, .checkStyle = true});
  FORM_CONTROL(forms::Label, Label2, wizardui::requiredMark());

  void Form_Load();
  void Form_Resize() { layOut(*List1, *Label2, leastSize()); }
  void List1_MouseDown(int, int, float, float);
  void List1_Click();
  void List1_DblClick() { List1_Click(); }
  void List1_ItemCheck(int Item);

 private:
  bool required(int pack) const;
  void markRequired(int pack);

  installPreview& preview_;
  SharedPacks& packs_;
  bool filling_ = false;  // ticks set while the list is built are no choice of the author
};

}  // namespace frontend
