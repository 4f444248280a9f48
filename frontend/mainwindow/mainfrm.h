// The front end's main window: the editor of one installer project. Its controls
// hold the open project; the settings table (settings_controls.h) maps them to
// the project files. Handlers live in files split by subject and page.
#pragma once

#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/mainwindow/about.h"
#include "frontend/mainwindow/optionsfrm.h"
#include "imaging/control/alpha_picture.h"

namespace frontend {

namespace mainfrm_design {
inline const forms::Font kSegoe{"Segoe UI", 8.25};
inline const forms::Font kSegoe9{"Segoe UI", 9};
inline const forms::Font kSegoe9Bold{"Segoe UI", 9, true};
inline const forms::Font kSegoe12{"Segoe UI", 12};
inline const forms::Font kSegoeBold{"Segoe UI", 8.25, true};
inline const forms::Font kSegoe12Bold{"Segoe UI", 12, true};
inline const forms::Font kSegoeSmall{"Segoe UI", 6.75};
inline const forms::Font kPlaceholder{"Segoe UI", 8.25, false, true};
inline constexpr forms::Color kGrey = 0x808080;
}  // namespace mainfrm_design

class mainfrm : public forms::Form {
 public:
  template <class T>
  using Ctl = forms::Ctl<T>;
  template <class T>
  using CtlArray = forms::CtlArray<T>;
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

  mainfrm();

  // ---- Public operations other windows and modules call ----
  // The toolbar's save: runs project_saver once; the argument is not used.
  void saver_Click(int Index);
  // Install path preview and the texts derived from the application's name.
  void appname_updater();
  // The windows the links open, owned by this window.
  optionsfrm optionsWindow;
  about aboutWindow;

  // ---- Top bar ----
  Ctl<Picture> shade{this, "shade", {.left = 4380, .top = 150, .width = 5400, .height = 960}};
  Ctl<Picture> saver{this, "saver", {.left = 240, .top = 180, .width = 900, .height = 900}};
  Ctl<Picture> filesfolder{this, "filesfolder", {.left = 1260, .top = 180, .width = 900, .height = 900}};
  Ctl<Picture> logo2{this, "logo2", {.left = 1530, .top = 450, .width = 540, .height = 540}};
  Ctl<forms::Line> Line1{this, "Line1", {.foreColor = 0xC0C0C0, .x1 = 2280, .y1 = 270, .x2 = 2280, .y2 = 990}};
  Ctl<Picture> pre{this, "pre", {.left = 2400, .top = 180, .width = 900, .height = 900}};
  Ctl<Picture> packageit{this, "packageit", {.left = 3420, .top = 180, .width = 900, .height = 900}};
  Ctl<Label> controlTips{
      this, "controlTips", {.left = 4560, .top = 420, .width = 5040, .height = 450, .font = mainfrm_design::kSegoe12}};
  Ctl<Label> Label34{this,
                     "Label34",
                     {.left = 10260,
                      .top = 120,
                      .width = 900,
                      .height = 270,
                      .caption = "About",
                      .font = mainfrm_design::kSegoe9,
                      .foreColor = mainfrm_design::kGrey,
                      .alignment = forms::Alignment::Center}};
  Ctl<Label> Label24{this,
                     "Label24",
                     {.left = 11220,
                      .top = 120,
                      .width = 900,
                      .height = 270,
                      .caption = "Options",
                      .font = mainfrm_design::kSegoe9,
                      .foreColor = mainfrm_design::kGrey,
                      .alignment = forms::Alignment::Center}};
  Ctl<Label> Label21{this,
                     "Label21",
                     {.left = 12180,
                      .top = 120,
                      .width = 1200,
                      .height = 270,
                      .caption = "Start Menu",
                      .font = mainfrm_design::kSegoe9Bold,
                      .foreColor = mainfrm_design::kGrey,
                      .alignment = forms::Alignment::Center}};
  Ctl<forms::TabStrip> TabStrip1{
      this,
      "TabStrip1",
      {.left = 9780, .top = 900, .width = 3480, .height = 390, .items = {"General", "Installer", "Uninstaller"}}};
  Ctl<PictureBox> Picture7{this, "Picture7", {.left = 13380, .top = 420, .width = 720, .height = 720, .border = false}};
  CtlArray<Picture> modeimg{this,
                            "modeimg",
                            {{.container = "Picture7", .width = 720, .height = 720},
                             {.container = "Picture7", .width = 720, .height = 720, .visible = false},
                             {.container = "Picture7", .width = 720, .height = 720, .visible = false}}};

  // ---- Pages ----
  Ctl<PictureBox> picture1{this, "picture1", {.top = 1290, .width = 14250, .height = 6825, .border = false}};
  Ctl<PictureBox> Picture2{
      this, "Picture2", {.top = 1290, .width = 14250, .height = 6825, .visible = false, .border = false}};
  Ctl<PictureBox> Picture3{
      this, "Picture3", {.top = 1290, .width = 14250, .height = 6825, .visible = false, .border = false}};

