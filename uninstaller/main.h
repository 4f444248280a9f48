// The uninstaller's window `main`: start-up from the record folder and the uninstall entry,
// and the welcome page with its two settings-removal options. The progress and end pages
// share the window; their handlers join with the removal.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/exit_codes.h"
#include "core/services/run_report.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/record.h"
#include "uninstaller/removal_guard.h"
#include "uninstaller/removal_list.h"
#include "uninstaller/removal_ports.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/removal_worker.h"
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
inline constexpr char kCloseAndUninstall[] = "Close for me and Uninstall";

class packages;

class main : public forms::Form {
 public:
  // argument: the command line without the program's name ("-Name").
  main(std::string argument, Machine machine);
  ~main() override;

  // The start-up checks that may end the program, from the command line to the install folder
  // of the uninstall entry; false when the program ends. Run before the window is made, so a
  // run that ends shows none; Form_Load runs them when nothing did before.
  bool openRecord();
  // Which settings the removal deletes, read from the tick pictures that are shown.
  SettingsRemovalChoice settingsRemovalChoice();
  // Shows one page box and hides another.
  void switchPage(int shown, int hidden);
  UninstallState& state() { return state_; }
  // Moves the removal's step list on after a pack: the next pack to remove, or the MSI products and
  // the application files.
  void delete_packages();
  // Refills the hidden lists of process names and identifiers.
  void GetProcesses();
  // Rewrites the count line of the packs to remove.
  void showPacksCount();
  // Each step's record, as the removal's steps ended; none before the removal starts.
  const std::vector<StepRecord>& removalRecords() const;
  // The packs-to-remove window while it is loaded.
  packages* packagesWindow() const { return packages_.get(); }
  // True while a removal job runs on the worker thread.
  bool removing() const { return worker_.running(); }
  // The program's exit code as the run stands: nothing removed (4) until the removal starts, then
  // whether everything went (0), something stays (9) or the guard stopped it at the install
  // folder (7); 1618 when another install or removal kept it from starting.
  int exitCode() const;
  // The run as a removal without a person reports it: why it did not start, or what each step
  // removed or left; then how it ended, with exitCode().
  void tellRun(core::RunReport& report) const;
  // Takes the machine's one install-or-removal lock as the removal starts, held to the end of the
  // program; false while another run holds it. uninstall.exe takes the real lock; a window in a
  // test takes none.
  std::function<bool()> takeRunLock = [] { return true; };

