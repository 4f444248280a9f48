// The front end's main window: the editor of one installer project. Its controls
// hold the open project; the settings table (settings_controls.h) maps them to
// the project files. Handlers live in files split by subject and page.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/formats/installer_options.h"
#include "core/formats/package_lists.h"
#include "core/services/file_system.h"
#include "core/services/path.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/mainwindow/about.h"
#include "frontend/mainwindow/hover_help.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/mainwindow/optionsfrm.h"
#include "frontend/project/front_end.h"
#include "frontend/project/shell_port.h"
#include "imaging/control/alpha_picture.h"

namespace frontend {

namespace mainfrm_design {
// Fonts shared by the controls below. Only kPlaceholder passes the fourth argument, and only the
// grey placeholder boxes use it: Text26, Text31, Text7, Text14, Text28 and Text29.
inline const forms::Font kSegoe{"Segoe UI", 8.25};
inline const forms::Font kSegoe9{"Segoe UI", 9};
inline const forms::Font kSegoe9Bold{"Segoe UI", 9, true};
inline const forms::Font kSegoe12{"Segoe UI", 12};
inline const forms::Font kSegoeBold{"Segoe UI", 8.25, true};
inline const forms::Font kSegoe12Bold{"Segoe UI", 12, true};
inline const forms::Font kSegoeSmall{"Segoe UI", 6.75};
inline const forms::Font kPlaceholder{"Segoe UI", 8.25, false, true};
// Used for the text of the three top-bar links and of the placeholder boxes.
inline constexpr forms::Color kGrey = 0x808080;
}  // namespace mainfrm_design

class mainfrm : public forms::Form {
  // Declared first: the control table reads it.
  FrontEndValues& values_;

 public:
  using Label = forms::Label;
  using TextBox = forms::TextBox;
  using CheckBox = forms::CheckBox;
  using OptionButton = forms::OptionButton;
  using CommandButton = forms::CommandButton;
  using ListBox = forms::ListBox;
  using ComboBox = forms::ComboBox;
  using Frame = forms::Frame;
  using PictureBox = forms::PictureBox;
  using Picture = imaging::alphaPicture;

  // The links start the windows above this one; the files are the disk its
  // project is loaded from, saved to and packaged on; the shell opens files,
  // folders and web addresses for it and for the windows that serve it.
  mainfrm(MainWindowLinks& links, FrontEndValues& values, core::FileSystem& files, ShellOpener shellOpen);

  // ---- Public operations other windows and modules call ----
  // The toolbar's save: runs project_saver once; the argument is not used.
  void saver_Click(int Index);
  // The same save for a caller that goes on only after it: false when it ended unfinished.
  bool saveProject();
  // The save step of closing the window (asking first when the preferences say so).
  void closingSaveStep();
  // Install path preview and the texts derived from the application's name.
  void appname_updater();
  // Offers the uninstaller's settings choices by what the removal lists hold.
  void re_uninoptions();
  // The refresh buttons of the lists a save rebuilds from the project folder.
  void executables_refresher();
  // The Fonts R button and the two refresh buttons in the hidden Frame11. Other modules can call
  // them as well as the buttons.
  void Command32_Click();
  void Command33_Click();
  void Command34_Click();
  // A list a save rebuilds, as the project folder holds it now.
  void refreshList(const core::PackageList& list);
  // What each tick of Timer3 does: the per-file packaging loop sets it while it runs.
  std::function<void()> Timer3Tick;
  // Forwards to the ShellOpener moved in by the constructor.
  void shellOpen(const std::string& file, const std::string& parameters) { shellOpen_(file, parameters); }
  // The same FileSystem passed to the constructor, not a copy.
  core::FileSystem& files() { return files_; }
  // The open project's folder, as the loader or the start window put it in Text2; nothing
  // before a project is open.
  std::optional<core::Path> projectFolder() const { return core::Path::from(Text2->Text()); }
  // The run's values, which the loader, the saver and the package build read and set.
  FrontEndValues& values() { return values_; }
  // The windows the links open, owned by this window.
  optionsfrm optionsWindow{values_};
  // aboutWindow is built before shellOpen_, since members are built in declaration order. Its
  // lambda therefore captures this and calls through shellOpen at call time rather than copying
  // the opener.
  about aboutWindow{values_,
                    [this](const std::string& file, const std::string& parameters) { shellOpen(file, parameters); }};

  // ---- Top bar ----
  FORM_CONTROL(Picture, shade, {.left = 4380, .top = 150, .width = 5400, .height = 960});
  // The four toolbar buttons are 900 square and sit at 240, 1260, 2400 and 3420. Line1, at 2280,
  // falls in the gap between the second and the third (1260+900=2160).
  FORM_CONTROL(Picture, saver, {.left = 240, .top = 180, .width = 900, .height = 900});
  FORM_CONTROL(Picture, filesfolder, {.left = 1260, .top = 180, .width = 900, .height = 900});
  // logo2 spans 1530 to 2070 across and 450 to 990 down, which lies wholly within filesfolder's
  // 1260 to 2160 and 180 to 1080. The two controls overlap completely.
  FORM_CONTROL(Picture, logo2, {.left = 1530, .top = 450, .width = 540, .height = 540});
  FORM_CONTROL(forms::Line, Line1, {.foreColor = 0xC0C0C0, .x1 = 2280, .y1 = 270, .x2 = 2280, .y2 = 990});
  FORM_CONTROL(Picture, pre, {.left = 2400, .top = 180, .width = 900, .height = 900});
  FORM_CONTROL(Picture, packageit, {.left = 3420, .top = 180, .width = 900, .height = 900});
  // The status line sits inside the glow. It starts 180 right of the shade's left edge (4380 to
  // 4560) and ends 180 short of its right edge (9600 against 9780).
  FORM_CONTROL(Label, controlTips,
               {.left = 4560, .top = 420, .width = 5040, .height = 450, .font = mainfrm_design::kSegoe12});
  // The three links share top 120 and height 270 and sit side by side at 10260, 11220 and 12180.
  // Each starts 60 past the previous link's right edge.
  FORM_CONTROL(Label, Label34,
               {.left = 10260,
                .top = 120,
                .width = 900,
                .height = 270,
                .caption = "About",
                .font = mainfrm_design::kSegoe9,
                .foreColor = mainfrm_design::kGrey,
                .alignment = forms::Alignment::Center});
  FORM_CONTROL(Label, Label24,
               {.left = 11220,
                .top = 120,
                .width = 900,
                .height = 270,
                .caption = "Options",
                .font = mainfrm_design::kSegoe9,
                .foreColor = mainfrm_design::kGrey,
                .alignment = forms::Alignment::Center});
  // The only bold link of the three, and wider at 1200 for its longer caption. It ends at 13380,
  // where Picture7 begins.
  FORM_CONTROL(Label, Label21,
               {.left = 12180,
                .top = 120,
                .width = 1200,
                .height = 270,
                .caption = "Start Menu",
                .font = mainfrm_design::kSegoe9Bold,
                .foreColor = mainfrm_design::kGrey,
                .alignment = forms::Alignment::Center});
  // The item order must match the pages array in TabStrip1_Click: index 0 shows picture1, 1 shows
  // Picture2 and 2 shows Picture3.
  FORM_CONTROL(
      forms::TabStrip, TabStrip1,
      {.left = 9780, .top = 900, .width = 3480, .height = 390, .items = {"General", "Installer", "Uninstaller"}});
  // Holds the three modeimg images at the right end of the top bar, 720 square like each of them.
  FORM_CONTROL(PictureBox, Picture7, {.left = 13380, .top = 420, .width = 720, .height = 720, .border = false});
  // Three images stacked at the box's origin, one per tab. Only index 0 starts visible, matching
  // picture1, the page shown at start.
  FORM_CONTROL_ARRAY(Picture, modeimg,
                     {{.container = "Picture7", .width = 720, .height = 720},
                      {.container = "Picture7", .width = 720, .height = 720, .visible = false},
                      {.container = "Picture7", .width = 720, .height = 720, .visible = false}});