  // General: main information, main executable, package name, Windows version.
  Ctl<Frame> Frame2{
      this,
      "Frame2",
      {.container = "picture1", .left = 120, .top = 120, .width = 7215, .height = 1500, .caption = "Main information"}};
  Ctl<Label> Label1{
      this,
      "Label1",
      {.container = "Frame2", .left = 240, .top = 360, .width = 1800, .height = 255, .caption = "Application name:"}};
  Ctl<TextBox> Text1{
      this, "Text1", {.container = "Frame2", .left = 2160, .top = 330, .width = 4800, .height = 285, .enabled = false}};
  Ctl<Label> Label2{
      this,
      "Label2",
      {.container = "Frame2", .left = 240, .top = 750, .width = 1800, .height = 255, .caption = "Author/Company:"}};
  Ctl<TextBox> Text9{this, "Text9", {.container = "Frame2", .left = 2160, .top = 720, .width = 4800, .height = 285}};
  Ctl<Label> Label4{
      this,
      "Label4",
      {.container = "Frame2", .left = 240, .top = 1140, .width = 1800, .height = 255, .caption = "Website:"}};
  Ctl<TextBox> Text6{this, "Text6", {.container = "Frame2", .left = 2160, .top = 1110, .width = 4800, .height = 285}};
  Ctl<CheckBox> Check23{this,
                        "Check23",
                        {.container = "picture1",
                         .left = 240,
                         .top = 1800,
                         .width = 2280,
                         .height = 285,
                         .caption = "Main executable name:",
                         .value = 1}};
  Ctl<TextBox> Text21{
      this,
      "Text21",
      {.container = "picture1", .left = 2640, .top = 1800, .width = 3600, .height = 285, .caption = ".exe"}};
  Ctl<CommandButton> Command45{
      this,
      "Command45",
      {.container = "picture1", .left = 6360, .top = 1770, .width = 975, .height = 345, .caption = "Select"}};
  Ctl<Label> Label5{this,
                    "Label5",
                    {.container = "picture1",
                     .left = 240,
                     .top = 2250,
                     .width = 2280,
                     .height = 255,
                     .caption = "Final package name:"}};
  Ctl<TextBox> Text8{
      this,
      "Text8",
      {.container = "picture1", .left = 2640, .top = 2220, .width = 3600, .height = 285, .caption = ".exe"}};
  Ctl<Label> Label7{this,
                    "Label7",
                    {.container = "picture1",
                     .left = 240,
                     .top = 2670,
                     .width = 3300,
                     .height = 255,
                     .caption = "Minimum Windows version required:"}};
  Ctl<ComboBox> Combo4{this,
                       "Combo4",
                       {.container = "picture1",
                        .left = 3660,
                        .top = 2640,
                        .width = 2580,
                        .height = 315,
                        .comboStyle = forms::ComboStyle::DropDownList}};

  // General: licenses or notes.
  Ctl<Frame> Frame8{this,
                    "Frame8",
                    {.container = "picture1",
                     .left = 120,
                     .top = 3120,
                     .width = 7215,
                     .height = 3600,
                     .caption = "Licenses or notes"}};
  Ctl<Label> Label17{this,
                     "Label17",
                     {.container = "Frame8",
                      .left = 240,
                      .top = 330,
                      .width = 2400,
                      .height = 255,
                      .caption = "Resumed license titlename:"}};
  Ctl<CheckBox> Check1{this, "Check1", {.container = "Frame8", .left = 2640, .top = 315, .width = 255, .height = 255}};
  Ctl<TextBox> Text22{this,
                      "Text22",
                      {.container = "Frame8",
                       .left = 3000,
                       .top = 300,
                       .width = 2280,
                       .height = 285,
                       .caption = "License",
                       .enabled = false,
                       .maxLength = 20}};
  Ctl<TextBox> Text10{this,
                      "Text10",
                      {.container = "Frame8",
                       .left = 5400,
                       .top = 300,
                       .width = 1200,
                       .height = 285,
                       .caption = "<>",
                       .visible = false,
                       .locked = true}};
  Ctl<Label> Label3{this,
                    "Label3",
                    {.container = "Frame8",
                     .left = 240,
                     .top = 690,
                     .width = 1500,
                     .height = 255,
                     .caption = "Button caption:",
                     .visible = false}};
  Ctl<TextBox> Text23{this,
                      "Text23",
                      {.container = "Frame8",
                       .left = 1800,
                       .top = 660,
                       .width = 1800,
                       .height = 285,
                       .caption = "Read full license",
                       .visible = false,
                       .enabled = false,
                       .maxLength = 18}};
  Ctl<Label> Label11{this,
                     "Label11",
                     {.container = "Frame8",
                      .left = 240,
                      .top = 1050,
                      .width = 1500,
                      .height = 255,
                      .caption = "Full license filename:",
                      .visible = false}};
  Ctl<TextBox> Text5{this,
                     "Text5",
                     {.container = "Frame8",
                      .left = 1800,
                      .top = 1020,
                      .width = 2400,
                      .height = 285,
                      .visible = false,
                      .enabled = false}};
  // The box of the full-license buttons, which this window does not offer.
  Ctl<PictureBox> Picture8{this,
                           "Picture8",
                           {.container = "Frame8",
                            .left = 4320,
                            .top = 660,
                            .width = 2760,
                            .height = 645,
                            .visible = false,
                            .border = false}};
  Ctl<CommandButton> Command8{
      this,
      "Command8",
      {.container = "Picture8", .width = 1200, .height = 315, .caption = "Open file/site", .enabled = false}};
  Ctl<CommandButton> Command16{
      this,
      "Command16",
      {.container = "Picture8", .left = 1260, .width = 960, .height = 315, .caption = "Add file", .enabled = false}};
  Ctl<CommandButton> Command41{
      this,
      "Command41",
      {.container = "Picture8", .left = 2280, .width = 420, .height = 315, .caption = "-", .enabled = false}};
  Ctl<TextBox> Text19{this,
                      "Text19",
                      {.container = "Frame8",
                       .left = 120,
                       .top = 660,
                       .width = 6975,
                       .height = 2820,
                       .enabled = false,
                       .multiLine = true,
                       .scrollBars = forms::ScrollBars::Both}};
  Ctl<forms::Timer> Timer3{this, "Timer3", {.container = "Frame8", .enabled = false, .interval = 50}};

