// The wizard's window as the installer and its preview both show it: four page frames with
// the welcome, license, progress and end controls they share, the lines and buttons below
// the pages, and the timers of the countdowns, the spinner and the roll. Each program adds
// its own controls and handlers, and says in a WizardLook where its copy looks different.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <memory>
#include <string>

#include "core/formats/project_files.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "wizardui/option_row.h"

namespace wizardui {

inline constexpr int kPageHeight = 233;
// The margins of a page's text, which a line longer than its design may reach.
inline constexpr double kPageMargin = 8, kPageRight = 505;
// The welcome page's notice line as designed.
inline constexpr double kNoticeLeft = 200, kNoticeWidth = kPageRight - kNoticeLeft;
// The lines below the pages: their left and right edges, their height and the publisher line's row.
inline constexpr double kLinesLeft = 8, kLinesRight = 593, kLineHeight = 17, kPublisherRowTop = 344;
// The installer's edition line's row, above the version line.
inline constexpr double kEditionRowTop = 312;
inline constexpr std::size_t kLicenseLineCount = core::kInstallerLicenseLines;

// The installer's wizard, in pixels; a copy of it says where it looks different.
struct WizardLook {
  // The option boxes and the version line have other names in the copies.
  const char* startMenuBoxName = "check1";
  const char* desktopBoxName = "check2";
  const char* runAtStartupBoxName = "check3";
  const char* versionLineName = "Label9";
  double titleHeight = 33;  // Label1
  double welcomeTextTop = 40, welcomeTextHeight = 41;
  bool wrapsLongTexts = false;  // the tips
  double optionRowsTop = 80;    // the shortcut rows, with the notice line and the introduction below
  std::string startMenuCaption = "Create start menu shortcut";
  std::string quickLaunchCaption = "Create quick launch shortcut";
  bool captionsToggle = true;          // a click on an option's caption turns it over
  bool rowsNeedMainExecutable = true;  // without one, no option row is offered
  forms::Color noticeColour = forms::kDefaultColor;
  double stageLineTop = 190;
  std::string stageCaption{};
  bool spinnerShown = false;
  double instructionWidth = 465;  // Label18
  // Just below the instruction line's text, which it would otherwise strike through.
  double separatorTop = 190;
  bool separatorShown = false;
  double freeSpaceLineLeft = 312;  // the publisher line ends just before it
  // A row below the pages that this copy leaves empty, where a publisher line too long for its
  // place goes; none in the installer.
  std::optional<double> emptyRowTop{};
};

// Control designs on a page frame, below the pages, and changed ones.
forms::ControlDesign on(int page, double left, double top, double width, double height, std::string caption = {},
                        std::optional<forms::Font> font = {});
forms::ControlDesign belowPages(double left, double top, double width, double height, std::string caption = {});
forms::ControlDesign wrapped(forms::ControlDesign design, bool wraps = true);
forms::ControlDesign coloured(forms::ControlDesign design, forms::Color colour);
forms::Font titleFont();

class WizardPages : public forms::Form {
  // Declared first: the control table reads it.
  const WizardLook look_;

 public:
  // A window that shows its frame first does so when its first Show loads it (see forms::FormDesign).
  explicit WizardPages(WizardLook look, bool showsFrameFirst = false);

  // Page frames, stacked by number: a higher element covers a lower one.
  FORM_CONTROL_ARRAY(forms::PictureBox, mainzone, {frame(true), frame(false), frame(false), frame(false)});

  // Welcome page.
  FORM_CONTROL(forms::Label, Label1, on(0, 16, kTitleTop, 353, look_.titleHeight, "", titleFont()));
  FORM_CONTROL(imaging::alphaPicture, icone, on(0, 384, 8, 120, 110));
  FORM_CONTROL(forms::Label, Label3,
               wrapped(on(0, kWelcomeTextLeft, look_.welcomeTextTop, kWelcomeTextRight - kWelcomeTextLeft,
                          look_.welcomeTextHeight)));