  // ---- Pages ----
  FORM_CONTROL(PictureBox, picture1, {.top = 1290, .width = 14250, .height = 6825, .border = false});
  // The three pages share one rectangle, from 1290 down to 8115 (1290+6825), which is where the
  // tips label begins. Only picture1 starts visible.
  FORM_CONTROL(PictureBox, Picture2, {.top = 1290, .width = 14250, .height = 6825, .visible = false, .border = false});
  FORM_CONTROL(PictureBox, Picture3, {.top = 1290, .width = 14250, .height = 6825, .visible = false, .border = false});

  // General: main information, main executable, package name, Windows version.
  FORM_CONTROL(
      Frame, Frame2,
      {.container = "picture1", .left = 120, .top = 120, .width = 7215, .height = 1500, .caption = "Main information"});
  // The label and box rows step 390 down (330, 720, 1110). Each label sits 30 below its box's top
  // so the texts line up.
  FORM_CONTROL(
      Label, Label1,
      {.container = "Frame2", .left = 240, .top = 360, .width = 1800, .height = 255, .caption = "Application name:"});
  // The application name box starts disabled, unlike the author and website boxes below it.
  FORM_CONTROL(TextBox, Text1,
               {.container = "Frame2", .left = 2160, .top = 330, .width = 4800, .height = 285, .enabled = false});
  FORM_CONTROL(
      Label, Label2,
      {.container = "Frame2", .left = 240, .top = 750, .width = 1800, .height = 255, .caption = "Author/Company:"});
  FORM_CONTROL(TextBox, Text9, {.container = "Frame2", .left = 2160, .top = 720, .width = 4800, .height = 285});
  FORM_CONTROL(Label, Label4,
               {.container = "Frame2", .left = 240, .top = 1140, .width = 1800, .height = 255, .caption = "Website:"});
  FORM_CONTROL(TextBox, Text6, {.container = "Frame2", .left = 2160, .top = 1110, .width = 4800, .height = 285});
  // Starts ticked. Text21, its name box, starts with ".exe" as its text.
  FORM_CONTROL(CheckBox, Check23,
               {.container = "picture1",
                .left = 240,
                .top = 1800,
                .width = 2280,
                .height = 285,
                .caption = "Main executable name:",
                .value = 1});
  FORM_CONTROL(TextBox, Text21,
               {.container = "picture1", .left = 2640, .top = 1800, .width = 3600, .height = 285, .caption = ".exe"});
  // Command45_Click is the handler of this Select button beside Text21.
  FORM_CONTROL(CommandButton, Command45,
               {.container = "picture1", .left = 6360, .top = 1770, .width = 975, .height = 345, .caption = "Select"});
  FORM_CONTROL(Label, Label5,
               {.container = "picture1",
                .left = 240,
                .top = 2250,
                .width = 2280,
                .height = 255,
                .caption = "Final package name:"});
  // The final package name also starts as ".exe" alone.
  FORM_CONTROL(TextBox, Text8,
               {.container = "picture1", .left = 2640, .top = 2220, .width = 3600, .height = 285, .caption = ".exe"});
  FORM_CONTROL(Label, Label7,
               {.container = "picture1",
                .left = 240,
                .top = 2670,
                .width = 3300,
                .height = 255,
                .caption = "Minimum Windows version required:"});
  // A drop-down list, so only the four versions Form_Load adds can be chosen. Form_Load then
  // selects index 1.
  FORM_CONTROL(ComboBox, Combo4,
               {.container = "picture1",
                .left = 3660,
                .top = 2640,
                .width = 2580,
                .height = 315,
                .comboStyle = forms::ComboStyle::DropDownList});

