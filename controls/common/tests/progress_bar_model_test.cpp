/*
 * Tests ProgressBarModel through RecordingWindow, a fake ProgressWindowPort that records every
 * message sent and keeps a range and style the way a real bar would. The fixture builds a model in
 * run mode, not on Windows XP, under the program name "brindle", and SetUp creates its window so
 * every test starts from a freshly made bar. Each test drives the model's setters and checks the
 * resulting messages, styles and rebuilds, the range validation that returns error 380,
 * design-time behaviour, marquee timing, persisted properties and the 16-bit word helpers.
 */
#include "controls/common/progress_bar_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

// One recorded message; the defaulted == lets whole vectors of them be compared.
struct Sent {
  unsigned message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const Sent&) const = default;
};

// Records what the control sends; keeps a range as a bar would, optionally
// only a 16-bit one, and reports a fixed state as a bar without states does.
class RecordingWindow final : public ProgressWindowPort {
 public:
  // Each call is a (re)build: it is counted, the new window starts with no extended style, and it
  // is marked open.
  bool create(std::uint32_t s) override {
    ++creates;
    style = s;
    extendedStyle = 0;
    open = true;
    return true;
  }
  void destroy() override { open = false; }
  bool exists() const override { return open; }
  std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    sent.push_back({message, wParam, lParam});
    // With only16Bits the 32-bit range message is ignored, as by a bar that lacks it, so the model
    // must fall back to the packed message.
    if (message == kProgressSetRange32 && !only16Bits) {
      low = static_cast<int>(wParam);
      high = static_cast<int>(lParam);
    }
    if (message == kProgressSetRange) {
      // The packed form carries low in the low word and high in the high word, each sign-extended
      // from 16 bits; pvMakeLong(0, 300) gives low 0, high 300.
      low = static_cast<std::int16_t>(lParam & 0xFFFF);
      high = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    }
    // As with the real range query, a nonzero wParam asks for the low limit and zero for the high
    // one.
    if (message == kProgressGetRange) return wParam ? low : high;
    if (message == kProgressGetState) return reportedState;
    return 0;
  }
  void changeStyles(std::uint32_t add, std::uint32_t remove, std::uint32_t addExtended) override {
    // Removal is applied after addition, so a bit in both masks ends up cleared.
    style = (style | add) & ~remove;
    extendedStyle |= addExtended;
  }
  void fitToHost() override {}
  void refresh() override {}

  bool sentAny(unsigned message) const {
    for (const Sent& s : sent) {
      if (s.message == message) return true;
    }
    return false;
  }

  std::vector<Sent> sent;
  int creates = 0;
  std::uint32_t style = 0, extendedStyle = 0;
  bool open = false;
  bool only16Bits = false;
  // A fresh fake bar reports the range 0 to 100.
  int low = 0, high = 100;
  int reportedState = 0;
};

// The style a new bar gets when no style option is set.
constexpr std::uint32_t kChildVisible = 0x50000000;

class ProgressBar : public testing::Test {
 protected:
  RecordingWindow window;
  ProgressBarModel bar{window, {.runMode = true, .windowsXP = false, .programName = "brindle"}};
  void SetUp() override { bar.CreateProgressWindow(); }
};

TEST_F(ProgressBar, ANewControlIsAnEmptySegmentedBarFrom0To100) {
  EXPECT_EQ(window.style, kChildVisible);
  EXPECT_EQ(window.low, 0);
  EXPECT_EQ(window.high, 100);
  // Creation ends by setting state 0.
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetState, 0, 0}));
  EXPECT_TRUE(window.sentAny(kProgressSetPos));
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.Appearance(), 1);
}