  // General: graphics.
  Ctl<Frame> Frame9{
      this,
      "Frame9",
      {.container = "picture1", .left = 7440, .top = 120, .width = 6690, .height = 6600, .caption = "Graphics"}};
  Ctl<Picture> logo{this, "logo", {.container = "Frame9", .left = 240, .top = 360, .width = 1680, .height = 1680}};
  Ctl<CommandButton> Command15{
      this,
      "Command15",
      {.container = "Frame9", .left = 2040, .top = 600, .width = 1455, .height = 375, .caption = "Add logo"}};
  Ctl<CommandButton> Command40{this,
                               "Command40",
                               {.container = "Frame9",
                                .left = 2040,
                                .top = 1080,
                                .width = 495,
                                .height = 375,
                                .caption = "-",
                                .enabled = false,
                                .font = forms::Font{"Segoe UI", 12}}};
  Ctl<Picture> alphaPicture1{
      this, "alphaPicture1", {.container = "Frame9", .left = 3720, .top = 300, .width = 2760, .height = 1755}};
  Ctl<CommandButton> Command26{this,
                               "Command26",
                               {.container = "Frame9",
                                .left = 3720,
                                .top = 2130,
                                .width = 1455,
                                .height = 345,
                                .caption = "Add preview",
                                .enabled = false}};
  Ctl<CommandButton> Command39{this,
                               "Command39",
                               {.container = "Frame9",
                                .left = 5280,
                                .top = 2130,
                                .width = 495,
                                .height = 345,
                                .caption = "-",
                                .enabled = false}};
  Ctl<PictureBox> Picture4{
      this,
      "Picture4",
      {.container = "Frame9", .left = 120, .top = 2640, .width = 6450, .height = 3840, .border = false}};
  Ctl<Frame> Frame12{this,
                     "Frame12",
                     {.container = "Picture4", .width = 6450, .height = 3840, .caption = "Un/installation background"}};
  Ctl<Picture> alphaPicture3{
      this, "alphaPicture3", {.container = "Frame12", .left = 120, .top = 300, .width = 4455, .height = 2580}};
  CtlArray<Picture> noway{this,
                          "noway",
                          {{.container = "Frame12", .left = 1470, .top = 840, .width = 1500, .height = 1500},
                           {.container = "Frame9", .left = 330, .top = 450, .width = 1500, .height = 1500}}};
  Ctl<CommandButton> Command1{
      this,
      "Command1",
      {.container = "Frame12", .left = 4740, .top = 300, .width = 1455, .height = 375, .caption = "Change"}};
  Ctl<Label> Label6{this,
                    "Label6",
                    {.container = "Frame12",
                     .left = 4740,
                     .top = 900,
                     .width = 1560,
                     .height = 450,
                     .caption = "Create your own (psd file):",
                     .wordWrap = true}};
  Ctl<CommandButton> Command36{
      this,
      "Command36",
      {.container = "Frame12", .left = 4740, .top = 1440, .width = 495, .height = 345, .caption = "1"}};
  Ctl<CommandButton> Command37{
      this,
      "Command37",
      {.container = "Frame12", .left = 5340, .top = 1440, .width = 495, .height = 345, .caption = "2"}};