  // General: licenses or notes.
  FORM_CONTROL(Frame, Frame8,
               {.container = "picture1",
                .left = 120,
                .top = 3120,
                .width = 7215,
                .height = 3600,
                .caption = "Licenses or notes"});
  // The resumed license title row: Check1 at 2640, then Text22, which starts disabled and holds at
  // most 20 characters.
  FORM_CONTROL(Label, Label17,
               {.container = "Frame8",
                .left = 240,
                .top = 330,
                .width = 2400,
                .height = 255,
                .caption = "Resumed license titlename:"});
  // Check1_Click is its handler. It is the only enabled control in this row at start.
  FORM_CONTROL(CheckBox, Check1, {.container = "Frame8", .left = 2640, .top = 315, .width = 255, .height = 255});
  FORM_CONTROL(TextBox, Text22,
               {.container = "Frame8",
                .left = 3000,
                .top = 300,
                .width = 2280,
                .height = 285,
                .caption = "License",
                .enabled = false,
                .maxLength = 20});
  // Hidden and locked against typing, with "<>" as its starting text.
  FORM_CONTROL(TextBox, Text10,
               {.container = "Frame8",
                .left = 5400,
                .top = 300,
                .width = 1200,
                .height = 285,
                .caption = "<>",
                .visible = false,
                .locked = true});
  // Label3, Text23, Label11 and Text5 all start hidden. Text23 holds at most 18 characters and
  // starts with "Read full license".
  FORM_CONTROL(Label, Label3,
               {.container = "Frame8",
                .left = 240,
                .top = 690,
                .width = 1500,
                .height = 255,
                .caption = "Button caption:",
                .visible = false});
  FORM_CONTROL(TextBox, Text23,
               {.container = "Frame8",
                .left = 1800,
                .top = 660,
                .width = 1800,
                .height = 285,
                .caption = "Read full license",
                .visible = false,
                .enabled = false,
                .maxLength = 18});
  FORM_CONTROL(Label, Label11,
               {.container = "Frame8",
                .left = 240,
                .top = 1050,
                .width = 1500,
                .height = 255,
                .caption = "Full license filename:",
                .visible = false});
  FORM_CONTROL(TextBox, Text5,
               {.container = "Frame8",
                .left = 1800,
                .top = 1020,
                .width = 2400,
                .height = 285,
                .visible = false,
                .enabled = false});
  // The box of the full-license buttons, which this window does not offer.
  FORM_CONTROL(PictureBox, Picture8,
               {.container = "Frame8",
                .left = 4320,
                .top = 660,
                .width = 2760,
                .height = 645,
                .visible = false,
                .border = false});
  // All three buttons start disabled as well as hidden with their box, Picture8. They sit side by
  // side at 0, 1260 and 2280.
  FORM_CONTROL(CommandButton, Command8,
               {.container = "Picture8", .width = 1200, .height = 315, .caption = "Open file/site", .enabled = false});
  FORM_CONTROL(
      CommandButton, Command16,
      {.container = "Picture8", .left = 1260, .width = 960, .height = 315, .caption = "Add file", .enabled = false});
  FORM_CONTROL(CommandButton, Command41,
               {.container = "Picture8", .left = 2280, .width = 420, .height = 315, .caption = "-", .enabled = false});
  // Starts disabled and covers 660 to 3480 down inside the 3600-tall frame. That is the same area
  // the hidden rows and Picture8 would take.
  FORM_CONTROL(TextBox, Text19,
               {.container = "Frame8",
                .left = 120,
                .top = 660,
                .width = 6975,
                .height = 2820,
                .enabled = false,
                .multiLine = true,
                .scrollBars = forms::ScrollBars::Both});
  // Starts disabled with an interval of 50. Frame8 is only its container, and what each tick does
  // is whatever Timer3Tick holds at the time.
  FORM_CONTROL(forms::Timer, Timer3, {.container = "Frame8", .enabled = false, .interval = 50});

  // General: graphics.
  FORM_CONTROL(
      Frame, Frame9,
      {.container = "picture1", .left = 7440, .top = 120, .width = 6690, .height = 6600, .caption = "Graphics"});
  // The logo is 1680 square. noway[1] sits over it, inside this rectangle.
  FORM_CONTROL(Picture, logo, {.container = "Frame9", .left = 240, .top = 360, .width = 1680, .height = 1680});
  FORM_CONTROL(CommandButton, Command15,
               {.container = "Frame9", .left = 2040, .top = 600, .width = 1455, .height = 375, .caption = "Add logo"});
  // Starts disabled. Its font is written out in full, though it has the same name and size as
  // mainfrm_design::kSegoe12.
  FORM_CONTROL(CommandButton, Command40,
               {.container = "Frame9",
                .left = 2040,
                .top = 1080,
                .width = 495,
                .height = 375,
                .caption = "-",
                .enabled = false,
                .font = forms::Font{"Segoe UI", 12}});
  // Shows preview.png when values_.picture resolves it.
  FORM_CONTROL(Picture, alphaPicture1,
               {.container = "Frame9", .left = 3720, .top = 300, .width = 2760, .height = 1755});
  // Both preview buttons start disabled, while Add logo and the other Frame9 buttons do not.
  FORM_CONTROL(CommandButton, Command26,
               {.container = "Frame9",
                .left = 3720,
                .top = 2130,
                .width = 1455,
                .height = 345,
                .caption = "Add preview",
                .enabled = false});
  FORM_CONTROL(CommandButton, Command39,
               {.container = "Frame9",
                .left = 5280,
                .top = 2130,
                .width = 495,
                .height = 345,
                .caption = "-",
                .enabled = false});
  // A borderless box holding Frame12 at its own origin with the same size, 6450 by 3840.
  FORM_CONTROL(PictureBox, Picture4,
               {.container = "Frame9", .left = 120, .top = 2640, .width = 6450, .height = 3840, .border = false});
  FORM_CONTROL(Frame, Frame12,
               {.container = "Picture4", .width = 6450, .height = 3840, .caption = "Un/installation background"});
  // The background picture takes 4455 by 2580 at the frame's top left. The buttons start at 4740,
  // right of its 4575 edge.
  FORM_CONTROL(Picture, alphaPicture3,
               {.container = "Frame12", .left = 120, .top = 300, .width = 4455, .height = 2580});
  // Two copies of noway.png, each 1500 square. Index 0 lies over alphaPicture3 in Frame12. Index 1
  // lies over the logo in Frame9: 330 to 1830 across and 450 to 1950 down, inside the logo's 240
  // to 1920 and 360 to 2040.
  FORM_CONTROL_ARRAY(Picture, noway,
                     {{.container = "Frame12", .left = 1470, .top = 840, .width = 1500, .height = 1500},
                      {.container = "Frame9", .left = 330, .top = 450, .width = 1500, .height = 1500}});
  // Command1_Click is the handler of this Change button, which sits right of the background
  // picture.
  FORM_CONTROL(CommandButton, Command1,
               {.container = "Frame12", .left = 4740, .top = 300, .width = 1455, .height = 375, .caption = "Change"});
  FORM_CONTROL(Label, Label6,
               {.container = "Frame12",
                .left = 4740,
                .top = 900,
                .width = 1560,
                .height = 450,
                .caption = "Create your own (psd file):",
                .wordWrap = true});
  // Command36 and Command37, captioned 1 and 2, share one row at 1440 down, 600 apart.
  FORM_CONTROL(CommandButton, Command36,
               {.container = "Frame12", .left = 4740, .top = 1440, .width = 495, .height = 345, .caption = "1"});
  FORM_CONTROL(CommandButton, Command37,
               {.container = "Frame12", .left = 5340, .top = 1440, .width = 495, .height = 345, .caption = "2"});