  // The option rows of the welcome and end pages, from the row table, with their own names.
  std::deque<OptionRow> optionRows = declareOptionRows();
  forms::Ctl<imaging::alphaPicture>& startMenuBox = optionRow(core::InstallerOption::startMenuShortcut).box;
  forms::Ctl<imaging::alphaPicture>& okay = optionRow(core::InstallerOption::startMenuShortcut).tick;
  forms::Ctl<forms::Label>& Label4 = optionRow(core::InstallerOption::startMenuShortcut).caption;
  forms::Ctl<imaging::alphaPicture>& alphaPicture2 = optionRow(core::InstallerOption::quickLaunchShortcut).box;
  forms::Ctl<imaging::alphaPicture>& okay4 = optionRow(core::InstallerOption::quickLaunchShortcut).tick;
  forms::Ctl<forms::Label>& Label20 = optionRow(core::InstallerOption::quickLaunchShortcut).caption;
  forms::Ctl<imaging::alphaPicture>& desktopBox = optionRow(core::InstallerOption::desktopShortcut).box;
  forms::Ctl<imaging::alphaPicture>& okay2 = optionRow(core::InstallerOption::desktopShortcut).tick;
  forms::Ctl<forms::Label>& Label5 = optionRow(core::InstallerOption::desktopShortcut).caption;
  forms::Ctl<imaging::alphaPicture>& runAtStartupBox = optionRow(core::InstallerOption::runAtStartup).box;
  forms::Ctl<imaging::alphaPicture>& okay3 = optionRow(core::InstallerOption::runAtStartup).tick;
  forms::Ctl<forms::Label>& Label14 = optionRow(core::InstallerOption::runAtStartup).caption;

  FORM_CONTROL(forms::Label, Label21, forms::hidden(row(200, 24, 145, 17)));
  FORM_CONTROL(forms::CommandButton, Command6, forms::hidden(row(352, 24, 17, 17, ">")));
  FORM_CONTROL(forms::Label, Label17,
               forms::hidden(coloured(row(kNoticeLeft, 40, kNoticeWidth, 17), look_.noticeColour)));
  FORM_CONTROL(forms::Label, Label6, row(8, 56, 489, 209 - look_.optionRowsTop - 56));
  FORM_CONTROL(forms::Label, Label2, on(0, 0, 216, 94, 17, "installation path"));
  FORM_CONTROL(forms::TextBox, Text1, on(0, 96, 213, 384, 18));
  FORM_CONTROL(forms::CommandButton, isButton1, on(0, 482, 212, 25, 19, "..."));

  // License page.
  FORM_CONTROL(forms::Label, Label7, on(1, 16, 8, 497, 27, "", titleFont()));

  // Progress page.
  FORM_CONTROL(forms::Label, Label12, wrapped(on(2, 8, 40, 233, 145), look_.wrapsLongTexts));
  FORM_CONTROL(imaging::alphaPicture, preview, on(2, 248, 8, 248, 181));
  FORM_CONTROL(forms::Label, Label13, on(2, 8, look_.stageLineTop, 193, 15, look_.stageCaption));
  FORM_CONTROL(imaging::alphaPicture, installing, shownIf(look_.spinnerShown, on(2, 424, 120, 71, 71)));
  FORM_CONTROL(forms::ProgressBar, pb, on(2, 8, 208, 496, 17));

  // End page.
  FORM_CONTROL(forms::Label, Label18, on(3, kInstructionLeft, 176, look_.instructionWidth, 17));
  FORM_CONTROL(forms::Line, Line1, separator());
  FORM_CONTROL(forms::Label, Label15, on(3, 8, 216, 497, 17));

  // Page titles: element 0 on the end page, 1 on the progress page.
  FORM_CONTROL_ARRAY(forms::Label, Label11,
                     {on(3, 16, 8, 300, 27, "Finished!", titleFont()),
                      on(2, 16, 8, 300, 27, "Installing", titleFont())});

