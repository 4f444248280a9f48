// A form holding one control of every kind; its handlers write what ran into
// a log, so tests compare the log with the events they expect.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"

namespace forms::test {

// Its controls are made in declaration order, so each container is declared before what it holds
// (Frame1 before Option1 and Option2, Picture1 before Image1 and Label2); a container declared
// after its control makes the load fail.
class DemoForm : public Form {
 public:
  // Only sets the caption and size and binds the handlers; the controls are made when the form
  // loads, which first access to any of them already does.
  DemoForm();

  // Handlers append here in the order they run; tests also append their own markers, such as from
  // onCommand1, to show where their code ran between events.
  std::vector<std::string> log;
  // Returns what was logged and leaves the log empty, so each check sees only the events since the
  // previous call; tests also call it just to discard the Initialize and Load entries.
  std::vector<std::string> takeLog() { return std::exchange(log, {}); }
  // Run by Command1_Click after it logs its own name, so anything the callback logs or sets off,
  // such as an Unload or an End, follows "Command1_Click" in the log.
  std::function<void()> onCommand1;  // extra work for Command1_Click
  // When true, Form_QueryUnload sets Cancel to 1 and the form stays loaded; an Unload() from code
  // then returns false.
  bool cancelQueryUnload = false;
  bool swallowKeys = false;  // Text1_KeyDown zeroes KeyCode
  // Button, shift and X and Y of the latest call to any of the three mouse handlers; the log
  // itself keeps only the handler's name.
  EventArgs lastMouse;

  FORM_CONTROL(Label, Label1, {.left = 120, .top = 120, .width = 1500, .height = 300, .caption = "Label1"});
  // Starts with the text "hello", which tests read back to tell a freshly loaded form from one
  // whose text was changed.
  FORM_CONTROL(TextBox, Text1,
               {.left = 1800, .top = 120, .width = 1500, .height = 300, .caption = "hello", .maxLength = 8});
  // The caption holds a CR LF pair, so the multi-line box has two lines of text, with a vertical
  // scroll bar.
  FORM_CONTROL(TextBox, Text2,
               {.left = 3480,
                .top = 120,
                .width = 2000,
                .height = 600,
                .caption = "line 1\r\nline 2",
                .multiLine = true,
                .scrollBars = ScrollBars::Vertical});
  FORM_CONTROL(CheckBox, Check1, {.left = 120, .top = 600, .width = 1500, .height = 300, .caption = "Check1"});
  FORM_CONTROL(Frame, Frame1, {.left = 120, .top = 1000, .width = 2400, .height = 1000, .caption = "Frame1"});
  // Option1 starts selected with value 1; both options are placed inside Frame1.
  FORM_CONTROL(
      OptionButton, Option1,
      {.container = "Frame1", .left = 120, .top = 250, .width = 1800, .height = 300, .caption = "Option1", .value = 1});
  FORM_CONTROL(OptionButton, Option2,
               {.container = "Frame1", .left = 120, .top = 600, .width = 1800, .height = 300, .caption = "Option2"});
  // A two-element array outside Frame1; both elements share noway_Click, which gets the element's
  // index, 0 or 1.
  FORM_CONTROL_ARRAY(OptionButton, noway,
                     {
                         {.left = 2700, .top = 1000, .width = 1300, .height = 300, .caption = "noway(0)"},
                         {.left = 2700, .top = 1350, .width = 1300, .height = 300, .caption = "noway(1)"},
                     });
  FORM_CONTROL(
      CommandButton, Command1,
      {.left = 4200, .top = 1000, .width = 1500, .height = 600, .caption = "Manage packages \r\n2 package(s)"});
  FORM_CONTROL(ListBox, List1, {.left = 120, .top = 2100, .width = 1500, .height = 800, .items = {"a", "b", "c"}});
  FORM_CONTROL(ListBox, List2,
               {.left = 1800, .top = 2100, .width = 1500, .height = 800, .checkStyle = true, .items = {"x", "y"}});
  // An editable combo box starting with the text "edit", so it has Change and KeyDown handlers
  // besides Click; Combo2 below is a drop-down list with only Click bound.
  FORM_CONTROL(ComboBox, Combo1,
               {.left = 3480, .top = 2100, .width = 1500, .height = 315, .caption = "edit", .items = {"one", "two"}});
  FORM_CONTROL(ComboBox, Combo2,
               {.left = 3480,
                .top = 2550,
                .width = 1500,
                .height = 315,
                .comboStyle = ComboStyle::DropDownList,
                .items = {"a", "b", "c"}});
  FORM_CONTROL(PictureBox, Picture1,
               {.left = 120,
                .top = 3000,
                .width = 1500,
                .height = 900,
                .backColor = 0x00FFE0C0,
                .scaleMode = ScaleMode::Pixels});
  FORM_CONTROL(Image, Image1, {.container = "Picture1", .left = 10, .top = 10, .width = 50, .height = 40});
  FORM_CONTROL(Label, Label2,
               {.container = "Picture1",
                .left = 10,
                .top = 20,
                .width = 80,
                .height = 20,
                .caption = "on a picture",
                .alignment = Alignment::Center});
  FORM_CONTROL(Line, Line1, {.x1 = 1800, .y1 = 2990, .x2 = 5700, .y2 = 2990});
  FORM_CONTROL(
      Shape, Shape1,
      {.left = 1800, .top = 3100, .width = 1000, .height = 600, .foreColor = 0x000000FF, .shape = ShapeKind::Oval});
  // Values run from 0 to 10, with smallChange 1 and largeChange 3; both Change and Scroll are
  // logged.
  FORM_CONTROL(HScrollBar, HScroll1,
               {.left = 3000,
                .top = 3100,
                .width = 2700,
                .height = 255,
                .min = 0,
                .max = 10,
                .smallChange = 1,
                .largeChange = 3});
  // An interval of 100 on the session's virtual clock; a test that advances the clock by 1000
  // after the program ended expects no Timer1_Timer entry at all.
  FORM_CONTROL(Timer, Timer1, {.interval = 100});
  FORM_CONTROL(
      TabStrip, TabStrip1,
      {.left = 120, .top = 3950, .width = 3000, .height = 400, .items = {"General", "Installer", "Uninstaller"}});
  FORM_CONTROL(ProgressBar, ProgressBar1, {.left = 3300, .top = 3950, .width = 2400, .height = 300, .value = 40});