  // Installer: installation options.
  FORM_CONTROL(Frame, Frame3,
               {.container = "Picture2",
                .left = 120,
                .top = 120,
                .width = 7215,
                .height = 3300,
                .caption = "Installation options"});
  // Each shortcut row has three boxes: the kind, with its caption right-aligned, then "checked" at
  // 3600, then "All users" at 4800. The rows sit at 300, 630 and 960 down.
  FORM_CONTROL(CheckBox, Check3,
               {.container = "Frame3",
                .left = 120,
                .top = 300,
                .width = 3360,
                .height = 255,
                .caption = "Start menu shortcut:",
                .alignment = forms::Alignment::Right,
                .value = 1});
  FORM_CONTROL(CheckBox, Check29,
               {.container = "Frame3",
                .left = 3600,
                .top = 300,
                .width = 1080,
                .height = 255,
                .caption = "checked",
                .value = 1});
  // The three shortcut rows' "All users" boxes start disabled. Of them, only Check8 (Desktop)
  // starts ticked.
  FORM_CONTROL(CheckBox, Check7,
               {.container = "Frame3",
                .left = 4800,
                .top = 300,
                .width = 1200,
                .height = 255,
                .caption = "All users",
                .enabled = false});
  FORM_CONTROL(CheckBox, Check2,
               {.container = "Frame3",
                .left = 120,
                .top = 630,
                .width = 3360,
                .height = 255,
                .caption = "Desktop shortcut:",
                .alignment = forms::Alignment::Right,
                .value = 1});
  FORM_CONTROL(CheckBox, Check28,
               {.container = "Frame3", .left = 3600, .top = 630, .width = 1080, .height = 255, .caption = "checked"});
  FORM_CONTROL(CheckBox, Check8,
               {.container = "Frame3",
                .left = 4800,
                .top = 630,
                .width = 1200,
                .height = 255,
                .caption = "All users",
                .enabled = false,
                .value = 1});
  // Starts 60 further left than the rows above but is 60 wider. All three right-aligned captions
  // therefore end at 3480.
  FORM_CONTROL(CheckBox, Check9,
               {.container = "Frame3",
                .left = 60,
                .top = 960,
                .width = 3420,
                .height = 255,
                .caption = "QuickLaunch/Pin to taskbar shortcut:",
                .alignment = forms::Alignment::Right,
                .value = 1});
  FORM_CONTROL(CheckBox, Check10,
               {.container = "Frame3", .left = 3600, .top = 960, .width = 1080, .height = 255, .caption = "checked"});
  FORM_CONTROL(CheckBox, Check34,
               {.container = "Frame3",
                .left = 4800,
                .top = 960,
                .width = 1200,
                .height = 255,
                .caption = "All users",
                .enabled = false});
  // The start-up row's three boxes all start enabled and unticked, unlike the shortcut rows.
  FORM_CONTROL(CheckBox, Check4,
               {.container = "Frame3",
                .left = 120,
                .top = 1380,
                .width = 3360,
                .height = 255,
                .caption = "Run application at startup",
                .alignment = forms::Alignment::Right});
  FORM_CONTROL(CheckBox, Check5,
               {.container = "Frame3", .left = 3600, .top = 1380, .width = 1080, .height = 255, .caption = "Checked"});
  FORM_CONTROL(
      CheckBox, Check30,
      {.container = "Frame3", .left = 4800, .top = 1380, .width = 1200, .height = 255, .caption = "All users"});
  // Required Option and its Arguments box sit on their own row at 1680 to 1710 down, below the
  // start-up row.
  FORM_CONTROL(
      CheckBox, Check33,
      {.container = "Frame3", .left = 3600, .top = 1710, .width = 1800, .height = 255, .caption = "Required Option"});
  // The grey caption is placeholder text. This box and the other placeholder boxes have GotFocus
  // and LostFocus handlers declared below.
  FORM_CONTROL(TextBox, Text26,
               {.container = "Frame3",
                .left = 5520,
                .top = 1680,
                .width = 1560,
                .height = 285,
                .caption = "Arguments",
                .font = mainfrm_design::kPlaceholder,
                .foreColor = mainfrm_design::kGrey});
  // Text31 and Text7 share one row, each 3420 wide, at 120 and 3660.
  FORM_CONTROL(TextBox, Text31,
               {.container = "Frame3",
                .left = 120,
                .top = 2130,
                .width = 3420,
                .height = 285,
                .caption = "Shortcuts arguments",
                .font = mainfrm_design::kPlaceholder,
                .foreColor = mainfrm_design::kGrey});
  FORM_CONTROL(TextBox, Text7,
               {.container = "Frame3",
                .left = 3660,
                .top = 2130,
                .width = 3420,
                .height = 285,
                .caption = "Shortcuts tooltip",
                .font = mainfrm_design::kPlaceholder,
                .foreColor = mainfrm_design::kGrey});
  // Command35_Click is bound in the constructor with the window's other handlers.
  FORM_CONTROL(
      CommandButton, Command35,
      {.container = "Frame3", .left = 120, .top = 2580, .width = 2400, .height = 555, .caption = "Manage packages"});

