// The packs-to-remove window beside the uninstaller: a tick per pack offered for removal, the
// selected pack's description and size. Each tick sets the pack's removal flag and the count
// line of the window `main`; the window hides itself shortly after it loses the focus.
#pragma once

#include <string>

#include "core/formats/packs_file.h"
#include "forms/controls.h"
#include "wizardui/tick_list_chooser.h"

namespace uninstaller {

class main;

class packages : public wizardui::TickListChooser {
 public:
  explicit packages(main& owner);

  FORM_CONTROL(forms::Label, Label3,
               {.left = 240, .top = 2370, .width = 3885, .height = 255, .font = forms::Font{.bold = true}});

  void Form_Load();
  void Form_Resize();
  void List1_Click() override;
  void List1_ItemCheck(int Item) override;

 private:
  // The first pack record of the item's name; the records of one name share the item.
  const core::PackRecord* packOf(int item) const;
  std::string sizeText(const core::PackRecord& pack) const;

  main& owner_;
};

}  // namespace uninstaller
