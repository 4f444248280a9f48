// The progress window of a package build: the step being done, a bar, and the
// author's choices of what happens when the package is ready. It does no
// packaging itself; the build writes its status and bar and closes it.
#pragma once

#include <string>

#include "controls/common/ctl_progress_bar.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace frontend {

class packaging : public forms::Form {
 public:
  // mainWindow is disabled while this window is shown; the two choices are
  // stored under the preferences' key settingsKey.
  packaging(forms::Form& mainWindow, std::string settingsKey);

  FORM_CONTROL(forms::Label, Label1,
               {.left = 240, .top = 180, .width = 5520, .height = 255, .caption = "Packaging..."});
  FORM_CONTROL(core::ctlProgressBar, ProgressBar1, {.left = 240, .top = 540, .width = 5520, .height = 300});
  FORM_CONTROL(forms::PictureBox, Picture1, {.left = 120, .top = 1020, .width = 5760, .height = 720, .border = false});
  FORM_CONTROL(forms::CheckBox, Check1,
               {.container = "Picture1",
                .left = 120,
                .top = 60,
                .width = 5400,
                .height = 255,
                .caption = "Open compiled package folder when done",
                .value = 1});
  FORM_CONTROL(forms::CheckBox, Check2,
               {.container = "Picture1",
                .left = 120,
                .top = 390,
                .width = 5400,
                .height = 255,
                .caption = "Open the final package when done"});

 private:
  void Form_Load();
  void Form_Activate();
  void Form_QueryUnload(int& Cancel, int UnloadMode);
  void Form_Unload(int& Cancel);
  void Check1_Click();
  void Check2_Click();

  forms::Form& mainWindow_;
  std::string settingsKey_;
};

}  // namespace frontend