  // Installer: update behaviour, misc definitions, path definitions.
  FORM_CONTROL(Frame, Frame17,
               {.container = "Picture2",
                .left = 120,
                .top = 3540,
                .width = 4020,
                .height = 1500,
                .caption = "When update found"});
  // The standard install option starts selected. Option4_Click and Option5_Click are the two
  // options' handlers.
  FORM_CONTROL(OptionButton, Option4,
               {.container = "Frame17",
                .left = 120,
                .top = 330,
                .width = 1620,
                .height = 255,
                .caption = "Standard install",
                .value = 1});
  FORM_CONTROL(
      OptionButton, Option5,
      {.container = "Frame17", .left = 120, .top = 660, .width = 1620, .height = 255, .caption = "Instant install"});
  FORM_CONTROL(
      CheckBox, Check36,
      {.container = "Frame17", .left = 1740, .top = 330, .width = 2220, .height = 255, .caption = "Ignore license"});
  // Starts disabled yet ticked. Check37 below it starts disabled and unticked.
  FORM_CONTROL(CheckBox, Check38,
               {.container = "Frame17",
                .left = 1740,
                .top = 660,
                .width = 2220,
                .height = 255,
                .caption = "Run app when finished",
                .enabled = false,
                .value = 1});
  FORM_CONTROL(CheckBox, Check37,
               {.container = "Frame17",
                .left = 1740,
                .top = 990,
                .width = 2220,
                .height = 255,
                .caption = "Silent update",
                .enabled = false});
  FORM_CONTROL(Frame, Frame7,
               {.container = "Picture2",
                .left = 4260,
                .top = 3540,
                .width = 3075,
                .height = 1500,
                .caption = "Misc definitions"});
  // The three visible boxes stack at 330, 660 and 990 down. Check6 and Check19 start ticked.
  FORM_CONTROL(CheckBox, Check6,
               {.container = "Frame7",
                .left = 120,
                .top = 330,
                .width = 2400,
                .height = 255,
                .caption = "Use roll effect",
                .value = 1});
  FORM_CONTROL(
      CheckBox, Check21,
      {.container = "Frame7", .left = 120, .top = 660, .width = 2400, .height = 255, .caption = "Set instant install"});
  FORM_CONTROL(CheckBox, Check19,
               {.container = "Frame7",
                .left = 120,
                .top = 990,
                .width = 2400,
                .height = 255,
                .caption = "App icon on root folder",
                .value = 1});
  // Check35, Check39 and Check41 form a hidden second column at 1980. That overlaps the visible
  // boxes' 120 to 2520 span, and Check41 is also disabled.
  FORM_CONTROL(CheckBox, Check35,
               {.container = "Frame7",
                .left = 1980,
                .top = 330,
                .width = 1140,
                .height = 255,
                .caption = "Show edition name",
                .visible = false});
  FORM_CONTROL(CheckBox, Check39,
               {.container = "Frame7",
                .left = 1980,
                .top = 660,
                .width = 1140,
                .height = 255,
                .caption = "Just-run mode",
                .visible = false});
  FORM_CONTROL(CheckBox, Check41,
               {.container = "Frame7",
                .left = 1980,
                .top = 990,
                .width = 1140,
                .height = 255,
                .caption = "Create restore point",
                .visible = false,
                .enabled = false});
  FORM_CONTROL(Frame, Frame10,
               {.container = "Picture2",
                .left = 120,
                .top = 5160,
                .width = 7215,
                .height = 1560,
                .caption = "Path definitions"});
  // Its click shows Picture3, the Uninstaller page, even though the label sits on the Installer
  // page.
  FORM_CONTROL(Label, Label23,
               {.container = "Frame10",
                .left = 240,
                .top = 360,
                .width = 2100,
                .height = 255,
                .caption = "Default install location:"});
  // Starts with "<>" as its text, the same as the first entry Form_Load adds. Both Combo5_Change
  // and Combo5_Click are handled.
  FORM_CONTROL(ComboBox, Combo5,
               {.container = "Frame10", .left = 2400, .top = 300, .width = 4680, .height = 315, .caption = "<>"});
  // Check27 and Check20 share the row at 720 down. Check20_Click is the author-folder box's
  // handler.
  FORM_CONTROL(CheckBox, Check27,
               {.container = "Frame10",
                .left = 240,
                .top = 720,
                .width = 3960,
                .height = 255,
                .caption = "Don't allow user to change the default path"});
  FORM_CONTROL(CheckBox, Check20,
               {.container = "Frame10",
                .left = 4200,
                .top = 720,
                .width = 2880,
                .height = 255,
                .caption = "Create author folder on install"});
  FORM_CONTROL(
      Label, Label25,
      {.container = "Frame10", .left = 240, .top = 1110, .width = 1020, .height = 255, .caption = "Install Path:"});
  // The install path preview. "x:\\" is only its design text until the window sets it.
  FORM_CONTROL(Label, Label26,
               {.container = "Frame10", .left = 1260, .top = 1110, .width = 5820, .height = 255, .caption = "x:\\"});

  // Installer: dependencies, fonts, and the installer's two texts.
  FORM_CONTROL(
      Frame, Frame13,
      {.container = "Picture2", .left = 7440, .top = 120, .width = 3300, .height = 1980, .caption = "Dependencies"});
  // A list with tick boxes. On Windows XP, Form_Load makes it 1395 tall, so it reaches 1695, past
  // Text30's top at 1560.
  FORM_CONTROL(ListBox, List1,
               {.container = "Frame13", .left = 120, .top = 300, .width = 2460, .height = 1155, .checkStyle = true});
  FORM_CONTROL(CommandButton, Command5,
               {.container = "Frame13", .left = 2700, .top = 300, .width = 495, .height = 345, .caption = "+"});
  // Starts disabled. List1_Click is the list's handler.
  FORM_CONTROL(CommandButton, Command4,
               {.container = "Frame13",
                .left = 2700,
                .top = 720,
                .width = 495,
                .height = 345,
                .caption = "-",
                .enabled = false});
  // Text30 and its ok button, Command46, start hidden below the list. Command5_Click,
  // Text30_KeyDown and Command46_Click are their handlers.
  FORM_CONTROL(TextBox, Text30,
               {.container = "Frame13", .left = 120, .top = 1560, .width = 2460, .height = 285, .visible = false});
  FORM_CONTROL(CommandButton, Command46,
               {.container = "Frame13",
                .left = 2700,
                .top = 1530,
                .width = 495,
                .height = 345,
                .caption = "ok",
                .visible = false});
  FORM_CONTROL(Frame, Frame15,
               {.container = "Picture2", .left = 10860, .top = 120, .width = 3270, .height = 1980, .caption = "Fonts"});
  // On Windows XP, Form_Load makes it 1350 tall instead of 1200.
  FORM_CONTROL(ListBox, List2, {.container = "Frame15", .left = 120, .top = 300, .width = 2400, .height = 1200});
  // The R button's handler, Command32_Click, is public so that other modules can call it.
  FORM_CONTROL(CommandButton, Command32,
               {.container = "Frame15", .left = 2640, .top = 300, .width = 540, .height = 345, .caption = "R"});
  FORM_CONTROL(CommandButton, Command30,
               {.container = "Frame15", .left = 2640, .top = 720, .width = 540, .height = 345, .caption = "Folder"});
  // Label31 and Label30 start disabled. Each is followed by a 420-square picture at 8940,
  // firststep.png and laststep.png.
  FORM_CONTROL(Label, Label31,
               {.container = "Picture2",
                .left = 7440,
                .top = 2220,
                .width = 1500,
                .height = 345,
                .caption = "First step",
                .enabled = false,
                .font = mainfrm_design::kSegoe12Bold});
  FORM_CONTROL(Picture, alphaPicture4,
               {.container = "Picture2", .left = 8940, .top = 2190, .width = 420, .height = 420});
  // The 500 in the caption matches Text11's maxLength. No property shown here limits the number of
  // returns.
  FORM_CONTROL(Label, Label8,
               {.container = "Picture2",
                .left = 7440,
                .top = 2640,
                .width = 6690,
                .height = 255,
                .caption = "Start description (2 returns max) 500/500 chars:"});
  FORM_CONTROL(TextBox, Text11,
               {.container = "Picture2",
                .left = 7440,
                .top = 2910,
                .width = 6690,
                .height = 1560,
                .multiLine = true,
                .scrollBars = forms::ScrollBars::Vertical,
                .maxLength = 500});
  FORM_CONTROL(Label, Label30,
               {.container = "Picture2",
                .left = 7440,
                .top = 4560,
                .width = 1500,
                .height = 345,
                .caption = "Last step",
                .enabled = false,
                .font = mainfrm_design::kSegoe12Bold});
  FORM_CONTROL(Picture, alphaPicture5,
               {.container = "Picture2", .left = 8940, .top = 4530, .width = 420, .height = 420});
  // The 420 in the caption matches Text12's maxLength.
  FORM_CONTROL(Label, Label18,
               {.container = "Picture2",
                .left = 7440,
                .top = 4980,
                .width = 6690,
                .height = 255,
                .caption = "Tips during installation (5 returns max) 420/420 chars:"});
  FORM_CONTROL(TextBox, Text12,
               {.container = "Picture2",
                .left = 7440,
                .top = 5250,
                .width = 6690,
                .height = 1470,
                .multiLine = true,
                .scrollBars = forms::ScrollBars::Vertical,
                .maxLength = 420});