  // Installer: installation options.
  Ctl<Frame> Frame3{this,
                    "Frame3",
                    {.container = "Picture2",
                     .left = 120,
                     .top = 120,
                     .width = 7215,
                     .height = 3300,
                     .caption = "Installation options"}};
  Ctl<CheckBox> Check3{this,
                       "Check3",
                       {.container = "Frame3",
                        .left = 120,
                        .top = 300,
                        .width = 3360,
                        .height = 255,
                        .caption = "Start menu shortcut:",
                        .alignment = forms::Alignment::Right,
                        .value = 1}};
  Ctl<CheckBox> Check29{this,
                        "Check29",
                        {.container = "Frame3",
                         .left = 3600,
                         .top = 300,
                         .width = 1080,
                         .height = 255,
                         .caption = "checked",
                         .value = 1}};
  Ctl<CheckBox> Check7{this,
                       "Check7",
                       {.container = "Frame3",
                        .left = 4800,
                        .top = 300,
                        .width = 1200,
                        .height = 255,
                        .caption = "All users",
                        .enabled = false}};
  Ctl<CheckBox> Check2{this,
                       "Check2",
                       {.container = "Frame3",
                        .left = 120,
                        .top = 630,
                        .width = 3360,
                        .height = 255,
                        .caption = "Desktop shortcut:",
                        .alignment = forms::Alignment::Right,
                        .value = 1}};
  Ctl<CheckBox> Check28{
      this,
      "Check28",
      {.container = "Frame3", .left = 3600, .top = 630, .width = 1080, .height = 255, .caption = "checked"}};
  Ctl<CheckBox> Check8{this,
                       "Check8",
                       {.container = "Frame3",
                        .left = 4800,
                        .top = 630,
                        .width = 1200,
                        .height = 255,
                        .caption = "All users",
                        .enabled = false,
                        .value = 1}};
  Ctl<CheckBox> Check9{this,
                       "Check9",
                       {.container = "Frame3",
                        .left = 120,
                        .top = 960,
                        .width = 3360,
                        .height = 255,
                        .caption = "QuickLaunch/Pin to taskbar shortcut:",
                        .alignment = forms::Alignment::Right,
                        .value = 1}};
  Ctl<CheckBox> Check10{
      this,
      "Check10",
      {.container = "Frame3", .left = 3600, .top = 960, .width = 1080, .height = 255, .caption = "checked"}};
  Ctl<CheckBox> Check34{this,
                        "Check34",
                        {.container = "Frame3",
                         .left = 4800,
                         .top = 960,
                         .width = 1200,
                         .height = 255,
                         .caption = "All users",
                         .enabled = false}};
  Ctl<CheckBox> Check4{this,
                       "Check4",
                       {.container = "Frame3",
                        .left = 120,
                        .top = 1380,
                        .width = 3360,
                        .height = 255,
                        .caption = "Run application at startup",
                        .alignment = forms::Alignment::Right}};
  Ctl<CheckBox> Check5{
      this,
      "Check5",
      {.container = "Frame3", .left = 3600, .top = 1380, .width = 1080, .height = 255, .caption = "Checked"}};
  Ctl<CheckBox> Check30{
      this,
      "Check30",
      {.container = "Frame3", .left = 4800, .top = 1380, .width = 1200, .height = 255, .caption = "All users"}};
  Ctl<CheckBox> Check33{
      this,
      "Check33",
      {.container = "Frame3", .left = 3600, .top = 1710, .width = 1800, .height = 255, .caption = "Required Option"}};
  Ctl<TextBox> Text26{this,
                      "Text26",
                      {.container = "Frame3",
                       .left = 5520,
                       .top = 1680,
                       .width = 1560,
                       .height = 285,
                       .caption = "Arguments",
                       .font = mainfrm_design::kPlaceholder,
                       .foreColor = mainfrm_design::kGrey}};
  Ctl<TextBox> Text31{this,
                      "Text31",
                      {.container = "Frame3",
                       .left = 120,
                       .top = 2130,
                       .width = 3420,
                       .height = 285,
                       .caption = "Shortcuts arguments",
                       .font = mainfrm_design::kPlaceholder,
                       .foreColor = mainfrm_design::kGrey}};
  Ctl<TextBox> Text7{this,
                     "Text7",
                     {.container = "Frame3",
                      .left = 3660,
                      .top = 2130,
                      .width = 3420,
                      .height = 285,
                      .caption = "Shortcuts tooltip",
                      .font = mainfrm_design::kPlaceholder,
                      .foreColor = mainfrm_design::kGrey}};
  Ctl<CommandButton> Command35{
      this,
      "Command35",
      {.container = "Frame3", .left = 120, .top = 2580, .width = 2400, .height = 555, .caption = "Manage packages"}};

