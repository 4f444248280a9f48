// Handlers of the main window's General page.
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

// Each step overwrites the field: the derived texts follow every change of the
// name, the author or the website.
void mainfrm::appname_updater() {
  Check20_Click();
  const std::string appName = Text1->Text();
  Text18->setText("Thanks for using " + appName + "!");
  Text4->setText(appName);
  Text3->setText("\\Software\\" + appName);
  Text8->setText("install" + appName + ".exe");
}

void mainfrm::Text1_Change() { appname_updater(); }
void mainfrm::Text9_Change() { appname_updater(); }
void mainfrm::Text6_Change() { appname_updater(); }

}  // namespace frontend