  // Uninstaller: strings, any-file, texts.
  FORM_CONTROL(CheckBox, Check22,
               {.container = "Picture3",
                .left = 240,
                .top = 180,
                .width = 4200,
                .height = 300,
                .caption = "Don't create the uninstaller",
                .font = mainfrm_design::kSegoeBold});
  // Starts 600 down, below Check22 (180 to 480).
  FORM_CONTROL(Frame, Frame5,
               {.container = "Picture3",
                .left = 120,
                .top = 600,
                .width = 7215,
                .height = 1500,
                .caption = "Uninstallation Strings"});
  // Each link row pairs a disabled tick box at 120 with a grey placeholder box at 420. The rows
  // sit at 300, 690 and 1080 down.
  FORM_CONTROL(CheckBox, Check15,
               {.container = "Frame5", .left = 120, .top = 330, .width = 255, .height = 255, .enabled = false});
  FORM_CONTROL(TextBox, Text14,
               {.container = "Frame5",
                .left = 420,
                .top = 300,
                .width = 4200,
                .height = 285,
                .caption = "Support link",
                .font = mainfrm_design::kPlaceholder,
                .foreColor = mainfrm_design::kGrey});
  FORM_CONTROL(CheckBox, Check31,
               {.container = "Frame5", .left = 120, .top = 720, .width = 255, .height = 255, .enabled = false});
  FORM_CONTROL(TextBox, Text28,
               {.container = "Frame5",
                .left = 420,
                .top = 690,
                .width = 4200,
                .height = 285,
                .caption = "Help link",
                .font = mainfrm_design::kPlaceholder,
                .foreColor = mainfrm_design::kGrey});
  FORM_CONTROL(CheckBox, Check32,
               {.container = "Frame5", .left = 120, .top = 1110, .width = 255, .height = 255, .enabled = false});
  FORM_CONTROL(TextBox, Text29,
               {.container = "Frame5",
                .left = 420,
                .top = 1080,
                .width = 4200,
                .height = 285,
                .caption = "Update info link",
                .font = mainfrm_design::kPlaceholder,
                .foreColor = mainfrm_design::kGrey});
  // Check13 and Check12 start hidden and disabled, yet ticked.
  FORM_CONTROL(CheckBox, Check13,
               {.container = "Frame5",
                .left = 4800,
                .top = 330,
                .width = 1500,
                .height = 255,
                .caption = "No Repair",
                .visible = false,
                .enabled = false,
                .value = 1});
  FORM_CONTROL(CheckBox, Check12,
               {.container = "Frame5",
                .left = 4800,
                .top = 720,
                .width = 1500,
                .height = 255,
                .caption = "No Modify",
                .visible = false,
                .enabled = false,
                .value = 1});
  FORM_CONTROL(
      Frame, Frame14,
      {.container = "Picture3", .left = 120, .top = 2220, .width = 7215, .height = 900, .caption = "Any-file"});
  FORM_CONTROL(
      Label, Label12,
      {.container = "Frame14", .left = 240, .top = 390, .width = 1320, .height = 255, .caption = "Any-file name:"});
  // Locked against typing. Command14 (Add) and Command38 (-, which starts disabled) are its
  // buttons.
  FORM_CONTROL(TextBox, Text27,
               {.container = "Frame14", .left = 1560, .top = 360, .width = 3840, .height = 285, .locked = true});
  FORM_CONTROL(CommandButton, Command14,
               {.container = "Frame14", .left = 5520, .top = 330, .width = 900, .height = 345, .caption = "Add"});
  FORM_CONTROL(CommandButton, Command38,
               {.container = "Frame14",
                .left = 6540,
                .top = 330,
                .width = 495,
                .height = 345,
                .caption = "-",
                .enabled = false});
  FORM_CONTROL(
      Frame, Frame6,
      {.container = "Picture3", .left = 120, .top = 3240, .width = 7215, .height = 3480, .caption = "Uninstall tips"});
  FORM_CONTROL(
      Label, Label13,
      {.container = "Frame6", .left = 240, .top = 300, .width = 2400, .height = 255, .caption = "Intro screen"});
  // The starting text ends in a line break, so typed text begins on the next line. Text18 below
  // does the same.
  FORM_CONTROL(TextBox, Text17,
               {.container = "Frame6",
                .left = 120,
                .top = 570,
                .width = 6975,
                .height = 1200,
                .caption = "Click uninstall to proceed. This process is unreversible!\r\n",
                .multiLine = true,
                .scrollBars = forms::ScrollBars::Vertical});
  FORM_CONTROL(
      Label, Label14,
      {.container = "Frame6", .left = 240, .top = 1860, .width = 2400, .height = 255, .caption = "End screen"});
  FORM_CONTROL(TextBox, Text18,
               {.container = "Frame6",
                .left = 120,
                .top = 2130,
                .width = 6975,
                .height = 1200,
                .caption = "Thanks for using appnamehere.\r\n",
                .multiLine = true,
                .scrollBars = forms::ScrollBars::Vertical});