TEST_F(ProgressBar, ValuesOutsideTheRangeAreRefusedWithError380) {
  // 101 lies above the default maximum of 100, so the value stays 0 and the error's source is
  // prefixed with the program name.
  PropertyResult refused = bar.setValue(101);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->number, 380);
  EXPECT_EQ(refused->source, "brindle.ctlProgressBar");
  EXPECT_EQ(bar.Value(), 0);

  EXPECT_FALSE(bar.setMax(200));
  EXPECT_FALSE(bar.setValue(101));
  EXPECT_EQ(bar.Value(), 101);
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetPos, 101, 0}));

  // 201 lies above Max 200 and -1 below Min 0, so both are refused; after Min becomes 50, a Max of
  // 49 is refused too, leaving 50 to 200.
  EXPECT_TRUE(bar.setMin(201));
  EXPECT_TRUE(bar.setValue(-1));
  EXPECT_FALSE(bar.setMin(50));
  EXPECT_TRUE(bar.setMax(49));
  EXPECT_EQ(bar.Min(), 50);
  EXPECT_EQ(bar.Max(), 200);
}

TEST(ProgressBarDesign, AFormBeingDesignedRefusesSilentlyAndShowsAFullBar) {
  RecordingWindow window;
  // runMode false is a form being designed.
  ProgressBarModel bar{window, {.runMode = false, .windowsXP = false, .programName = {}}};
  bar.CreateProgressWindow();
  // In design the bar is drawn full, at position 100, whatever Value holds.
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetPos, 100, 0}));
  bar.setScrolling(1);
  EXPECT_EQ(window.style & 0x01, 0u);  // smooth only in a running program

  // Out-of-range values are refused without an error result, and nothing is stored.
  EXPECT_FALSE(bar.setValue(500));
  EXPECT_FALSE(bar.setMin(500));
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.Min(), 0);
}

TEST_F(ProgressBar, SettersGivenTheStoredValueDoNothingButValueIsSentAgain) {
  bar.setValue(40);
  // Clears the change flag so the check below sees only what these setters did.
  bar.takeChanged();
  window.sent.clear();
  int creates = window.creates;

  EXPECT_FALSE(bar.setMax(100));
  EXPECT_FALSE(bar.setMin(0));
  bar.setScrolling(0);
  bar.setAppearance(1);
  bar.setBorderStyle(0);
  bar.setMarquee(false);
  bar.setState(0);
  EXPECT_TRUE(window.sent.empty());
  EXPECT_EQ(window.creates, creates);
  EXPECT_FALSE(bar.takeChanged());

  // Value alone is resent even when it is unchanged.
  bar.setValue(40);
  EXPECT_EQ(window.sent, (std::vector<Sent>{{kProgressSetPos, 40, 0}}));
}

TEST_F(ProgressBar, CreationStylesRebuildTheWindow) {
  struct Case {
    int appearance, border;
    std::uint32_t style, extended;
  };
  // Appearance 0 brings extended style 0x200 and border 1 adds 0x800000, except with appearance 2,
  // where the border bit is dropped.
  const Case cases[] = {
      {0, 0, kChildVisible, 0x200}, {0, 1, kChildVisible | 0x800000, 0x200},
      {1, 0, kChildVisible, 0},     {1, 1, kChildVisible | 0x800000, 0},
      {2, 1, kChildVisible, 0},
  };
  for (const Case& c : cases) {
    bar.setAppearance(c.appearance);
    bar.setBorderStyle(c.border);
    EXPECT_EQ(window.style, c.style) << c.appearance << c.border;
    EXPECT_EQ(window.extendedStyle, c.extended) << c.appearance << c.border;
  }
  bar.setScrolling(1);
  EXPECT_EQ(window.style & 0x01, 0x01u);
}

TEST_F(ProgressBar, MarqueeStepsEvery30MillisecondsAndOffRestoresTheValue) {
  bar.setValue(60);
  window.sent.clear();
  // Marquee adds style bit 0x08 and starts the animation with a 30 ms step.
  bar.setMarquee(true);
  EXPECT_EQ(window.style & 0x08, 0x08u);
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetMarquee, 1, 30}));

  window.sent.clear();
  // Turning it off stops the animation and then restores the stored value of 60.
  bar.setMarquee(false);
  EXPECT_EQ(window.style & 0x08, 0u);
  ASSERT_GE(window.sent.size(), 2u);
  EXPECT_EQ(window.sent[window.sent.size() - 2], (Sent{kProgressSetMarquee, 0, 30}));
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetPos, 60, 0}));
}

