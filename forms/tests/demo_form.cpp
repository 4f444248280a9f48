/*
 * Builds DemoForm as a 6000 by 4500 form captioned "Demo form" and binds each of its logging
 * methods as a handler, the method's name choosing the control and event it answers.
 */
#include "forms/tests/demo_form.h"

namespace forms::test {

DemoForm::DemoForm() : Form({.caption = "Demo form", .width = 6000, .height = 4500}) {
  // The list matches the handler methods declared in the header one for one; a name whose control
  // or event does not exist still compiles, and is reported when the form loads.
  bind(this, {
                 FORM_HANDLER(Form_Initialize), FORM_HANDLER(Form_Load),          FORM_HANDLER(Form_Activate),
                 FORM_HANDLER(Form_Deactivate), FORM_HANDLER(Form_QueryUnload),   FORM_HANDLER(Form_Unload),
                 FORM_HANDLER(Form_MouseDown),  FORM_HANDLER(Label1_Click),       FORM_HANDLER(Label1_MouseDown),
                 FORM_HANDLER(Label1_MouseUp),  FORM_HANDLER(Text1_Change),       FORM_HANDLER(Text1_KeyDown),
                 FORM_HANDLER(Text1_GotFocus),  FORM_HANDLER(Text1_LostFocus),    FORM_HANDLER(Check1_Click),
                 FORM_HANDLER(Option1_Click),   FORM_HANDLER(Option2_Click),      FORM_HANDLER(noway_Click),
                 FORM_HANDLER(Command1_Click),  FORM_HANDLER(List1_Click),        FORM_HANDLER(List1_DblClick),
                 FORM_HANDLER(List2_Click),     FORM_HANDLER(List2_ItemCheck),    FORM_HANDLER(Combo1_Change),
                 FORM_HANDLER(Combo1_Click),    FORM_HANDLER(Combo1_KeyDown),     FORM_HANDLER(Combo2_Click),
                 FORM_HANDLER(HScroll1_Change), FORM_HANDLER(HScroll1_Scroll),    FORM_HANDLER(Timer1_Timer),
                 FORM_HANDLER(TabStrip1_Click), FORM_HANDLER(Picture1_MouseDown),
             });
}

}  // namespace forms::test
