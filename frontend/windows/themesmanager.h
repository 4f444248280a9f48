// The background themes manager: steps through the pictures of the workspace's
// "backgrounds" folder, shows the current one (live behind the installer
// preview when asked) and applies it as the open project's "1.jpg".
#pragma once

#include <optional>
#include <string>

#include "core/services/path.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/project/front_end.h"
#include "frontend/windows/background_preview.h"
#include "imaging/control/alpha_picture.h"

namespace frontend {

class mainfrm;

namespace themes_design {
inline const forms::Font kSegoe{"Segoe UI", 8.25};
inline const forms::Font kSegoeTitle{"Segoe UI", 11};
inline constexpr forms::Color kWhite = 0xFFFFFF;
inline constexpr forms::Color kLightGrey = 0xE0E0E0;
}  // namespace themes_design

class themesmanager : public forms::Form {
 public:
  explicit themesmanager(const FrontEndValues& values);
  // Shows the window modeless, owned by the main window whose background it
  // changes, with the installer preview the main window loaded for it.
  void showFor(mainfrm& owner, BackgroundPreview& preview);

  FORM_CONTROL(forms::Label, Label2, {.left = 120, .top = 120, .width = 1200, .height = 255, .caption = "0/0"});
  FORM_CONTROL(imaging::alphaPicture, alphaPicture2, {.left = 120, .top = 1020, .width = 1560, .height = 1020});
  FORM_CONTROL(imaging::alphaPicture, alphaPicture1, {.left = 1800, .top = 240, .width = 4650, .height = 2820});
  FORM_CONTROL(imaging::alphaPicture, alphaPicture3, {.left = 6570, .top = 1020, .width = 1560, .height = 1020});
  FORM_CONTROL(forms::TextBox, Label1,
               {.left = 1800,
                .top = 3150,
                .width = 4650,
                .height = 330,
                .caption = "search here",
                .font = themes_design::kSegoeTitle,
                .alignment = forms::Alignment::Center});
  FORM_CONTROL(forms::HScrollBar, HScroll1, {.top = 3495, .width = 8250, .height = 255, .max = 0});
  FORM_CONTROL(forms::PictureBox, Picture1,
               {.top = 3750, .width = 8250, .height = 450, .backColor = forms::vbButtonFace, .border = false});
  FORM_CONTROL(
      forms::Line, Line1,
      {.container = "Picture1", .foreColor = themes_design::kLightGrey, .x1 = 0, .y1 = 0, .x2 = 8250, .y2 = 0});
  FORM_CONTROL(forms::CheckBox, Check1,
               {.container = "Picture1",
                .left = 120,
                .top = 98,
                .width = 2100,
                .height = 255,
                .caption = "Preview before apply",
                .value = 1});
  FORM_CONTROL(forms::CommandButton, Command5,
               {.container = "Picture1",
                .left = 2760,
                .top = 53,
                .width = 1800,
                .height = 345,
                .caption = "Backgrounds folder"});
  FORM_CONTROL(
      forms::CommandButton, Command4,
      {.container = "Picture1", .left = 4680, .top = 53, .width = 1560, .height = 345, .caption = "Do not apply"});
  FORM_CONTROL(forms::CommandButton, Command3,
               {.container = "Picture1", .left = 6360, .top = 53, .width = 1770, .height = 345, .caption = "Apply"});
  FORM_CONTROL(forms::ListBox, List1, {.left = 120, .top = 120, .width = 1200, .height = 600, .visible = false});
  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 50});

  // Set when the backgrounds folder offered nothing; the window then closes
  // itself as soon as it is activated.
  bool loadFailed = false;

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Unload(int& Cancel);
  void Check1_Click();
  void Command3_Click();
  void Command4_Click() { Unload(); }
  void Command5_Click();
  void HScroll1_Change();
  void HScroll1_Scroll() { HScroll1_Change(); }
  void Timer1_Timer();
  void List1_MouseDown(int Button, int Shift, float X, float Y);

  // Nothing when the workspace, the list entry or the project folder is no path.
  std::optional<core::Path> backgroundsFolder() const;
  std::optional<core::Path> entryPath(int index) const;
  std::optional<core::Path> projectBackground() const;
  bool previewOn() { return Check1->Value() == 1; }
  void showPreview(forms::Form& owner);
  void updatePreviewBackground();
  void placeTop(double top);
  bool applyBackground(const core::Path& source);

  const FrontEndValues& values_;
  mainfrm* main_ = nullptr;
  BackgroundPreview* preview_ = nullptr;
};

}  // namespace frontend