TEST(ProgressBarXP, MarqueeStepsEvery100MillisecondsOnWindowsXP) {
  RecordingWindow window;
  ProgressBarModel bar{window, {.runMode = true, .windowsXP = true, .programName = {}}};
  bar.CreateProgressWindow();
  bar.setMarquee(true);
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetMarquee, 1, 100}));
}

TEST_F(ProgressBar, StateIsSentAndTheGetterAsksTheWindowSinceWineKeepsNoState) {
  // The getter asks the window each time instead of returning what was set.
  bar.setState(2);
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetState, 2, 0}));
  EXPECT_EQ(bar.State(), 0);  // a bar without states reports 0
  window.reportedState = 2;
  EXPECT_EQ(bar.State(), 2);
  // A rebuilt window gets the state again.
  bar.setScrolling(1);
  EXPECT_TRUE(window.sentAny(kProgressSetState));
}

TEST_F(ProgressBar, ABarWithOnly16BitRangesGetsTheOldRangeMessage) {
  window.only16Bits = true;
  window.sent.clear();
  // The fake ignored the 32-bit message, so the model resent the range packed into one long.
  bar.setMax(300);
  EXPECT_EQ(window.sent.back(), (Sent{kProgressSetRange, 0, pvMakeLong(0, 300)}));
  EXPECT_EQ(window.high, 300);
}

TEST_F(ProgressBar, AligningToTheLeftOrRightEdgeMakesTheBarVertical) {
  int creates = window.creates;
  // Alignment 0 does not rebuild; 3 and 4 make the bar vertical and 1 does not.
  bar.resized(0);
  EXPECT_EQ(window.creates, creates);
  bar.resized(3);
  EXPECT_EQ(window.style & 0x04, 0x04u);
  bar.resized(1);
  EXPECT_EQ(window.style & 0x04, 0u);
  bar.resized(4);
  EXPECT_EQ(window.style & 0x04, 0x04u);
}

TEST_F(ProgressBar, PersistedPropertiesRoundTripAndMaxIsReadBeforeMin) {
  // A bar with only default values writes no properties.
  EXPECT_TRUE(bar.WriteProperties().empty());

  RecordingWindow otherWindow;
  ProgressBarModel loaded{otherWindow, {}};
  loaded.CreateProgressWindow();
  PropertyBag saved{{"Appearance", 0}, {"Min", 150}, {"Max", 200}, {"Value", 180}, {"Scrolling", 1}};
  // Min 150 exceeds the default Max of 100, so it is accepted only because Max 200 is read first.
  EXPECT_FALSE(loaded.ReadProperties(saved));
  EXPECT_EQ(loaded.Appearance(), 0);
  EXPECT_EQ(otherWindow.extendedStyle, 0x200u);
  EXPECT_EQ(loaded.Min(), 150);
  EXPECT_EQ(loaded.Value(), 180);
  EXPECT_EQ(loaded.WriteProperties(), saved);

  RecordingWindow badWindow;
  ProgressBarModel bad{badWindow, {}};
  // Min 60 exceeds Max 50, so it is refused and reported as an error; Min stays 0.
  EXPECT_TRUE(bad.ReadProperties({{"Max", 50}, {"Min", 60}}));
  EXPECT_EQ(bad.Min(), 0);
  EXPECT_EQ(bad.Max(), 50);
}

TEST(ProgressBarWords, SplitAndJoinSixteenBitHalves) {
  struct Case {
    std::int32_t value;
    int high, low;
  };
  // The halves are read unsigned: -1 gives 65535 in each, and only the top bit set gives a high
  // half of 32768.
  const Case cases[] = {
      {0, 0, 0},
      {0x00010002, 1, 2},
      {-1, 65535, 65535},
      {0x7FFF8000, 32767, 32768},
      {static_cast<std::int32_t>(0x80000000u), 32768, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pvHiWord(c.value), c.high) << c.value;
    EXPECT_EQ(pvLoWord(c.value), c.low) << c.value;
    EXPECT_EQ(pvMakeLong(c.low, c.high), c.value) << c.value;
  }
}

}  // namespace
}  // namespace core