  // Installer: update behaviour, misc definitions, path definitions.
  Ctl<Frame> Frame4{this,
                    "Frame4",
                    {.container = "Picture2",
                     .left = 120,
                     .top = 3540,
                     .width = 3900,
                     .height = 1500,
                     .caption = "When update found"}};
  Ctl<OptionButton> Option4{this,
                            "Option4",
                            {.container = "Frame4",
                             .left = 120,
                             .top = 330,
                             .width = 1620,
                             .height = 255,
                             .caption = "Standard install",
                             .value = 1}};
  Ctl<OptionButton> Option5{
      this,
      "Option5",
      {.container = "Frame4", .left = 120, .top = 660, .width = 1620, .height = 255, .caption = "Instant install"}};
  Ctl<CheckBox> Check36{
      this,
      "Check36",
      {.container = "Frame4", .left = 1800, .top = 330, .width = 2040, .height = 255, .caption = "Ignore license"}};
  Ctl<CheckBox> Check38{this,
                        "Check38",
                        {.container = "Frame4",
                         .left = 1800,
                         .top = 660,
                         .width = 2040,
                         .height = 255,
                         .caption = "Run app when finished",
                         .enabled = false,
                         .value = 1}};
  Ctl<CheckBox> Check37{this,
                        "Check37",
                        {.container = "Frame4",
                         .left = 1800,
                         .top = 990,
                         .width = 2040,
                         .height = 255,
                         .caption = "Silent update",
                         .enabled = false}};
  Ctl<Frame> Frame7{this,
                    "Frame7",
                    {.container = "Picture2",
                     .left = 4140,
                     .top = 3540,
                     .width = 3195,
                     .height = 1500,
                     .caption = "Misc definitions"}};
  Ctl<CheckBox> Check6{this,
                       "Check6",
                       {.container = "Frame7",
                        .left = 120,
                        .top = 330,
                        .width = 2400,
                        .height = 255,
                        .caption = "Use roll effect",
                        .value = 1}};
  Ctl<CheckBox> Check21{
      this,
      "Check21",
      {.container = "Frame7", .left = 120, .top = 660, .width = 2400, .height = 255, .caption = "Set instant install"}};
  Ctl<CheckBox> Check19{this,
                        "Check19",
                        {.container = "Frame7",
                         .left = 120,
                         .top = 990,
                         .width = 2400,
                         .height = 255,
                         .caption = "App icon on root folder",
                         .value = 1}};
  Ctl<CheckBox> Check35{this,
                        "Check35",
                        {.container = "Frame7",
                         .left = 1980,
                         .top = 330,
                         .width = 1140,
                         .height = 255,
                         .caption = "Show edition name",
                         .visible = false}};
  Ctl<CheckBox> Check39{this,
                        "Check39",
                        {.container = "Frame7",
                         .left = 1980,
                         .top = 660,
                         .width = 1140,
                         .height = 255,
                         .caption = "Just-run mode",
                         .visible = false}};
  Ctl<CheckBox> Check41{this,
                        "Check41",
                        {.container = "Frame7",
                         .left = 1980,
                         .top = 990,
                         .width = 1140,
                         .height = 255,
                         .caption = "Create restore point",
                         .visible = false,
                         .enabled = false}};
  Ctl<Frame> Frame10{this,
                     "Frame10",
                     {.container = "Picture2",
                      .left = 120,
                      .top = 5160,
                      .width = 7215,
                      .height = 1560,
                      .caption = "Path definitions"}};
  Ctl<Label> Label23{this,
                     "Label23",
                     {.container = "Frame10",
                      .left = 240,
                      .top = 360,
                      .width = 2100,
                      .height = 255,
                      .caption = "Default install location:"}};
  Ctl<ComboBox> Combo5{
      this,
      "Combo5",
      {.container = "Frame10", .left = 2400, .top = 300, .width = 4680, .height = 315, .caption = "<>"}};
  Ctl<CheckBox> Check27{this,
                        "Check27",
                        {.container = "Frame10",
                         .left = 240,
                         .top = 720,
                         .width = 3960,
                         .height = 255,
                         .caption = "Don't allow user to change the default path"}};
  Ctl<CheckBox> Check20{this,
                        "Check20",
                        {.container = "Frame10",
                         .left = 4200,
                         .top = 720,
                         .width = 2880,
                         .height = 255,
                         .caption = "Create author folder on install"}};
  Ctl<Label> Label25{
      this,
      "Label25",
      {.container = "Frame10", .left = 240, .top = 1110, .width = 1020, .height = 255, .caption = "Install Path:"}};
  Ctl<Label> Label26{
      this,
      "Label26",
      {.container = "Frame10", .left = 1260, .top = 1110, .width = 5820, .height = 255, .caption = "x:\\"}};

  // Installer: dependencies, fonts, and the installer's two texts.
  Ctl<Frame> Frame13{
      this,
      "Frame13",
      {.container = "Picture2", .left = 7440, .top = 120, .width = 3300, .height = 1980, .caption = "Dependencies"}};
  Ctl<ListBox> List1{
      this,
      "List1",
      {.container = "Frame13", .left = 120, .top = 300, .width = 2460, .height = 1155, .checkStyle = true}};
  Ctl<CommandButton> Command5{
      this,
      "Command5",
      {.container = "Frame13", .left = 2700, .top = 300, .width = 495, .height = 345, .caption = "+"}};
  Ctl<CommandButton> Command4{this,
                              "Command4",
                              {.container = "Frame13",
                               .left = 2700,
                               .top = 720,
                               .width = 495,
                               .height = 345,
                               .caption = "-",
                               .enabled = false}};
  Ctl<TextBox> Text30{
      this,
      "Text30",
      {.container = "Frame13", .left = 120, .top = 1560, .width = 2460, .height = 285, .visible = false}};
  Ctl<CommandButton> Command46{this,
                               "Command46",
                               {.container = "Frame13",
                                .left = 2700,
                                .top = 1530,
                                .width = 495,
                                .height = 345,
                                .caption = "ok",
                                .visible = false}};
  Ctl<Frame> Frame15{
      this,
      "Frame15",
      {.container = "Picture2", .left = 10860, .top = 120, .width = 3270, .height = 1980, .caption = "Fonts"}};
  Ctl<ListBox> List2{this, "List2", {.container = "Frame15", .left = 120, .top = 300, .width = 2400, .height = 1200}};
  Ctl<CommandButton> Command32{
      this,
      "Command32",
      {.container = "Frame15", .left = 2640, .top = 300, .width = 540, .height = 345, .caption = "R"}};
  Ctl<CommandButton> Command30{
      this,
      "Command30",
      {.container = "Frame15", .left = 2640, .top = 720, .width = 540, .height = 345, .caption = "Folder"}};
  Ctl<Label> Label31{this,
                     "Label31",
                     {.container = "Picture2",
                      .left = 7440,
                      .top = 2220,
                      .width = 1500,
                      .height = 345,
                      .caption = "First step",
                      .enabled = false,
                      .font = mainfrm_design::kSegoe12Bold}};
  Ctl<Picture> alphaPicture4{
      this, "alphaPicture4", {.container = "Picture2", .left = 8940, .top = 2190, .width = 420, .height = 420}};
  Ctl<Label> Label8{this,
                    "Label8",
                    {.container = "Picture2",
                     .left = 7440,
                     .top = 2640,
                     .width = 6690,
                     .height = 255,
                     .caption = "Start description (2 returns max) 500/500 chars:"}};
  Ctl<TextBox> Text11{this,
                      "Text11",
                      {.container = "Picture2",
                       .left = 7440,
                       .top = 2910,
                       .width = 6690,
                       .height = 1560,
                       .multiLine = true,
                       .scrollBars = forms::ScrollBars::Vertical,
                       .maxLength = 500}};
  Ctl<Label> Label30{this,
                     "Label30",
                     {.container = "Picture2",
                      .left = 7440,
                      .top = 4560,
                      .width = 1500,
                      .height = 345,
                      .caption = "Last step",
                      .enabled = false,
                      .font = mainfrm_design::kSegoe12Bold}};
  Ctl<Picture> alphaPicture5{
      this, "alphaPicture5", {.container = "Picture2", .left = 8940, .top = 4530, .width = 420, .height = 420}};
  Ctl<Label> Label18{this,
                     "Label18",
                     {.container = "Picture2",
                      .left = 7440,
                      .top = 4980,
                      .width = 6690,
                      .height = 255,
                      .caption = "Tips during installation (5 returns max) 420/420 chars:"}};
  Ctl<TextBox> Text12{this,
                      "Text12",
                      {.container = "Picture2",
                       .left = 7440,
                       .top = 5250,
                       .width = 6690,
                       .height = 1470,
                       .multiLine = true,
                       .scrollBars = forms::ScrollBars::Vertical,
                       .maxLength = 420}};