  // Below the pages.
  forms::Ctl<forms::Label> versionLine{this, look_.versionLineName, belowPages(8, 328, 321, 17)};
  FORM_CONTROL(forms::Label, Label19, belowPages(456, 328, 137, 17));
  FORM_CONTROL(forms::Label, Label16, belowPages(kLinesLeft, kPublisherRowTop, publisherLineWidth(), kLineHeight));
  FORM_CONTROL(forms::Label, Label10,
               belowPages(look_.freeSpaceLineLeft, kPublisherRowTop, kLinesRight - look_.freeSpaceLineLeft,
                          kLineHeight));
  FORM_CONTROL(forms::CommandButton, isButton2, forms::disabled(belowPages(232, 370, 49, 25, "<")));
  FORM_CONTROL(forms::CommandButton, Command2, belowPages(288, 370, 113, 25, "Exit"));
  FORM_CONTROL(forms::CommandButton, Command1, belowPages(408, 370, 185, 25, "Install"));

  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer2, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer3, {.enabled = false, .interval = 50});
  FORM_CONTROL(forms::Timer, Timer4, {.enabled = false, .interval = 1});
  FORM_CONTROL(forms::Timer, Timer5, {.enabled = false, .interval = 1});

  // An option counts as ticked while its tick is visible.
  static bool ticked(const imaging::alphaPicture& tick) { return tick.Visible(); }
  OptionRow& optionRow(core::InstallerOption option);
  // The welcome page's rows as the package offers them: a row not offered loses its box and
  // caption, an offered one shows its default tick. Windows 7 pins to the taskbar instead of
  // making a quick-launch shortcut.
  void showShortcutOffers(const core::InstallerSettings& settings, bool taskbarPin);
  // The box and tick pictures of every row, each file decoded once; for the window's other
  // boxes and ticks too.
  struct OptionPictures {
    std::unique_ptr<imaging::c32bppDIB> box, tick;
  };
  OptionPictures loadOptionPictures(const core::Path& boxFile, const core::Path& tickFile);
  // The notice line's caption. One wider than the line's design takes the free room to its left,
  // the line keeping its right edge: the fonts may be wider than the ones it was laid out with.
  void setNotice(const std::string& caption);
  // The publisher line's caption. One wider than the line's design, which would run under the
  // free-space line, moves to the look's empty row and takes the whole width of the lines there.
  void setPublisherLine(const std::string& caption);
  // The free-space line's caption, also the repair's uninstall link. One wider than the line's
  // design takes the free room to its left, the line keeping its right edge; where the publisher
  // line's text in the same row leaves too little, that line gives way down to a least width and
  // ends in an ellipsis.
  void setSpaceLine(const std::string& caption);
  // The welcome text, broken at its width. One taller than its design takes the room to the page's
  // left margin, then the room below the title's text, its last line kept above the option rows.
  void setWelcomeText(const std::string& caption);
  // The end page's instruction. One wider than the line's design grows to the page's right
  // margin, then to its left one.
  void setInstruction(const std::string& caption);

 protected:
  // A tick shown at full opacity, or hidden at none.
  static void showTicked(imaging::alphaPicture& tick, bool ticked);
  // The roll from page to page, a step per tick: the page being left shrinks on Timer4; once
  // it is all but gone it is hidden, and the next page, shown at no height, grows on Timer5.
  void rollOut(int leaving, int next);
  // True once the growing page has reached its full height.
  bool rolledIn(int next);

 private:
  static constexpr double kInstructionLeft = 40;
  static constexpr double kWelcomeTextLeft = 24, kWelcomeTextRight = 384;  // where the logo starts
  static constexpr double kTitleTop = 8;
  // What the publisher line keeps beside a long free-space line: a few words and the ellipsis.
  static constexpr double kPublisherLeastWidth = 120;

  static forms::ControlDesign frame(bool visible);
  static forms::ControlDesign shownIf(bool shown, forms::ControlDesign design);
  // On the welcome page, that far below the first shortcut row.
  forms::ControlDesign row(double left, double below, double width, double height, std::string caption = {}) const;
  std::deque<OptionRow> declareOptionRows();
  forms::ControlDesign separator() const;
  double publisherLineWidth() const { return look_.freeSpaceLineLeft - 15; }
};

}  // namespace wizardui
