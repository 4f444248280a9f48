/*
 * Builds the wizard's window and lays out its texts. The design helpers place controls on a page
 * frame or below the pages, and the constructor binds every option row's clicks. Each set method
 * sets a label's caption, then moves and resizes it to fit, trading room between neighbours: the
 * publisher line with the free-space line, and the title with the welcome text. rollOut and
 * rolledIn advance a page change one step per call, and rollOut switches from Timer4 to Timer5
 * once the leaving page is gone.
 */
#include "wizardui/wizard_pages.h"

#include <algorithm>
#include <cstdlib>

#include "core/formats/numbers.h"
#include "wizardui/option_rows.h"

namespace wizardui {

// The page number picks the frame in the "mainzone" array.
forms::ControlDesign on(int page, double left, double top, double width, double height, std::string caption,
                        std::optional<forms::Font> font) {
  return forms::placed("mainzone", page, left, top, width, height, std::move(caption), std::move(font));
}

forms::ControlDesign belowPages(double left, double top, double width, double height, std::string caption) {
  // No container name and index -1, unlike the page controls.
  return forms::placed({}, -1, left, top, width, height, std::move(caption));
}

forms::ControlDesign wrapped(forms::ControlDesign design, bool wraps) {
  design.wordWrap = wraps;
  return design;
}

forms::ControlDesign coloured(forms::ControlDesign design, forms::Color colour) {
  design.foreColor = colour;
  return design;
}

forms::Font titleFont() { return {.name = "Segoe UI", .size = 14}; }

WizardPages::WizardPages(WizardLook look, bool showsFrameFirst)
    : Form({.caption = "Installation",
            .width = 600,
            .height = 400,
            .scaleMode = forms::ScaleMode::Pixels,
            .border = forms::BorderStyle::FixedSingle,
            .font = {.name = "Segoe UI", .size = 8.25},
            .backColor = 0x00FFFFFF,
            .maxButton = false,
            .showsFrameFirst = showsFrameFirst}),
      look_(std::move(look)) {
  // Each row's click handlers are bound once, here, with the look's choice of whether captions
  // toggle.
  for (OptionRow& row : optionRows) row.bindClicks(*this, look_.captionsToggle);
}

std::deque<OptionRow> WizardPages::declareOptionRows() {
  std::deque<OptionRow> rows;
  // A deque, because OptionRow cannot be copied and emplace_back on a deque never moves the rows
  // already in it.
  for (const OptionRowDesign& design : optionRowTable(look_)) rows.emplace_back(this, design);
  return rows;
}

OptionRow& WizardPages::optionRow(core::InstallerOption option) {
  // The first row whose design offers the option.
  for (OptionRow& row : optionRows)
    if (row.design().option == option) return row;
  // Only the table's own lines are asked for.
  std::abort();
}

WizardPages::OptionPictures WizardPages::loadOptionPictures(const core::Path& boxFile, const core::Path& tickFile) {
  OptionRow& first = optionRows.front();
  // Decoded once through the first row's controls and handed to every row; optionRows must not be
  // empty.
  OptionPictures pictures{first.box->DecodeImage_FromFile(boxFile), first.tick->DecodeImage_FromFile(tickFile)};
  for (OptionRow& row : optionRows) row.showPictures(pictures.box.get(), pictures.tick.get());
  return pictures;
}

// The frames lie at 44, 63 with 509 x 233 pixels; the buttons and lines below them.
forms::ControlDesign WizardPages::frame(bool visible) {
  return {.left = 44,
          .top = 63,
          .width = 509,
          .height = kPageHeight,
          .visible = visible,
          .backColor = 0x00FFFFFF,
          .scaleMode = forms::ScaleMode::Pixels,
          .border = false};
}

void WizardPages::showShortcutOffers(const core::InstallerSettings& settings, bool taskbarPin) {
  if (taskbarPin) Label20->setCaption("Pin to taskbar");
  for (OptionRow& row : optionRows) {
    // Only welcome-page rows are set from the settings; the end-page row keeps its state here.
    if (row.design().page != 0) continue;
    const auto& option = core::installerOption(row.design().option);
    // offeredBy and tickedByDefault point to members of the settings. For example, offered on and
    // ticked off shows the row unticked.
    const bool offered = core::isOn(settings.*option.offeredBy);
    row.showTicked(offered && core::isOn(settings.*option.tickedByDefault));
    row.setShown(offered);
  }
  // Without a main executable no shortcut and no start-up entry can apply.
  if (!look_.rowsNeedMainExecutable || !settings.mainExecutable.empty()) return;
  for (OptionRow& row : optionRows) {
    row.showTicked(false);
    if (row.design().page == 0) row.setShown(false);
  }
}

void WizardPages::showTicked(imaging::alphaPicture& tick, bool ticked) {
  tick.setVisible(ticked);
  tick.setOpacity(ticked ? 100 : 0);
}

void WizardPages::rollOut(int leaving, int next) {
  // A 230-high page shrinks to 10 after 11 calls. At 15 or less it is hidden and the next page
  // starts at height 0.
  constexpr int kStep = 20, kGoneHeight = 15;
  forms::PictureBox& page = mainzone[leaving];
  page.setHeight(page.Height() - kStep);
  if (page.Height() > kGoneHeight) return;
  page.setVisible(false);
  mainzone[next].setHeight(0);
  mainzone[next].setVisible(true);
  Timer5->setEnabled(true);
  Timer4->setEnabled(false);
}

bool WizardPages::rolledIn(int next) {
  // From 0 the page reaches 230 after 23 calls, and true tells the caller to stop.
  constexpr int kStep = 10, kFullHeight = 230;
  forms::PictureBox& page = mainzone[next];
  page.setHeight(page.Height() + kStep);
  return page.Height() >= kFullHeight;
}

forms::ControlDesign WizardPages::shownIf(bool shown, forms::ControlDesign design) {
  design.visible = shown;
  return design;
}

void WizardPages::setNotice(const std::string& caption) {
  Label17->setCaption(caption);
  const double right = kNoticeLeft + kNoticeWidth;
  // The notice keeps its right edge and grows leftwards, at least its design width and at most to
  // the page margin.
  const double width = std::clamp<double>(Label17->captionWidth(), kNoticeWidth, right - kPageMargin);
  Label17->Move(right - width, Label17->Top(), width, Label17->Height());
}

void WizardPages::setPublisherLine(const std::string& caption) {
  Label16->setCaption(caption);
  // Only a look with an empty row moves a too-wide publisher line there, across the whole line
  // width. Otherwise it stays in its row, and the free-space line is laid out again for it.
  if (look_.emptyRowTop && Label16->captionWidth() > publisherLineWidth())
    Label16->Move(kLinesLeft, *look_.emptyRowTop, kLinesRight - kLinesLeft, kLineHeight);
  else
    Label16->Move(kLinesLeft, kPublisherRowTop, publisherLineWidth(), kLineHeight);
  if (!Label10->Caption().empty()) setSpaceLine(Label10->Caption());
}

void WizardPages::setSpaceLine(const std::string& caption) {
  Label10->setCaption(caption);
  const auto& window = Label10->container();
  // The row is shared only while the publisher line sits in it with some text.
  const bool rowShared = Label16->Top() == kPublisherRowTop && !Label16->Caption().empty();
  // The publisher's text as drawn in its line's design.
  const double publisherWidth = std::min(window.toUnits(Label16->captionWidth()), publisherLineWidth());
  const double freeFrom = rowShared ? kLinesLeft + publisherWidth + kPageMargin : kLinesLeft;
  const double designWidth = kLinesRight - look_.freeSpaceLineLeft;
  const double needed = window.toUnits(Label10->captionWidth());
  // Where the publisher's text leaves too little room, the publisher line gives way and ends in an
  // ellipsis: the space left on the disk and the uninstall link are what the line is there for.
  const double widest =
      rowShared ? std::max(kLinesRight - freeFrom, kLinesRight - kLinesLeft - kPublisherLeastWidth - kPageMargin)
                : kLinesRight - kLinesLeft;
  // The lower bound keeps the design width. The max keeps clamp's bounds in order when the room
  // left is narrower than the design.
  const double width = std::clamp(needed, designWidth, std::max(designWidth, widest));
  Label10->Move(kLinesRight - width, kPublisherRowTop, width, kLineHeight);
  // The publisher line keeps its design's gap before the free-space line.
  if (rowShared) Label16->Move(kLinesLeft, kPublisherRowTop, publisherLineWidth() - (width - designWidth), kLineHeight);
}

void WizardPages::setWelcomeText(const std::string& caption) {
  Label3->setCaption(caption);
  // The title goes back to its design top, so each call starts from the same layout.
  Label1->Move(Label1->Left(), kTitleTop, Label1->Width(), Label1->Height());
  // Its design reaches a pixel into the first option row: the text stops above it.
  const double top = look_.welcomeTextTop;
  const double bottom = std::min(top + look_.welcomeTextHeight, look_.optionRowsTop);
  const auto fits = [&] { return Label3->container().toUnits(Label3->captionHeight()) <= Label3->Height(); };
  // First tried at its design width, then widened to the page's left margin.
  Label3->Move(kWelcomeTextLeft, top, kWelcomeTextRight - kWelcomeTextLeft, bottom - top);
  if (fits()) return;
  Label3->Move(kPageMargin, top, kWelcomeTextRight - kPageMargin, bottom - top);
  if (fits()) return;
  // Without its caption yet the title keeps its whole design.
  const double titleHeight =
      Label1->Caption().empty() ? Label1->Height() : Label1->container().toUnits(Label1->captionHeight());
  const double needed = Label3->container().toUnits(Label3->captionHeight());
  // What the room below the title still lacks, the title gives by rising into the page's top margin.
  const double lift = std::clamp(kTitleTop + titleHeight - (bottom - needed), 0.0, kTitleTop);
  Label1->Move(Label1->Left(), kTitleTop - lift, Label1->Width(), Label1->Height());
  // The text starts below the title. When even a full lift falls short, it keeps less height than
  // it needs.
  const double grown = std::max(kTitleTop - lift + titleHeight, bottom - needed);
  Label3->Move(kPageMargin, grown, kWelcomeTextRight - kPageMargin, bottom - grown);
}

void WizardPages::setInstruction(const std::string& caption) {
  Label18->setCaption(caption);
  // At least the look's width and at most to the page margin; it starts at kInstructionLeft unless
  // that would push its right edge past kPageRight.
  const double width = std::clamp<double>(Label18->captionWidth(), look_.instructionWidth, kPageRight - kPageMargin);
  Label18->Move(std::min(kInstructionLeft, kPageRight - width), Label18->Top(), width, Label18->Height());
}

forms::ControlDesign WizardPages::row(double left, double below, double width, double height,
                                      std::string caption) const {
  // Welcome-page controls placed relative to the option rows' top, so they move with the rows.
  return on(0, left, look_.optionRowsTop + below, width, height, std::move(caption));
}

forms::ControlDesign WizardPages::separator() const {
  // A horizontal line on frame 3 from x 32 to 472 at the look's separator top.
  return {.container = "mainzone",
          .containerIndex = 3,
          .visible = look_.separatorShown,
          .x1 = 32,
          .y1 = look_.separatorTop,
          .x2 = 472,
          .y2 = look_.separatorTop};
}

}  // namespace wizardui
