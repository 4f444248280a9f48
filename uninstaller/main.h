// The uninstaller's window `main`: start-up from the record folder and the uninstall entry,
// and the welcome page with its two settings-removal options. The progress and end pages
// share the window; their handlers join with the removal.
#pragma once

#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "uninstaller/record.h"
#include "uninstaller/uninstall_state.h"

namespace uninstaller {

// A page of the window: it shows the part of the window's background picture that lies
// under it, so the pages look transparent over the background.
class BackgroundPage : public forms::PictureBox {
 public:
  using PictureBox::PictureBox;

 protected:
  void paintBackground(HDC dc, const RECT& client) override;
};

inline constexpr int kWelcomePage = 0;
inline constexpr int kProgressPage = 2;
inline constexpr int kEndPage = 3;

class main : public forms::Form {
 public:
  // argument: the command line without the program's name ("-Name").
  explicit main(std::string argument);

  // Which settings the removal deletes, read from the tick pictures that are shown.
  SettingsRemovalChoice settingsRemovalChoice();
  // Shows one page box and hides another.
  void switchPage(int shown, int hidden);
  UninstallState& state() { return state_; }

  // Pages 0 (welcome), 2 (progress) and 3 (end); index 1 is not used, so the pages keep
  // the numbers the removal refers to them by.
  forms::CtlArray<BackgroundPage> mainzone{
      this,
      "mainzone",
      {{.left = 660, .top = 945, .width = 7635, .height = 3495, .backColor = 0xFFFFFF, .border = false},
       {.visible = false, .border = false},
       {.left = 660,
        .top = 945,
        .width = 7635,
        .height = 3495,
        .visible = false,
        .backColor = 0xFFFFFF,
        .border = false},
       {.left = 660,
        .top = 945,
        .width = 7635,
        .height = 3495,
        .visible = false,
        .backColor = 0xFFFFFF,
        .border = false}}};

  // Welcome page.
  forms::Ctl<imaging::alphaPicture> icone{
      this,
      "icone",
      {.container = "mainzone", .containerIndex = 0, .left = 240, .top = 240, .width = 1440, .height = 1440}};
  forms::Ctl<imaging::alphaPicture> unin{
      this,
      "unin",
      {.container = "mainzone", .containerIndex = 0, .left = 240, .top = 240, .width = 1440, .height = 1440}};
  forms::Ctl<forms::Label> Label1{this,
                                  "Label1",
                                  {.container = "mainzone",
                                   .containerIndex = 0,
                                   .left = 1920,
                                   .top = 240,
                                   .width = 5475,
                                   .height = 375,
                                   .font = forms::Font{.size = 12, .bold = true}}};
  forms::Ctl<forms::Label> Label3{this,
                                  "Label3",
                                  {.container = "mainzone",
                                   .containerIndex = 0,
                                   .left = 1920,
                                   .top = 690,
                                   .width = 5475,
                                   .height = 435,
                                   .wordWrap = true}};
  forms::Ctl<forms::Label> Label6{this,
                                  "Label6",
                                  {.container = "mainzone",
                                   .containerIndex = 0,
                                   .left = 1920,
                                   .top = 1170,
                                   .width = 5475,
                                   .height = 930,
                                   .wordWrap = true}};
  forms::Ctl<imaging::alphaPicture> check1{
      this,
      "check1",
      {.container = "mainzone", .containerIndex = 0, .left = 1920, .top = 2190, .width = 255, .height = 255}};
  forms::Ctl<imaging::alphaPicture> okay{
      this,
      "okay",
      {.container = "mainzone", .containerIndex = 0, .left = 1920, .top = 2190, .width = 255, .height = 255}};
  forms::Ctl<forms::Label> Label4{this,
                                  "Label4",
                                  {.container = "mainzone",
                                   .containerIndex = 0,
                                   .left = 2280,
                                   .top = 2205,
                                   .width = 4800,
                                   .height = 255,
                                   .caption = "Remove all (my user) settings"}};
  forms::Ctl<imaging::alphaPicture> check2{
      this,
      "check2",
      {.container = "mainzone", .containerIndex = 0, .left = 1920, .top = 2520, .width = 255, .height = 255}};
  forms::Ctl<imaging::alphaPicture> okay2{this,
                                          "okay2",
                                          {.container = "mainzone",
                                           .containerIndex = 0,
                                           .left = 1920,
                                           .top = 2520,
                                           .width = 255,
                                           .height = 255,
                                           .visible = false}};
  forms::Ctl<forms::Label> Label5{this,
                                  "Label5",
                                  {.container = "mainzone",
                                   .containerIndex = 0,
                                   .left = 2280,
                                   .top = 2535,
                                   .width = 4800,
                                   .height = 255,
                                   .caption = "Remove application general settings only"}};
  forms::Ctl<forms::Label> Label21{this,
                                   "Label21",
                                   {.container = "mainzone",
                                    .containerIndex = 0,
                                    .left = 1920,
                                    .top = 3255,
                                    .width = 2895,
                                    .height = 255,
                                    .visible = false}};
  forms::Ctl<forms::CommandButton> Command6{this,
                                            "Command6",
                                            {.container = "mainzone",
                                             .containerIndex = 0,
                                             .left = 4860,
                                             .top = 3210,
                                             .width = 315,
                                             .height = 285,
                                             .caption = ">",
                                             .visible = false}};
  forms::Ctl<forms::Label> Label2{this,
                                  "Label2",
                                  {.container = "mainzone",
                                   .containerIndex = 0,
                                   .left = 240,
                                   .top = 2940,
                                   .width = 1560,
                                   .height = 255,
                                   .caption = "installed on",
                                   .font = forms::Font{.bold = true},
                                   .alignment = forms::Alignment::Right}};
  forms::Ctl<forms::TextBox> Text1{this,
                                   "Text1",
                                   {.container = "mainzone",
                                    .containerIndex = 0,
                                    .left = 1920,
                                    .top = 2895,
                                    .width = 5475,
                                    .height = 315,
                                    .locked = true}};

