// The main window's set-up, its pages and tab strip, and dragging it.
#include "frontend/mainwindow/mainfrm.h"

#include "core/services/window_helpers.h"
#include "core/services/windows_version.h"
#include "frontend/mainwindow/front_end.h"

namespace frontend {

mainfrm::mainfrm()
    : Form({.width = 14250,
            .height = 9000,
            .border = forms::BorderStyle::FixedSingle,
            .font = mainfrm_design::kSegoe,
            .picture = frontEndPictureFile("mainback.jpg"),
            .minButton = true}) {
  bind(this, {
                 {"Form_Load", &mainfrm::Form_Load},
                 {"Form_QueryUnload", &mainfrm::Form_QueryUnload},
                 {"Form_MouseDown", &mainfrm::Form_MouseDown},
                 {"controlTips_MouseDown", &mainfrm::controlTips_MouseDown},
                 {"TabStrip1_Click", &mainfrm::TabStrip1_Click},
                 {"TabStrip1_MouseDown", &mainfrm::TabStrip1_MouseDown},
                 {"TabStrip1_MouseUp", &mainfrm::TabStrip1_MouseUp},
                 {"Label21_Click", &mainfrm::Label21_Click},
                 {"Label24_Click", &mainfrm::Label24_Click},
                 {"Label34_Click", &mainfrm::Label34_Click},
                 {"Label22_Click", &mainfrm::Label22_Click},
                 {"Label23_Click", &mainfrm::Label23_Click},
                 {"saver_Click", &mainfrm::saver_Click},
                 {"filesfolder_Click", &mainfrm::filesfolder_Click},
                 {"logo2_Click", &mainfrm::logo2_Click},
                 {"pre_Click", &mainfrm::pre_Click},
                 {"packageit_Click", &mainfrm::packageit_Click},
                 {"Command35_Click", &mainfrm::Command35_Click},
                 {"Combo2_Click", &mainfrm::Combo2_Click},
                 {"Combo3_Click", &mainfrm::Combo3_Click},
                 {"Label21_MouseMove", &mainfrm::pointerOverLink},
                 {"Label24_MouseMove", &mainfrm::pointerOverLink},
                 {"Label34_MouseMove", &mainfrm::pointerOverLink},
                 {"saver_MouseMove", &mainfrm::pointerOverLink},
                 {"filesfolder_MouseMove", &mainfrm::pointerOverLink},
                 {"logo2_MouseMove", &mainfrm::pointerOverLink},
                 {"pre_MouseMove", &mainfrm::pointerOverLink},
                 {"packageit_MouseMove", &mainfrm::pointerOverLink},
                 {"saver_MouseDown", &mainfrm::saver_MouseDown},
             });
}

std::string mainfrm::frontEndPictureFile(const char* name) { return frontEndPicture(name); }

// The pictures a designer stores with the window: toolbar buttons resting at
// opacity 80, the glow behind the status line hidden, the page images.
void mainfrm::showBuiltInPictures() {
  const struct {
    Picture& control;
    const char* file;
  } pictures[] = {
      {*saver, "save.png"},
      {*filesfolder, "filesfolder.png"},
      {*pre, "simulate.png"},
      {*packageit, "packageit.png"},
      {*shade, "glow.png"},
      {modeimg[0], "pagegeneral.png"},
      {modeimg[1], "pageinstaller.png"},
      {modeimg[2], "pageuninstaller.png"},
      {noway[0], "noway.png"},
      {noway[1], "noway.png"},
      {*alphaPicture1, "preview.png"},
      {*alphaPicture4, "firststep.png"},
      {*alphaPicture5, "laststep.png"},
  };
  for (const auto& p : pictures) p.control.LoadImage_FromFile(frontEndPicture(p.file));
  for (Picture* button : {&*saver, &*filesfolder, &*pre, &*packageit}) button->Opacity(80);
  shade->Opacity(0);
}

void mainfrm::Form_Load() {
  showBuiltInPictures();
  core::SetWindowIcons(hwnd(), "AAA", true);
  if (core::WindowsVersionName() == "Windows XP") {
    setPicture(Image1->picture());
    List1->setHeight(1395);
    List2->setHeight(1350);
    List3->setHeight(1590);
    List4->setHeight(1590);
  }
  for (const char* version : {"Windows 2000", "Windows XP", "Windows Vista", "Windows 7"}) Combo4->AddItem(version);
  Combo4->setListIndex(1);
  frontEnd().compressionLevel = 5;
  Combo2->AddItem("HKLM");
  Combo2->AddItem("HKCU");
  for (const char* root : {"LOCAL\\", "ROAMING\\", "ALL\\"}) Combo3->AddItem(root);
  Combo3->setListIndex(1);
  Combo2->setListIndex(1);
  for (const char* location : {"<>", "Themes\\", "User Local ApplicationData\\", "User ApplicationData (Roaming)\\",
                               "Allusers ApplicationData\\", "User MyDocuments\\"}) {
    Combo5->AddItem(location);
  }
  appname_updater();
}

// ---- Pages ----

void mainfrm::showPage(PictureBox& page) {
  for (PictureBox* each : {&*picture1, &*Picture2, &*Picture3}) each->setVisible(each == &page);
}

void mainfrm::showPageImage(int page) {
  for (int i = 0; i < modeimg.count(); ++i) modeimg[i].setVisible(i == page);
}

void mainfrm::TabStrip1_Click() {
  const std::string caption = TabStrip1->SelectedCaption();
  if (caption == "General") {
    showPageImage(0);
    showPage(*picture1);
  } else if (caption == "Installer") {
    showPageImage(1);
    showPage(*Picture2);
  } else if (caption == "Uninstaller") {
    showPageImage(2);
    showPage(*Picture3);
  }
}

void mainfrm::TabStrip1_MouseDown(int, int, float, float) { TabStrip1_Click(); }
void mainfrm::TabStrip1_MouseUp(int, int, float, float) { TabStrip1_Click(); }

// The two shortcuts leave the tab strip and the page images as they are.
void mainfrm::Label22_Click() { showPage(*Picture2); }
void mainfrm::Label23_Click() { showPage(*Picture3); }

// ---- Dragging the window by its background and its status line ----

void mainfrm::Form_MouseDown(int, int, float, float) { drag(); }
void mainfrm::controlTips_MouseDown(int, int, float, float) { drag(); }

}  // namespace frontend