  // Uninstaller: settings paths to remove and the uninstall-settings option.
  FORM_CONTROL(Frame, Frame1,
               {.container = "Picture3",
                .left = 7440,
                .top = 120,
                .width = 6690,
                .height = 6600,
                .caption = "Application Settings Paths and others"});
  FORM_CONTROL(Label, Label15,
               {.container = "Frame1",
                .left = 240,
                .top = 330,
                .width = 3000,
                .height = 255,
                .caption = "Registry options key path:"});
  // A drop-down list holding HKLM and HKCU. Form_Load selects index 1, and Combo2_Click is bound
  // in the constructor.
  FORM_CONTROL(ComboBox, Combo2,
               {.container = "Frame1",
                .left = 120,
                .top = 600,
                .width = 900,
                .height = 315,
                .comboStyle = forms::ComboStyle::DropDownList});
  // Starts as "\\Software\\". Its row continues with four buttons at 4860, 5310, 5760 and 6210,
  // each 420 wide with a 30 gap.
  FORM_CONTROL(
      TextBox, Text3,
      {.container = "Frame1", .left = 1080, .top = 600, .width = 3660, .height = 315, .caption = "\\Software\\"});
  FORM_CONTROL(CommandButton, Command2,
               {.container = "Frame1", .left = 4860, .top = 585, .width = 420, .height = 345, .caption = "+"});
  // Only the + button of this row starts enabled. The remove and move buttons start disabled, and
  // the List4 row does the same.
  FORM_CONTROL(
      CommandButton, Command3,
      {.container = "Frame1", .left = 5310, .top = 585, .width = 420, .height = 345, .caption = "-", .enabled = false});
  FORM_CONTROL(CommandButton, Command42,
               {.container = "Frame1",
                .left = 5760,
                .top = 585,
                .width = 420,
                .height = 345,
                .caption = "\\/",
                .enabled = false});
  FORM_CONTROL(CommandButton, Command43,
               {.container = "Frame1",
                .left = 6210,
                .top = 585,
                .width = 420,
                .height = 345,
                .caption = "/\\",
                .enabled = false});
  // The small font fits more entries in 1110. On Windows XP it becomes 1590 tall and reaches 2610,
  // past Label16 at 2310 and Combo3 at 2580.
  FORM_CONTROL(ListBox, List3,
               {.container = "Frame1",
                .left = 120,
                .top = 1020,
                .width = 6510,
                .height = 1110,
                .font = mainfrm_design::kSegoeSmall});
  FORM_CONTROL(Label, Label16,
               {.container = "Frame1",
                .left = 240,
                .top = 2310,
                .width = 3000,
                .height = 255,
                .caption = "AppData settings path:"});
  FORM_CONTROL(ComboBox, Combo3,
               {.container = "Frame1",
                .left = 120,
                .top = 2580,
                .width = 1380,
                .height = 315,
                .comboStyle = forms::ComboStyle::DropDownList});
  FORM_CONTROL(TextBox, Text4, {.container = "Frame1", .left = 1560, .top = 2580, .width = 3180, .height = 315});
  // Same four-button layout as the registry row, at 2565 down.
  FORM_CONTROL(CommandButton, Command18,
               {.container = "Frame1", .left = 4860, .top = 2565, .width = 420, .height = 345, .caption = "+"});
  FORM_CONTROL(CommandButton, Command19,
               {.container = "Frame1",
                .left = 5310,
                .top = 2565,
                .width = 420,
                .height = 345,
                .caption = "-",
                .enabled = false});
  FORM_CONTROL(CommandButton, Command47,
               {.container = "Frame1",
                .left = 5760,
                .top = 2565,
                .width = 420,
                .height = 345,
                .caption = "\\/",
                .enabled = false});
  FORM_CONTROL(CommandButton, Command48,
               {.container = "Frame1",
                .left = 6210,
                .top = 2565,
                .width = 420,
                .height = 345,
                .caption = "/\\",
                .enabled = false});
  // On Windows XP it becomes 1590 tall and reaches 4590, past Label19 at 4320.
  FORM_CONTROL(ListBox, List4,
               {.container = "Frame1",
                .left = 120,
                .top = 3000,
                .width = 6510,
                .height = 1110,
                .font = mainfrm_design::kSegoeSmall});
  FORM_CONTROL(Label, Label19,
               {.container = "Frame1",
                .left = 240,
                .top = 4320,
                .width = 2400,
                .height = 255,
                .caption = "Checked by default:"});
  // Option1 and Option2 start disabled, with None selected. re_uninoptions offers these choices by
  // what List3 and List4 hold.
  FORM_CONTROL(OptionButton, Option1,
               {.container = "Frame1",
                .left = 240,
                .top = 4620,
                .width = 3240,
                .height = 255,
                .caption = "delete all settings files",
                .enabled = false});
  FORM_CONTROL(OptionButton, Option2,
               {.container = "Frame1",
                .left = 240,
                .top = 4950,
                .width = 3240,
                .height = 255,
                .caption = "delete registry settings only",
                .enabled = false});
  FORM_CONTROL(
      OptionButton, Option3,
      {.container = "Frame1", .left = 240, .top = 5280, .width = 3240, .height = 255, .caption = "None", .value = 1});
  // Starts ticked and sits on the None option's row at 5280.
  FORM_CONTROL(CheckBox, Check24,
               {.container = "Frame1",
                .left = 3720,
                .top = 5280,
                .width = 2400,
                .height = 255,
                .caption = "Clean it all!",
                .value = 1});

  // ---- Bottom bar ----
  FORM_CONTROL(Label, tips,
               {.left = 240,
                .top = 8115,
                .width = 10695,
                .height = 885,
                .caption = "Tips go here!",
                .font = mainfrm_design::kSegoe9,
                .wordWrap = true});
  FORM_CONTROL(Label, Label27, {.left = 10980, .top = 8460, .width = 720, .height = 255, .caption = "version "});
  // Starts as "1.0". The version box and the size box share the row at 8430.
  FORM_CONTROL(TextBox, Text16,
               {.left = 11700,
                .top = 8430,
                .width = 780,
                .height = 285,
                .caption = "1.0",
                .alignment = forms::Alignment::Center});
  FORM_CONTROL(Label, Label10, {.left = 12600, .top = 8460, .width = 420, .height = 255, .caption = "size "});
  // Starts as "0" on a white background, followed by Label22's "B".
  FORM_CONTROL(TextBox, Text20,
               {.left = 13020,
                .top = 8430,
                .width = 900,
                .height = 285,
                .caption = "0",
                .backColor = 0xFFFFFF,
                .alignment = forms::Alignment::Center});
  // It ends at 14160, inside the 14250-wide form. Its click shows Picture2, the Installer page.
  FORM_CONTROL(Label, Label22, {.left = 13980, .top = 8460, .width = 180, .height = 255, .caption = "B"});

  // ---- Never visible to the author ----
  FORM_CONTROL(TextBox, Text2,
               {.left = 120, .top = 120, .width = 1200, .height = 285, .visible = false, .locked = true});
  // Hidden, like the rest of this group, and stacked at 120, 120. It starts as "No editions".
  FORM_CONTROL(TextBox, Text33,
               {.left = 120, .top = 120, .width = 1200, .height = 285, .caption = "No editions", .visible = false});
  FORM_CONTROL(TextBox, Text13, {.left = 120, .top = 120, .width = 1200, .height = 285, .visible = false});
  FORM_CONTROL(TextBox, Text15, {.left = 120, .top = 120, .width = 1200, .height = 285, .visible = false});
  // Form_Load copies its picture to the form only on Windows XP.
  FORM_CONTROL(forms::Image, Image1,
               {.width = 14250, .height = 9000, .visible = false, .picture = values_.picture("mainbackxp.jpg")});
  FORM_CONTROL(forms::Timer, Timer2, {.enabled = false});
  // Frame11 starts at 9360, below the form's 9000 height, so it and its two lists and buttons lie
  // outside the window.
  FORM_CONTROL(Frame, Frame11,
               {.left = 120, .top = 9360, .width = 7200, .height = 2400, .caption = "files and folders"});
  FORM_CONTROL(ListBox, List6, {.container = "Frame11", .left = 120, .top = 300, .width = 3360, .height = 1500});
  FORM_CONTROL(ListBox, List7, {.container = "Frame11", .left = 3600, .top = 300, .width = 3360, .height = 1500});
  // Command33 and Command34 are public and are named by executables_refresher's comment as refresh
  // buttons.
  FORM_CONTROL(
      CommandButton, Command33,
      {.container = "Frame11", .left = 120, .top = 1920, .width = 1800, .height = 345, .caption = "Refresh files"});
  FORM_CONTROL(
      CommandButton, Command34,
      {.container = "Frame11", .left = 3600, .top = 1920, .width = 1800, .height = 345, .caption = "Refresh folders"});