  // Progress page.
  // Label11: index 0 heads the end page, index 1 the progress page.
  forms::CtlArray<forms::Label> Label11{this,
                                        "Label11",
                                        {{.container = "mainzone",
                                          .containerIndex = 3,
                                          .left = 240,
                                          .top = 240,
                                          .width = 7155,
                                          .height = 495,
                                          .caption = "Finished!",
                                          .font = forms::Font{.size = 18}},
                                         {.container = "mainzone",
                                          .containerIndex = 2,
                                          .left = 240,
                                          .top = 240,
                                          .width = 7155,
                                          .height = 495,
                                          .caption = "Uninstalling",
                                          .font = forms::Font{.size = 18}}}};
  forms::Ctl<forms::Label> Label13{
      this,
      "Label13",
      {.container = "mainzone", .containerIndex = 2, .left = 240, .top = 1440, .width = 7155, .height = 255}};
  forms::Ctl<forms::ProgressBar> pb{
      this,
      "pb",
      {.container = "mainzone", .containerIndex = 2, .left = 240, .top = 1800, .width = 7155, .height = 300}};

  // End page.
  forms::Ctl<forms::Label> Label7{this,
                                  "Label7",
                                  {.container = "mainzone",
                                   .containerIndex = 3,
                                   .left = 240,
                                   .top = 900,
                                   .width = 7155,
                                   .height = 1755,
                                   .wordWrap = true}};
  forms::Ctl<forms::Label> Label15{this,
                                   "Label15",
                                   {.container = "mainzone",
                                    .containerIndex = 3,
                                    .left = 240,
                                    .top = 2760,
                                    .width = 7155,
                                    .height = 495,
                                    .wordWrap = true}};

  // On the window.
  forms::Ctl<forms::Label> Label17{this,
                                   "Label17",
                                   {.left = 660,
                                    .top = 4560,
                                    .width = 7635,
                                    .height = 495,
                                    .visible = false,
                                    .foreColor = 0x0000FF,
                                    .wordWrap = true}};
  forms::Ctl<forms::CommandButton> Command1{
      this, "Command1", {.left = 4905, .top = 5295, .width = 2400, .height = 450, .caption = "Uninstall"}};
  forms::Ctl<forms::CommandButton> Command2{
      this, "Command2", {.left = 7425, .top = 5295, .width = 1230, .height = 450, .caption = "Exit"}};
  forms::Ctl<forms::CommandButton> Command3{this, "Command3", {.caption = "killprocess", .visible = false}};
  forms::Ctl<forms::ListBox> processes{this, "processes", {.visible = false}};
  forms::Ctl<forms::ListBox> List1{this, "List1", {.visible = false}};
  forms::Ctl<forms::Timer> Timer2{this, "Timer2", {.interval = 100}};
  forms::Ctl<forms::Timer> goodbyePackages{this, "goodbyePackages", {.enabled = false, .interval = 200}};
  forms::Ctl<forms::Timer> Timer1{this, "Timer1", {.enabled = false, .interval = 1000}};
  forms::Ctl<forms::Timer> Timer3{this, "Timer3", {.enabled = false, .interval = 1000}};

 private:
  void Form_Load();
  void Command2_Click();
  void check1_Click();
  void check2_Click();
  void Label4_Click();
  void Label5_Click();
  void okay_Click();
  void okay2_Click();

  // The start-up steps after the command line and the record folder were found.
  void showRecord();
  void showWelcomeOptions(const WelcomeOptions& options);
  void loadPictures();
  static void tick(imaging::alphaPicture& on, imaging::alphaPicture& off);
  static void untick(imaging::alphaPicture& tick);

  std::string argument_;
  UninstallState state_;
};

}  // namespace uninstaller
