// The packs manager: lists, adds, edits and removes the optional packs of the
// open project, writes "packages.cfg" and creates each pack's folder.
#pragma once

#include <optional>
#include <string>

#include "controls/listview/ctl_list_view.h"
#include "core/formats/packs_file.h"
#include "core/services/path.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/windows/shared_packs.h"

namespace frontend {

class mainfrm;

class packages : public forms::Form {
 public:
  // The packs it edits are the ones the installer preview shows.
  explicit packages(SharedPacks& packs);
  // Shows the window modeless, owned by the main window whose project it edits.
  void showFor(mainfrm& owner);

  FORM_CONTROL(forms::Label, Label1,
               {.left = 120,
                .top = 120,
                .width = 5055,
                .height = 255,
                .caption = "List of packages (checked = install by default):"});
  FORM_CONTROL(forms::Shape, Shape1, {.left = 120, .top = 420, .width = 5175, .height = 2055, .foreColor = 0x908782});
  FORM_CONTROL(core::ctlListView, List1, {.left = 135, .top = 435, .width = 5145, .height = 2025});
  FORM_CONTROL(forms::Label, Label3,
               {.left = 120, .top = 2610, .width = 5055, .height = 255, .caption = "Package name:"});
  FORM_CONTROL(forms::TextBox, Text1, {.left = 120, .top = 2880, .width = 5175, .height = 315});
  FORM_CONTROL(forms::Label, Label2,
               {.left = 120, .top = 3300, .width = 5055, .height = 255, .caption = "Location to install the package:"});
  FORM_CONTROL(forms::ComboBox, Combo5, {.left = 120, .top = 3570, .width = 5175, .height = 315, .caption = "<>\\"});
  FORM_CONTROL(forms::Label, Label4,
               {.left = 120, .top = 3990, .width = 5055, .height = 255, .caption = "Description:"});
  FORM_CONTROL(forms::TextBox, Text2,
               {.left = 120,
                .top = 4260,
                .width = 5175,
                .height = 855,
                .multiLine = true,
                .scrollBars = forms::ScrollBars::Vertical});
  FORM_CONTROL(forms::Label, Label5,
               {.left = 120, .top = 5250, .width = 1400, .height = 255, .caption = "Occupied space:"});
  FORM_CONTROL(forms::TextBox, Text3, {.left = 1560, .top = 5220, .width = 1500, .height = 315, .caption = "0"});
  FORM_CONTROL(forms::Label, Label6, {.left = 3120, .top = 5250, .width = 600, .height = 255, .caption = "bytes"});
  FORM_CONTROL(forms::CheckBox, Check2,
               {.left = 120, .top = 5640, .width = 2400, .height = 255, .caption = "required package"});
  FORM_CONTROL(forms::CheckBox, Check1,
               {.left = 2640, .top = 5640, .width = 2600, .height = 255, .caption = "install by default"});
  FORM_CONTROL(forms::CheckBox, Check3,
               {.left = 120, .top = 5940, .width = 2400, .height = 255, .caption = "Remove by default"});
  FORM_CONTROL(forms::PictureBox, Picture1, {.top = 6360, .width = 5415, .height = 600, .border = false});
  FORM_CONTROL(forms::CommandButton, Command2,
               {.container = "Picture1", .left = 120, .top = 120, .width = 375, .height = 375, .caption = "+"});
  FORM_CONTROL(forms::CommandButton, Command3,
               {.container = "Picture1", .left = 540, .top = 120, .width = 375, .height = 375, .caption = "-"});
  FORM_CONTROL(forms::CommandButton, Command5,
               {.container = "Picture1",
                .left = 960,
                .top = 120,
                .width = 1900,
                .height = 375,
                .caption = "Open package folder"});
  FORM_CONTROL(
      forms::CommandButton, Command4,
      {.container = "Picture1", .left = 2920, .top = 120, .width = 1300, .height = 375, .caption = "Save changes"});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.container = "Picture1", .left = 4280, .top = 120, .width = 1015, .height = 375, .caption = "Close"});

 private:
  void Form_Load();
  void Form_QueryUnload(int& Cancel, int UnloadMode);
  void List1_Click();
  void List1_KeyUp(int& /*KeyCode*/, int /*Shift*/) { List1_Click(); }
  void List1_ItemCheck(int Item);
  void Command1_Click() { Unload(); }
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Combo5_Change();
  void Combo5_Click() { Combo5_Change(); }
  void Combo5_GotFocus();
  void Text1_Change();
  void Text2_Change() { editMade(); }
  void Text3_Change() { editMade(); }
  void Check3_Click() { editMade(); }
  void Check1_Click();
  void Check2_Click();
  void Text3_Click();

  void editMade();
  void showPack(int index);
  void setFieldsEnabled(bool enabled);
  void clearFields();
  // Refuses with a message what cannot be stored; true when the fields can.
  bool fieldsAccepted(bool saving);
  core::PackRecord packFromFields() const;
  // Nothing when the project folder is no path or the name is no one folder below "packages".
  std::optional<core::Path> packFolder(const std::string& name) const;
  std::optional<core::Path> listFile() const;
  // The project's "packages" folder and the pack's own; false when one is missing.
  bool makePackFolder(const core::Path& folder);
  void writeAndReread();
  void reread();

  SharedPacks& packs_;
  mainfrm* main_ = nullptr;
  bool showing_ = false;  // the window fills the fields or the list itself
  bool adding_ = false;   // the fields take a new pack: "+" became "OK"
};

}  // namespace frontend