  void Form_Initialize() { log.push_back("Form_Initialize"); }
  void Form_Load() { log.push_back("Form_Load"); }
  void Form_Activate() { log.push_back("Form_Activate"); }
  void Form_Deactivate() { log.push_back("Form_Deactivate"); }
  // Logs UnloadMode as a number; the tests expect 0 for a user's close, 1 for an Unload from code
  // and 5 for a form unloaded with its owner.
  void Form_QueryUnload(int& Cancel, int UnloadMode) {
    log.push_back("Form_QueryUnload " + std::to_string(UnloadMode));
    if (cancelQueryUnload) Cancel = 1;
  }
  // Leaves its Cancel argument as it is; in this form only Form_QueryUnload ever cancels.
  void Form_Unload(int&) { log.push_back("Form_Unload"); }
  void Form_MouseDown(int Button, int Shift, float X, float Y) { mouse("Form_MouseDown", Button, Shift, X, Y); }
  void Label1_Click() { log.push_back("Label1_Click"); }
  void Label1_MouseDown(int Button, int Shift, float X, float Y) { mouse("Label1_MouseDown", Button, Shift, X, Y); }
  void Label1_MouseUp(int Button, int Shift, float X, float Y) { mouse("Label1_MouseUp", Button, Shift, X, Y); }
  void Text1_Change() { log.push_back("Text1_Change"); }
  // Logs the incoming code first, so with swallowKeys set the log still shows the key that was
  // pressed although the handler hands back 0.
  void Text1_KeyDown(int& KeyCode, int) {
    log.push_back("Text1_KeyDown " + std::to_string(KeyCode));
    if (swallowKeys) KeyCode = 0;
  }
  void Text1_GotFocus() { log.push_back("Text1_GotFocus"); }
  void Text1_LostFocus() { log.push_back("Text1_LostFocus"); }
  void Check1_Click() { log.push_back("Check1_Click"); }
  void Option1_Click() { log.push_back("Option1_Click"); }
  void Option2_Click() { log.push_back("Option2_Click"); }
  void noway_Click(int Index) { log.push_back("noway_Click " + std::to_string(Index)); }
  void Command1_Click() {
    log.push_back("Command1_Click");
    if (onCommand1) onCommand1();
  }
  void List1_Click() { log.push_back("List1_Click"); }
  void List1_DblClick() { log.push_back("List1_DblClick"); }
  void List2_Click() { log.push_back("List2_Click"); }
  void List2_ItemCheck(int Item) { log.push_back("List2_ItemCheck " + std::to_string(Item)); }
  void Combo1_Change() { log.push_back("Combo1_Change"); }
  void Combo1_Click() { log.push_back("Combo1_Click"); }
  // Unlike Text1_KeyDown, never changes KeyCode.
  void Combo1_KeyDown(int& KeyCode, int) { log.push_back("Combo1_KeyDown " + std::to_string(KeyCode)); }
  void Combo2_Click() { log.push_back("Combo2_Click"); }
  void HScroll1_Change() { log.push_back("HScroll1_Change"); }
  void HScroll1_Scroll() { log.push_back("HScroll1_Scroll"); }
  void Timer1_Timer() { log.push_back("Timer1_Timer"); }
  void TabStrip1_Click() { log.push_back("TabStrip1_Click"); }
  void Picture1_MouseDown(int Button, int Shift, float X, float Y) { mouse("Picture1_MouseDown", Button, Shift, X, Y); }

 private:
  // Shared by the three mouse handlers: pushes the handler's name and overwrites every field of
  // lastMouse, so only the latest event's values remain.
  void mouse(const char* name, int button, int shift, float x, float y) {
    log.push_back(name);
    lastMouse.button = button;
    lastMouse.shift = shift;
    lastMouse.x = x;
    lastMouse.y = y;
  }
};

// A small form for owner, activation and program-end tests.
class PlainForm : public Form {
 public:
  // name becomes both the caption and the prefix of each log entry, as in "Owner_Unload".
  explicit PlainForm(std::string name)
      : Form({.caption = name, .width = 3000, .height = 2000}), name_(std::move(name)) {
    bind(this, {
                   FORM_HANDLER(Form_Load),
                   FORM_HANDLER(Form_Activate),
                   FORM_HANDLER(Form_Deactivate),
                   FORM_HANDLER(Form_QueryUnload),
                   FORM_HANDLER(Form_Unload),
               });
  }
  // Points at a log owned by the test, often one shared by several PlainForms so their events
  // interleave in the order they ran; null keeps the form silent.
  std::vector<std::string>* log = nullptr;

  void Form_Load() { write("Load"); }
  void Form_Activate() { write("Activate"); }
  void Form_Deactivate() { write("Deactivate"); }
  // Logs the mode and never sets Cancel, so a PlainForm's QueryUnload never stops its unload.
  void Form_QueryUnload(int&, int UnloadMode) { write("QueryUnload " + std::to_string(UnloadMode)); }
  void Form_Unload(int&) { write("Unload"); }

 private:
  void write(const std::string& what) {
    if (log) log->push_back(name_ + "_" + what);
  }
  std::string name_;
};

}  // namespace forms::test