 private:
  // links_ and files_ are references held from the constructor and are never reseated.
  MainWindowLinks& links_;
  core::FileSystem& files_;
  // Declared after aboutWindow, so it is built after that window.
  ShellOpener shellOpen_;
  bool backToStartScreen_ = false;  // the "Start Menu" link closes the window

  void bindListHandlers();
  // Both take the list to change. removeRemovalEntry also takes the remove button of that list's
  // row.
  void addRemovalEntry(ListBox& list, const std::string& entry);
  void removeRemovalEntry(ListBox& list, CommandButton& remove);
  void showBuiltInPictures();
  void showPage(PictureBox& page);
  void showPageImage(int page);
  // The save step of closing and of the simulation; false when the author
  // answered No.
  bool saveStep(const std::string& content, bool sharedDialog);

  void Form_Load();
  void Form_QueryUnload(int& Cancel, int UnloadMode);
  void Form_MouseDown(int Button, int Shift, float X, float Y);
  void controlTips_MouseDown(int Button, int Shift, float X, float Y);
  void TabStrip1_Click();
  void TabStrip1_MouseDown(int Button, int Shift, float X, float Y);
  void TabStrip1_MouseUp(int Button, int Shift, float X, float Y);
  void Label21_Click();
  void Label24_Click();
  void Label34_Click();
  void Label22_Click();
  void Label23_Click();
  void filesfolder_Click(int Index);
  void logo2_Click(int Index);
  void pre_Click(int Index);
  void packageit_Click(int Index);
  void Timer3_Timer();
  void Command35_Click();
  void Combo2_Click();
  void Combo3_Click();
  void Label21_MouseMove(int Button, int Shift, float X, float Y);
  void Label24_MouseMove(int Button, int Shift, float X, float Y);
  void Label34_MouseMove(int Button, int Shift, float X, float Y);
  // Bound in the constructor, whereas the other saver mouse handlers are bound by bindHoverHelp.
  void saver_MouseDown(int Button, int Shift, float X, float Y);

  // Hover help and the toolbar's hover effects (mainfrm_hover_help.cpp).
  void bindHoverHelp();
  // Helpers shared by the five toolbar pictures' enter, exit and move handlers below.
  void enterToolbarButton(Picture& picture, const ToolbarHelp& help);
  void leaveToolbarButton(Picture& picture);
  void moveOverToolbarButton(const ToolbarHelp& help);
  void tips_MouseMove(int Button, int Shift, float X, float Y);
  void List3_MouseMove(int Button, int Shift, float X, float Y);
  void saver_MouseEnter();
  void saver_MouseExit();
  void saver_MouseMove(int Button, int Shift, float X, float Y);
  void filesfolder_MouseEnter();
  void filesfolder_MouseExit();
  void filesfolder_MouseMove(int Button, int Shift, float X, float Y);
  void logo2_MouseEnter();
  void logo2_MouseExit();
  void logo2_MouseMove(int Button, int Shift, float X, float Y);
  void pre_MouseEnter();
  void pre_MouseExit();
  void pre_MouseMove(int Button, int Shift, float X, float Y);
  void packageit_MouseEnter();
  void packageit_MouseExit();
  void packageit_MouseMove(int Button, int Shift, float X, float Y);

  // Identity and install location (mainfrm_identity.cpp; the name fields in
  // mainfrm_page_general.cpp).
  void bindIdentityHandlers();
  void Text1_Change();
  void Text9_Change();
  void Text6_Change();
  void Check20_Click();
  void Combo5_Change();
  void Combo5_Click();
  void Text21_Change();
  void Text21_GotFocus();
  void Command45_Click();

  // Shortcut, start-up and update options (mainfrm_install_options.cpp).
  void bindOptionHandlers();
  // Binds the boxes of one option described by an InstallerOptionDescriptor over
  // core::ProjectSettings.
  void bindOptionBoxes(const core::InstallerOptionDescriptor<core::ProjectSettings>& option);
  void Check23_Click();
  void Option4_Click();
  void Option5_Click();
  void Text7_GotFocus();
  void Text7_LostFocus();
  void Text31_GotFocus();
  void Text31_LostFocus();
  void Text26_GotFocus();
  void Text26_LostFocus();
  void Text14_GotFocus();
  void Text14_LostFocus();
  void Text28_GotFocus();
  void Text28_LostFocus();
  void Text29_GotFocus();
  void Text29_LostFocus();

  // Installer and uninstaller texts, resumed license (mainfrm_texts.cpp).
  void bindTextHandlers();
  void Text11_Change();
  void Text12_Change();
  void Check1_Click();
  void Text19_GotFocus();
  void Text19_LostFocus();
  void Text5_Change();

  // Lists (mainfrm_lists.cpp) and pictures (mainfrm_pictures.cpp).
  void Command5_Click();
  void Command46_Click();
  // KeyCode is taken by reference, so the handler can change it.
  void Text30_KeyDown(int& KeyCode, int Shift);
  void Command4_Click();
  void List1_Click();
  void Command30_Click();
  void Check22_Click();
  void Command2_Click();
  void Command3_Click();
  void Command43_Click();
  void Command42_Click();
  void List3_Click();
  void Command18_Click();
  void Command19_Click();
  void Command48_Click();
  void Command47_Click();
  void List4_Click();
  void Command14_Click();
  void Command38_Click();
  void Command15_Click();
  // logo_Click, noway_MouseMove and noway_MouseExit take a control index. noway has two entries, 0
  // and 1.
  void logo_Click(int Index);
  void Command40_Click();
  void noway_MouseMove(int Index, int Button, int Shift, float X, float Y);
  void noway_MouseExit(int Index);
  void Command1_Click();
  void alphaPicture3_Click(int Index);
  void Command36_Click();
  void Command37_Click();
};

}  // namespace frontend
