// The options window: the one preference with a control, whether the main
// window asks before it saves the project (saveAlways).
#pragma once

#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/project/front_end.h"

namespace frontend {

// A fixed tool window holding one check box bound to the saveAlways registry value and a Close
// button. The box is read when the form loads and written back on each click.
class optionsfrm : public forms::Form {
 public:
  explicit optionsfrm(const FrontEndValues& values);

  FORM_CONTROL(forms::Frame, Frame2,
               {.left = 120, .top = 120, .width = 6105, .height = 855, .caption = "General settings"});
  FORM_CONTROL(forms::CheckBox, Check3,
               {.container = "Frame2",
                .left = 240,
                .top = 360,
                .width = 5700,
                .height = 255,
                .caption = "Always ask before saving the project"});
  FORM_CONTROL(forms::PictureBox, Picture1, {.top = 1140, .width = 6345, .height = 660, .border = false});
  FORM_CONTROL(forms::Line, Line1,
               {.container = "Picture1", .foreColor = 0xC0C0C0, .x1 = 0, .y1 = 0, .x2 = 6345, .y2 = 0});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.container = "Picture1", .left = 4770, .top = 150, .width = 1455, .height = 375, .caption = "Close"});

 private:
  void Form_Load();
  void Check3_Click();
  void Command1_Click();

  // Held by reference, so the FrontEndValues passed in must outlive this window.
  const FrontEndValues& values_;
};

}  // namespace frontend