  // Uninstaller: strings, any-file, texts.
  Ctl<CheckBox> Check22{this,
                        "Check22",
                        {.container = "Picture3",
                         .left = 240,
                         .top = 180,
                         .width = 4200,
                         .height = 300,
                         .caption = "Don't create the uninstaller",
                         .font = mainfrm_design::kSegoeBold}};
  Ctl<Frame> Frame5{this,
                    "Frame5",
                    {.container = "Picture3",
                     .left = 120,
                     .top = 600,
                     .width = 7215,
                     .height = 1500,
                     .caption = "Uninstallation Strings"}};
  Ctl<CheckBox> Check15{
      this, "Check15", {.container = "Frame5", .left = 120, .top = 330, .width = 255, .height = 255, .enabled = false}};
  Ctl<TextBox> Text14{this,
                      "Text14",
                      {.container = "Frame5",
                       .left = 420,
                       .top = 300,
                       .width = 4200,
                       .height = 285,
                       .caption = "Support link",
                       .font = mainfrm_design::kPlaceholder,
                       .foreColor = mainfrm_design::kGrey}};
  Ctl<CheckBox> Check31{
      this, "Check31", {.container = "Frame5", .left = 120, .top = 720, .width = 255, .height = 255, .enabled = false}};
  Ctl<TextBox> Text28{this,
                      "Text28",
                      {.container = "Frame5",
                       .left = 420,
                       .top = 690,
                       .width = 4200,
                       .height = 285,
                       .caption = "Help link",
                       .font = mainfrm_design::kPlaceholder,
                       .foreColor = mainfrm_design::kGrey}};
  Ctl<CheckBox> Check32{
      this,
      "Check32",
      {.container = "Frame5", .left = 120, .top = 1110, .width = 255, .height = 255, .enabled = false}};
  Ctl<TextBox> Text29{this,
                      "Text29",
                      {.container = "Frame5",
                       .left = 420,
                       .top = 1080,
                       .width = 4200,
                       .height = 285,
                       .caption = "Update info link",
                       .font = mainfrm_design::kPlaceholder,
                       .foreColor = mainfrm_design::kGrey}};
  Ctl<CheckBox> Check13{this,
                        "Check13",
                        {.container = "Frame5",
                         .left = 4800,
                         .top = 330,
                         .width = 1500,
                         .height = 255,
                         .caption = "No Repair",
                         .visible = false,
                         .enabled = false,
                         .value = 1}};
  Ctl<CheckBox> Check12{this,
                        "Check12",
                        {.container = "Frame5",
                         .left = 4800,
                         .top = 720,
                         .width = 1500,
                         .height = 255,
                         .caption = "No Modify",
                         .visible = false,
                         .enabled = false,
                         .value = 1}};
  Ctl<Frame> Frame14{
      this,
      "Frame14",
      {.container = "Picture3", .left = 120, .top = 2220, .width = 7215, .height = 900, .caption = "Any-file"}};
  Ctl<Label> Label12{
      this,
      "Label12",
      {.container = "Frame14", .left = 240, .top = 390, .width = 1320, .height = 255, .caption = "Any-file name:"}};
  Ctl<TextBox> Text27{
      this, "Text27", {.container = "Frame14", .left = 1560, .top = 360, .width = 3840, .height = 285, .locked = true}};
  Ctl<CommandButton> Command14{
      this,
      "Command14",
      {.container = "Frame14", .left = 5520, .top = 330, .width = 900, .height = 345, .caption = "Add"}};
  Ctl<CommandButton> Command38{this,
                               "Command38",
                               {.container = "Frame14",
                                .left = 6540,
                                .top = 330,
                                .width = 495,
                                .height = 345,
                                .caption = "-",
                                .enabled = false}};
  Ctl<Frame> Frame6{
      this,
      "Frame6",
      {.container = "Picture3", .left = 120, .top = 3240, .width = 7215, .height = 3480, .caption = "Uninstall tips"}};
  Ctl<Label> Label13{
      this,
      "Label13",
      {.container = "Frame6", .left = 240, .top = 300, .width = 2400, .height = 255, .caption = "Intro screen"}};
  Ctl<TextBox> Text17{this,
                      "Text17",
                      {.container = "Frame6",
                       .left = 120,
                       .top = 570,
                       .width = 6975,
                       .height = 1200,
                       .caption = "Click uninstall to proceed. This process is unreversible!\r\n",
                       .multiLine = true,
                       .scrollBars = forms::ScrollBars::Vertical}};
  Ctl<Label> Label14{
      this,
      "Label14",
      {.container = "Frame6", .left = 240, .top = 1860, .width = 2400, .height = 255, .caption = "End screen"}};
  Ctl<TextBox> Text18{this,
                      "Text18",
                      {.container = "Frame6",
                       .left = 120,
                       .top = 2130,
                       .width = 6975,
                       .height = 1200,
                       .caption = "Thanks for using appnamehere.\r\n",
                       .multiLine = true,
                       .scrollBars = forms::ScrollBars::Vertical}};

