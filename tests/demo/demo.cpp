// A small window of the project's own that run.sh shows while the front end
// is not part of the build yet: a form of the window runtime with a few of
// its controls.
#include <windows.h>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/program.h"

namespace {

// A form whose controls are declared as members. The constructor hands both private handlers to
// bind.
class demofrm : public forms::Form {
 public:
  // Label1 starts at left 240 and is 6120 wide, so it ends at 6360 and leaves 240 to the form's
  // width of 6600.
  demofrm() : Form({.caption = "Velmora", .width = 6600, .height = 3900}) {
    bind(this, {
                   FORM_HANDLER(Timer1_Timer),
                   FORM_HANDLER(Command1_Click),
               });
  }

  FORM_CONTROL(forms::Label, Label1,
               {.left = 240,
                .top = 240,
                .width = 6120,
                .height = 480,
                .caption = "Velmora build demonstration: the front end is not part of this "
                           "build yet. These are controls of its window runtime.",
                .wordWrap = true});
  FORM_CONTROL(forms::Frame, Frame1,
               {.left = 240, .top = 840, .width = 3000, .height = 1800, .caption = "Application"});
  // container = "Frame1" places it with the frame, using coordinates smaller than the frame's own.
  FORM_CONTROL(
      forms::TextBox, Text1,
      {.container = "Frame1", .left = 120, .top = 300, .width = 2760, .height = 315, .caption = "My application"});
  FORM_CONTROL(forms::CheckBox, Check1,
               {.container = "Frame1",
                .left = 120,
                .top = 780,
                .width = 2760,
                .height = 255,
                .caption = "Create a desktop shortcut",
                .value = 1});
  // Two option buttons as one array named noway; the first starts with value 1.
  FORM_CONTROL_ARRAY(
      forms::OptionButton, noway,
      {{.container = "Frame1", .left = 120, .top = 1140, .width = 1300, .height = 255, .caption = "7-Zip", .value = 1},
       {.container = "Frame1", .left = 1500, .top = 1140, .width = 1300, .height = 255, .caption = "WinRAR"}});
  FORM_CONTROL(forms::ListBox, List1,
               {.left = 3480,
                .top = 900,
                .width = 2880,
                .height = 1740,
                .checkStyle = true,
                .items = {"files", "packages", "settingsset", "fonts"}});
  FORM_CONTROL(forms::ProgressBar, ProgressBar1, {.left = 240, .top = 2880, .width = 4560, .height = 300});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.left = 5040, .top = 2820, .width = 1320, .height = 420, .caption = "Close"});
  // The interval of 100 sets how often Timer1_Timer runs.
  FORM_CONTROL(forms::Timer, Timer1, {.interval = 100});

 private:
  // Adds 2 and wraps with % 102, so the value runs 0, 2, … 100 and then 100 + 2 = 102 gives 0.
  void Timer1_Timer() { ProgressBar1->setValue((ProgressBar1->Value() + 2) % 102); }
  // The Close button's handler; Unload ends the form.
  void Command1_Click() { Unload(); }
};

}  // namespace

// Runs until the message loop ends; its result becomes the exit code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  demofrm form;
  form.Show();
  return forms::runMessageLoop();
}
