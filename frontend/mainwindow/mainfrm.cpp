// The main window's set-up, its pages and tab strip, and dragging it.
#include "frontend/mainwindow/mainfrm.h"

#include <iterator>

#include "core/services/window_helpers.h"
#include "core/services/windows_version.h"
#include "frontend/project/front_end.h"

namespace frontend {

// The window keeps references to links, values and files, so each must outlive it. Only shellOpen
// is moved in. The form's own picture is mainback.jpg as values.picture resolves it.
mainfrm::mainfrm(MainWindowLinks& links, FrontEndValues& values, core::FileSystem& files, ShellOpener shellOpen)
    : Form({.width = 14250,
            .height = 9000,
            .border = forms::BorderStyle::FixedSingle,
            .font = mainfrm_design::kSegoe,
            .picture = values.picture("mainback.jpg"),
            .minButton = true}),
      values_(values),
      links_(links),
      files_(files),
      shellOpen_(std::move(shellOpen)) {
  // Binds the handlers of the window's own events, the tab strip, the top-bar links and the
  // toolbar clicks. The bind* calls below bind the handlers that each subject's block of the
  // header declares.
  bind(this, {
                 FORM_HANDLER(Form_Load),         FORM_HANDLER(Form_QueryUnload),
                 FORM_HANDLER(Form_MouseDown),    FORM_HANDLER(controlTips_MouseDown),
                 FORM_HANDLER(TabStrip1_Click),   FORM_HANDLER(TabStrip1_MouseDown),
                 FORM_HANDLER(TabStrip1_MouseUp), FORM_HANDLER(Label21_Click),
                 FORM_HANDLER(Label24_Click),     FORM_HANDLER(Label34_Click),
                 FORM_HANDLER(Label22_Click),     FORM_HANDLER(Label23_Click),
                 FORM_HANDLER(saver_Click),       FORM_HANDLER(filesfolder_Click),
                 FORM_HANDLER(logo2_Click),       FORM_HANDLER(pre_Click),
                 FORM_HANDLER(packageit_Click),   FORM_HANDLER(Command35_Click),
                 FORM_HANDLER(Combo2_Click),      FORM_HANDLER(Combo3_Click),
                 FORM_HANDLER(Label21_MouseMove), FORM_HANDLER(Label24_MouseMove),
                 FORM_HANDLER(Label34_MouseMove), FORM_HANDLER(saver_MouseDown),
             });
  bind(this, {FORM_HANDLER(Timer3_Timer)});
  bindIdentityHandlers();
  bindOptionHandlers();
  bindTextHandlers();
  bindListHandlers();
  bindHoverHelp();
}

// The pictures a designer stores with the window: toolbar buttons resting at
// opacity 80, the glow behind the status line hidden, the page images.
void mainfrm::showBuiltInPictures() {
  // Each entry pairs a control with an image file name. A name that values_.picture cannot resolve
  // is skipped, and that control keeps whatever image it already had.
  const struct {
    Picture& control;
    core::FixedName file;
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
  for (const auto& p : pictures)
    if (const std::optional<core::Path> file = values_.picture(p.file)) p.control.LoadImage_FromFile(*file);
  // The opacities are set after the loading loop, so they apply whether or not each image was
  // found.
  for (Picture* button : {&*saver, &*filesfolder, &*pre, &*packageit}) button->setOpacity(80);
  shade->setOpacity(0);
}

// Each load of the window starts with the pictures, then the Windows XP layout, then the combo
// entries. appname_updater runs last, after every combo has its entries and its selection.
void mainfrm::Form_Load() {
  showBuiltInPictures();
  core::SetWindowIcons(hwnd(), "AAA", true);
  // On Windows XP the form takes Image1's picture (mainbackxp.jpg), and the four lists grow past
  // their design heights. For example, List1 goes from 1155 to 1395 and List3 from 1110 to 1590.
  if (core::WindowsVersionName() == "Windows XP") {
    setPicture(Image1->picture());
    List1->setHeight(1395);
    List2->setHeight(1350);
    List3->setHeight(1590);
    List4->setHeight(1590);
  }
  for (const char* version : {"Windows 2000", "Windows XP", "Windows Vista", "Windows 7"}) Combo4->AddItem(version);
  // Index 1 is the second entry added above, so "Windows XP" is the starting minimum version.
  Combo4->setListIndex(1);
  // Reset to 5 on every load, whatever an earlier project set.
  values_.compressionLevel = 5;
  Combo2->AddItem("HKLM");
  Combo2->AddItem("HKCU");
  for (const char* root : {"LOCAL\\", "ROAMING\\", "ALL\\"}) Combo3->AddItem(root);
  // Index 1 selects "ROAMING\\" here and "HKCU" in Combo2 on the next line.
  Combo3->setListIndex(1);
  Combo2->setListIndex(1);
  // The first entry, "<>", is the same text as Combo5's design caption.
  for (const char* location : {"<>", "Themes\\", "User Local ApplicationData\\", "User ApplicationData (Roaming)\\",
                               "Allusers ApplicationData\\", "User MyDocuments\\"}) {
    Combo5->AddItem(location);
  }
  appname_updater();
}

// ---- Pages ----

void mainfrm::showPage(PictureBox& page) {
  // The page whose address equals page is shown and the other two are hidden. A box that is not
  // one of the three hides all of them.
  for (PictureBox* each : {&*picture1, &*Picture2, &*Picture3}) each->setVisible(each == &page);
}

void mainfrm::showPageImage(int page) {
  // Index page is shown and each other image is hidden. A page outside 0 to count-1 hides every
  // image.
  for (int i = 0; i < modeimg.count(); ++i) modeimg[i].setVisible(i == page);
}

// The tabs in their order: "General", "Installer", "Uninstaller".
void mainfrm::TabStrip1_Click() {
  PictureBox* const pages[] = {&*picture1, &*Picture2, &*Picture3};
  const int tab = TabStrip1->SelectedIndex();
  // A negative or too-large index returns with the pages and the images left unchanged.
  if (tab < 0 || tab >= static_cast<int>(std::size(pages))) return;
  showPageImage(tab);
  showPage(*pages[tab]);
}

// Both the press and the release re-run the click logic. It only sets visibility, so running it
// two or three times per click still shows the same page.
void mainfrm::TabStrip1_MouseDown(int, int, float, float) { TabStrip1_Click(); }
void mainfrm::TabStrip1_MouseUp(int, int, float, float) { TabStrip1_Click(); }

// The two shortcuts leave the tab strip and the page images as they are.
void mainfrm::Label22_Click() { showPage(*Picture2); }
// After either shortcut, the strip's selected tab and the visible page can differ until the strip
// is clicked again.
void mainfrm::Label23_Click() { showPage(*Picture3); }

// ---- Dragging the window by its background and its status line ----

void mainfrm::Form_MouseDown(int, int, float, float) { drag(); }
// controlTips covers part of the top bar. A press on it drags the window just as a press on the
// bare background does.
void mainfrm::controlTips_MouseDown(int, int, float, float) { drag(); }

}  // namespace frontend