  // Uninstaller: settings paths to remove and the uninstall-settings option.
  Ctl<Frame> Frame1{this,
                    "Frame1",
                    {.container = "Picture3",
                     .left = 7440,
                     .top = 120,
                     .width = 6690,
                     .height = 6600,
                     .caption = "Application Settings Paths and others"}};
  Ctl<Label> Label15{this,
                     "Label15",
                     {.container = "Frame1",
                      .left = 240,
                      .top = 330,
                      .width = 3000,
                      .height = 255,
                      .caption = "Registry options key path:"}};
  Ctl<ComboBox> Combo2{this,
                       "Combo2",
                       {.container = "Frame1",
                        .left = 120,
                        .top = 600,
                        .width = 900,
                        .height = 315,
                        .comboStyle = forms::ComboStyle::DropDownList}};
  Ctl<TextBox> Text3{
      this,
      "Text3",
      {.container = "Frame1", .left = 1080, .top = 600, .width = 3660, .height = 315, .caption = "\\Software\\"}};
  Ctl<CommandButton> Command2{
      this, "Command2", {.container = "Frame1", .left = 4860, .top = 585, .width = 420, .height = 345, .caption = "+"}};
  Ctl<CommandButton> Command3{
      this,
      "Command3",
      {.container = "Frame1", .left = 5310, .top = 585, .width = 420, .height = 345, .caption = "-", .enabled = false}};
  Ctl<CommandButton> Command42{this,
                               "Command42",
                               {.container = "Frame1",
                                .left = 5760,
                                .top = 585,
                                .width = 420,
                                .height = 345,
                                .caption = "\\/",
                                .enabled = false}};
  Ctl<CommandButton> Command43{this,
                               "Command43",
                               {.container = "Frame1",
                                .left = 6210,
                                .top = 585,
                                .width = 420,
                                .height = 345,
                                .caption = "/\\",
                                .enabled = false}};
  Ctl<ListBox> List3{this,
                     "List3",
                     {.container = "Frame1",
                      .left = 120,
                      .top = 1020,
                      .width = 6510,
                      .height = 1110,
                      .font = mainfrm_design::kSegoeSmall}};
  Ctl<Label> Label16{this,
                     "Label16",
                     {.container = "Frame1",
                      .left = 240,
                      .top = 2310,
                      .width = 3000,
                      .height = 255,
                      .caption = "AppData settings path:"}};
  Ctl<ComboBox> Combo3{this,
                       "Combo3",
                       {.container = "Frame1",
                        .left = 120,
                        .top = 2580,
                        .width = 1260,
                        .height = 315,
                        .comboStyle = forms::ComboStyle::DropDownList}};
  Ctl<TextBox> Text4{this, "Text4", {.container = "Frame1", .left = 1440, .top = 2580, .width = 3300, .height = 315}};
  Ctl<CommandButton> Command18{
      this,
      "Command18",
      {.container = "Frame1", .left = 4860, .top = 2565, .width = 420, .height = 345, .caption = "+"}};
  Ctl<CommandButton> Command19{this,
                               "Command19",
                               {.container = "Frame1",
                                .left = 5310,
                                .top = 2565,
                                .width = 420,
                                .height = 345,
                                .caption = "-",
                                .enabled = false}};
  Ctl<CommandButton> Command47{this,
                               "Command47",
                               {.container = "Frame1",
                                .left = 5760,
                                .top = 2565,
                                .width = 420,
                                .height = 345,
                                .caption = "\\/",
                                .enabled = false}};
  Ctl<CommandButton> Command48{this,
                               "Command48",
                               {.container = "Frame1",
                                .left = 6210,
                                .top = 2565,
                                .width = 420,
                                .height = 345,
                                .caption = "/\\",
                                .enabled = false}};
  Ctl<ListBox> List4{this,
                     "List4",
                     {.container = "Frame1",
                      .left = 120,
                      .top = 3000,
                      .width = 6510,
                      .height = 1110,
                      .font = mainfrm_design::kSegoeSmall}};
  Ctl<Label> Label19{this,
                     "Label19",
                     {.container = "Frame1",
                      .left = 240,
                      .top = 4320,
                      .width = 2400,
                      .height = 255,
                      .caption = "Checked by default:"}};
  Ctl<OptionButton> Option1{this,
                            "Option1",
                            {.container = "Frame1",
                             .left = 240,
                             .top = 4620,
                             .width = 3240,
                             .height = 255,
                             .caption = "delete all settings files",
                             .enabled = false}};
  Ctl<OptionButton> Option2{this,
                            "Option2",
                            {.container = "Frame1",
                             .left = 240,
                             .top = 4950,
                             .width = 3240,
                             .height = 255,
                             .caption = "delete registry settings only",
                             .enabled = false}};
  Ctl<OptionButton> Option3{
      this,
      "Option3",
      {.container = "Frame1", .left = 240, .top = 5280, .width = 3240, .height = 255, .caption = "None", .value = 1}};
  Ctl<CheckBox> Check24{this,
                        "Check24",
                        {.container = "Frame1",
                         .left = 3720,
                         .top = 5280,
                         .width = 2400,
                         .height = 255,
                         .caption = "Clean it all!",
                         .value = 1}};

