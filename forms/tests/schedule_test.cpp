/*
 * Checks three small pieces of form support on their own: converting between twips and pixels at a
 * given dpi, splitting a handler name into its control and event, and a timer schedule driven by a
 * virtual clock. The timer tests start timers with an id and an interval, then call advance with a
 * callback that reads now(), so each recorded tick pairs the time it fired with its timer id.
 */
#include <gtest/gtest.h>

#include "forms/events.h"
#include "forms/scale.h"
#include "forms/timer_schedule.h"

namespace forms {
namespace {

TEST(Scale, TwipsRoundToNearestPixel) {
  struct Case {
    double twips;
    int dpi;
    int pixels;
  } cases[] = {{1440, 96, 96}, {15, 96, 1}, {7, 96, 0}, {8, 96, 1}, {14250, 96, 950}, {1440, 120, 120}, {-15, 96, -1}};
  // The cases follow pixels = twips × dpi / 1440, rounded to nearest: 7 × 96 / 1440 = 0.47 gives
  // 0, 8 gives 0.53 so 1, 14250 gives 950 and −15 gives −1.
  for (const auto& c : cases) EXPECT_EQ(toPixels(c.twips, ScaleMode::Twips, c.dpi), c.pixels) << c.twips;
  EXPECT_EQ(toPixels(37.4, ScaleMode::Pixels, 96), 37);
  EXPECT_DOUBLE_EQ(fromPixels(96, ScaleMode::Twips, 96), 1440);
  EXPECT_DOUBLE_EQ(fromPixels(96, ScaleMode::Pixels, 96), 96);
}

TEST(HandlerName, SplitsAtTheLastUnderscore) {
  struct Case {
    const char* name;
    const char* control;
    Event event;
  } cases[] = {
      {"Command1_Click", "Command1", Event::Click},
      {"Form_QueryUnload", "Form", Event::QueryUnload},
      {"settingset_Blank_Change", "settingset_Blank", Event::Change},
      {"List1_ItemCheck", "List1", Event::ItemCheck},
  };
  // settingset_Blank_Change keeps its inner underscore in the control name because only the last
  // underscore splits.
  for (const auto& c : cases) {
    const auto parsed = parseHandlerName(c.name);
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(parsed->control, c.control);
    EXPECT_EQ(parsed->event, c.event);
  }
  for (const char* bad : {"Command1", "Command1_Clicked", "_Click", ""}) EXPECT_FALSE(parseHandlerName(bad)) << bad;
}

TEST(TimerSchedule, TicksInTimeOrderAndRestartsCount) {
  TimerSchedule s;
  std::vector<std::pair<long long, TimerSchedule::Id>> ticks;
  auto record = [&](TimerSchedule::Id id) { ticks.push_back({s.now(), id}); };
  s.start(1, 100);
  s.start(2, 250);
  s.advance(500, record);
  // Timer 1 is due every 100 and timer 2 every 250, so both fall due at 500; the expected list
  // puts timer 2 first there.
  const std::vector<std::pair<long long, TimerSchedule::Id>> expected = {{100, 1}, {200, 1}, {250, 2}, {300, 1},
                                                                         {400, 1}, {500, 2}, {500, 1}};
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(s.now(), 500);

  // Restarting counts a full interval from now; stopping ends the ticks.
  ticks.clear();
  s.advance(50, record);
  // At 550 timer 1 would next tick at 600; restarting it here moves that tick to 650, the only one
  // before 670.
  s.start(1, 100);
  s.stop(2);
  s.advance(120, record);
  EXPECT_EQ(ticks, (std::vector<std::pair<long long, TimerSchedule::Id>>{{650, 1}}));
}

TEST(TimerSchedule, ATickMayStopOrRestartTimers) {
  TimerSchedule s;
  int ticks = 0;
  s.start(1, 10);
  s.start(2, 0);  // a zero interval never ticks
  EXPECT_FALSE(s.running(2));
  s.advance(100, [&](TimerSchedule::Id id) {
    ++ticks;
    if (ticks == 3) s.stop(id);
  });
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(s.now(), 100);
}

}  // namespace
}  // namespace forms
