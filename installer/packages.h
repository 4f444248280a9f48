// The optional packs chooser beside the wizard: a tick per pack, the selected pack's
// description and size; each tick changes the pack's install flag, the wizard's
// pack counter and installed size, and re-runs the disk-space check.
#pragma once

#include <string>

#include "forms/controls.h"
#include "wizardui/tick_list_chooser.h"

namespace installer {

class main;

class packages : public wizardui::TickListChooser {
 public:
  explicit packages(main& wizard);

  FORM_CONTROL(forms::Label, Label2, wizardui::requiredMark());
  FORM_CONTROL(forms::Label, Label3, {.left = 240, .top = 2550, .width = 2000, .height = 255});

  void Form_Load();
  void Form_Resize();
  void List1_Click() override;
  void List1_ItemCheck(int Item) override;

 private:
  bool required(int pack) const;
  std::string sizeText(int pack) const;

  main& wizard_;
};

}  // namespace installer