  // ---- Bottom bar ----
  Ctl<Label> tips{this,
                  "tips",
                  {.left = 240,
                   .top = 8115,
                   .width = 10695,
                   .height = 885,
                   .caption = "Tips go here!",
                   .font = mainfrm_design::kSegoe9,
                   .wordWrap = true}};
  Ctl<Label> Label27{this, "Label27", {.left = 11040, .top = 8460, .width = 660, .height = 255, .caption = "version "}};
  Ctl<TextBox> Text16{this,
                      "Text16",
                      {.left = 11700,
                       .top = 8430,
                       .width = 780,
                       .height = 285,
                       .caption = "1.0",
                       .alignment = forms::Alignment::Center}};
  Ctl<Label> Label10{this, "Label10", {.left = 12600, .top = 8460, .width = 420, .height = 255, .caption = "size "}};
  Ctl<TextBox> Text20{this,
                      "Text20",
                      {.left = 13020,
                       .top = 8430,
                       .width = 900,
                       .height = 285,
                       .caption = "0",
                       .backColor = 0xFFFFFF,
                       .alignment = forms::Alignment::Center}};
  Ctl<Label> Label22{this, "Label22", {.left = 13980, .top = 8460, .width = 180, .height = 255, .caption = "B"}};

  // ---- Never visible to the author ----
  Ctl<TextBox> Text2{
      this, "Text2", {.left = 120, .top = 120, .width = 1200, .height = 285, .visible = false, .locked = true}};
  Ctl<TextBox> Text33{
      this,
      "Text33",
      {.left = 120, .top = 120, .width = 1200, .height = 285, .caption = "No editions", .visible = false}};
  Ctl<TextBox> Text13{this, "Text13", {.left = 120, .top = 120, .width = 1200, .height = 285, .visible = false}};
  Ctl<TextBox> Text15{this, "Text15", {.left = 120, .top = 120, .width = 1200, .height = 285, .visible = false}};
  Ctl<forms::Image> Image1{
      this,
      "Image1",
      {.width = 14250, .height = 9000, .visible = false, .picture = frontEndPictureFile("mainbackxp.jpg")}};
  Ctl<forms::Timer> Timer2{this, "Timer2", {.enabled = false}};
  Ctl<Frame> Frame11{
      this, "Frame11", {.left = 120, .top = 9360, .width = 7200, .height = 2400, .caption = "files and folders"}};
  Ctl<ListBox> List6{this, "List6", {.container = "Frame11", .left = 120, .top = 300, .width = 3360, .height = 1500}};
  Ctl<ListBox> List7{this, "List7", {.container = "Frame11", .left = 3600, .top = 300, .width = 3360, .height = 1500}};
  Ctl<CommandButton> Command33{
      this,
      "Command33",
      {.container = "Frame11", .left = 120, .top = 1920, .width = 1800, .height = 345, .caption = "Refresh files"}};
  Ctl<CommandButton> Command34{
      this,
      "Command34",
      {.container = "Frame11", .left = 3600, .top = 1920, .width = 1800, .height = 345, .caption = "Refresh folders"}};

 private:
  static std::string frontEndPictureFile(const char* name);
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
  void Command35_Click();
  void Combo2_Click();
  void Combo3_Click();
  void pointerOverLink(int Button, int Shift, float X, float Y);
  void saver_MouseDown(int Button, int Shift, float X, float Y);
};

}  // namespace frontend
