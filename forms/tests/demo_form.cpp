#include "forms/tests/demo_form.h"

namespace forms::test {

DemoForm::DemoForm() : Form({.caption = "Demo form", .width = 6000, .height = 4500}) {
  bind(this,
       {
           {"Form_Initialize", &DemoForm::Form_Initialize},   {"Form_Load", &DemoForm::Form_Load},
           {"Form_Activate", &DemoForm::Form_Activate},       {"Form_Deactivate", &DemoForm::Form_Deactivate},
           {"Form_QueryUnload", &DemoForm::Form_QueryUnload}, {"Form_Unload", &DemoForm::Form_Unload},
           {"Form_MouseDown", &DemoForm::Form_MouseDown},     {"Label1_Click", &DemoForm::Label1_Click},
           {"Label1_MouseDown", &DemoForm::Label1_MouseDown}, {"Label1_MouseUp", &DemoForm::Label1_MouseUp},
           {"Text1_Change", &DemoForm::Text1_Change},         {"Text1_KeyDown", &DemoForm::Text1_KeyDown},
           {"Text1_GotFocus", &DemoForm::Text1_GotFocus},     {"Text1_LostFocus", &DemoForm::Text1_LostFocus},
           {"Check1_Click", &DemoForm::Check1_Click},         {"Option1_Click", &DemoForm::Option1_Click},
           {"Option2_Click", &DemoForm::Option2_Click},       {"noway_Click", &DemoForm::noway_Click},
           {"Command1_Click", &DemoForm::Command1_Click},     {"List1_Click", &DemoForm::List1_Click},
           {"List1_DblClick", &DemoForm::List1_DblClick},     {"List2_Click", &DemoForm::List2_Click},
           {"List2_ItemCheck", &DemoForm::List2_ItemCheck},   {"Combo1_Change", &DemoForm::Combo1_Change},
           {"Combo1_Click", &DemoForm::Combo1_Click},         {"Combo1_KeyDown", &DemoForm::Combo1_KeyDown},
           {"Combo2_Click", &DemoForm::Combo2_Click},         {"HScroll1_Change", &DemoForm::HScroll1_Change},
           {"HScroll1_Scroll", &DemoForm::HScroll1_Scroll},   {"Timer1_Timer", &DemoForm::Timer1_Timer},
           {"TabStrip1_Click", &DemoForm::TabStrip1_Click},   {"Picture1_MouseDown", &DemoForm::Picture1_MouseDown},
       });
}

}  // namespace forms::test