  // Pages 0 (welcome), 2 (progress) and 3 (end); index 1 is not used, so the pages keep
  // the numbers the removal refers to them by.
  FORM_CONTROL_ARRAY(BackgroundPage, mainzone,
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
                       .border = false}});

  // Welcome page.
  FORM_CONTROL(imaging::alphaPicture, icone,
               {.container = "mainzone", .containerIndex = 0, .left = 240, .top = 240, .width = 1440, .height = 1440});
  FORM_CONTROL(imaging::alphaPicture, unin,
               {.container = "mainzone", .containerIndex = 0, .left = 240, .top = 240, .width = 1440, .height = 1440});
  FORM_CONTROL(forms::Label, Label1,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 1920,
                .top = 240,
                .width = 5475,
                .height = 375,
                .font = forms::Font{.size = 12, .bold = true}});
  FORM_CONTROL(forms::Label, Label3,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 1920,
                .top = 690,
                .width = 5475,
                .height = 435,
                .wordWrap = true});
  FORM_CONTROL(forms::Label, Label6,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 1920,
                .top = 1170,
                .width = 5475,
                .height = 930,
                .wordWrap = true});
  FORM_CONTROL(imaging::alphaPicture, check1,
               {.container = "mainzone", .containerIndex = 0, .left = 1920, .top = 2190, .width = 255, .height = 255});
  FORM_CONTROL(imaging::alphaPicture, okay,
               {.container = "mainzone", .containerIndex = 0, .left = 1920, .top = 2190, .width = 255, .height = 255});
  FORM_CONTROL(forms::Label, Label4,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 2280,
                .top = 2205,
                .width = 4800,
                .height = 255,
                .caption = "Remove all (my user) settings"});
  FORM_CONTROL(imaging::alphaPicture, check2,
               {.container = "mainzone", .containerIndex = 0, .left = 1920, .top = 2520, .width = 255, .height = 255});
  FORM_CONTROL(imaging::alphaPicture, okay2,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 1920,
                .top = 2520,
                .width = 255,
                .height = 255,
                .visible = false});
  FORM_CONTROL(forms::Label, Label5,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 2280,
                .top = 2535,
                .width = 4800,
                .height = 255,
                .caption = "Remove application general settings only"});
  FORM_CONTROL(forms::Label, Label21,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 1920,
                .top = 3255,
                .width = 2895,
                .height = 255,
                .visible = false});
  FORM_CONTROL(forms::CommandButton, Command6,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 4860,
                .top = 3210,
                .width = 315,
                .height = 285,
                .caption = ">",
                .visible = false});
  FORM_CONTROL(forms::Label, Label2,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 240,
                .top = 2940,
                .width = 1560,
                .height = 255,
                .caption = "installed on",
                .font = forms::Font{.bold = true},
                .alignment = forms::Alignment::Right});
  FORM_CONTROL(forms::TextBox, Text1,
               {.container = "mainzone",
                .containerIndex = 0,
                .left = 1920,
                .top = 2895,
                .width = 5475,
                .height = 315,
                .locked = true});

  // Progress page.
  // Label11: index 0 heads the end page, index 1 the progress page.
  FORM_CONTROL_ARRAY(forms::Label, Label11,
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
                       .font = forms::Font{.size = 18}}});
  FORM_CONTROL(forms::Label, Label13,
               {.container = "mainzone", .containerIndex = 2, .left = 240, .top = 1440, .width = 7155, .height = 255});
  FORM_CONTROL(forms::ProgressBar, pb,
               {.container = "mainzone", .containerIndex = 2, .left = 240, .top = 1800, .width = 7155, .height = 300});

  // End page.
  FORM_CONTROL(forms::Label, Label7,
               {.container = "mainzone",
                .containerIndex = 3,
                .left = 240,
                .top = 900,
                .width = 7155,
                .height = 1755,
                .wordWrap = true});
  FORM_CONTROL(forms::Label, Label15,
               {.container = "mainzone",
                .containerIndex = 3,
                .left = 240,
                .top = 2760,
                .width = 7155,
                .height = 735,
                .wordWrap = true});

  // On the window.
  FORM_CONTROL(forms::Label, Label17,
               {.left = 660,
                .top = 4560,
                .width = 7635,
                .height = 495,
                .visible = false,
                .foreColor = 0x0000FF,
                .wordWrap = true});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.left = 4905, .top = 5295, .width = 2400, .height = 450, .caption = "Uninstall"});
  FORM_CONTROL(forms::CommandButton, Command2,
               {.left = 7425, .top = 5295, .width = 1230, .height = 450, .caption = "Exit"});
  FORM_CONTROL(forms::CommandButton, Command3, {.caption = "killprocess", .visible = false});
  FORM_CONTROL(forms::ListBox, processes, {.visible = false});
  FORM_CONTROL(forms::ListBox, List1, {.visible = false});
  FORM_CONTROL(forms::Timer, Timer2, {.interval = 100});
  FORM_CONTROL(forms::Timer, goodbyePackages, {.enabled = false, .interval = 200});
  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer3, {.enabled = false, .interval = 1000});

 private:
  class StatusLine;
  class Pages;

  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command6_Click();
  void Label21_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void goodbyePackages_Timer();
  void check1_Click();
  void check2_Click();
  void Label4_Click();
  void Label5_Click();
  void okay_Click();
  void okay2_Click();

  // The start-up steps after the record was opened.
  void showRecord();
  void readPacks();
  bool packPresent(const core::PackRecord& pack);
  void showWelcomeOptions(const WelcomeOptions& options);
  void loadPictures();
  static void tick(imaging::alphaPicture& on, imaging::alphaPicture& off);
  static void untick(imaging::alphaPicture& tick);

  // The removal, from the Uninstall button on (main_removal.cpp): the pages start the step list,
  // run its folder steps on the worker thread, show its progress and tell its records.
  void startRemoval();
  void finishAndExit();
  // Starts building the deletion guard and reading what the installer placed off the window's
  // thread; guard() and placed() wait for them with the window's messages running.
  void startGuardBuild();
  const core::FolderGuard& guard();
  const std::shared_ptr<const core::PlacedList>& placed();

  std::string argument_;
  std::optional<bool> recordOpened_;
  std::string startRefusal_;  // why the application cannot be uninstalled, once openRecord said so
  bool anotherRunActive_ = false;
  UninstallState state_;
  Machine machine_;
  std::unique_ptr<packages> packages_;
  std::future<core::FolderGuard> guardBuild_;
  std::optional<core::FolderGuard> guard_;
  // What the installer placed, read with the guard; none for an older record.
  std::future<std::shared_ptr<const core::PlacedList>> placedRead_;
  std::optional<std::shared_ptr<const core::PlacedList>> placed_;
  // The pages as the step list's face, from the Uninstall button on.
  std::unique_ptr<RemovalFace> pages_;
  // The step list from the Uninstall button on.
  std::unique_ptr<RemovalRun> removal_;
  // Declared last: it waits for a running job before the members the job uses go.
  RemovalWorker worker_;
};

}  // namespace uninstaller
