/*
 * Tests the image control's pure layout helpers by calling each one directly with small numbers
 * that can be checked by hand. ImageScales sizes a picture for a scale method. PlaceImage centres
 * it and reports its diagonal when rotating. FoldOpacity and FoldAngle bring values into range.
 * The button helpers decide which mouse button a click reports. PlanFade and NextFadeTick step an
 * opacity towards a target. No state is shared between tests; runFade chains PlanFade and
 * NextFadeTick the way successive ticks would.
 */
#include "imaging/control/image_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace imaging {
namespace {

TEST(ImageLayout, ScalesForEachMethod) {
  struct Case {
    std::int32_t w, h, method, dw, dh;
    bool rotated;
    ImageSize expected;
  };
  // Columns are picture width and height, scale method, destination width and height, the rotate
  // flag, and the size expected back. In the rotated rows both sides are scaled by the destination
  // over the diagonal, e.g. 200 / 54 = 3.70 gives 50 x 3.70 = 185 and 20 x 3.70 = 74. For
  // scale-down-only into 40 x 40, 40 / 54 = 0.74 gives 37 and 14.8, rounded to 15.
  const Case cases[] = {
      {50, 20, smScaleDownOnly, 200, 200, false, {50, 20}},
      {50, 20, smScaleToFit, 200, 200, false, {200, 80}},
      {50, 20, smScaleToFit, 200, 200, true, {185, 74}},  // diagonal 54 (53.85 rounded)
      {50, 20, smScaleDownOnly, 200, 200, true, {50, 20}},
      {50, 20, smScaleDownOnly, 40, 40, true, {37, 15}},
      {50, 20, smStretch, 200, 100, false, {200, 100}},
      {50, 20, smStretch, 200, 100, true, {185, 37}},
      {50, 20, smActualSize, 10, 10, true, {50, 20}},
      {400, 100, smScaleDownOnly, 200, 200, false, {200, 50}},
      {3, 2, smScaleToFit, 5, 5, false, {5, 3}},  // 3.33 and 2 x 5/3 = 3.33
      {2, 1, smScaleToFit, 5, 5, false, {5, 2}},  // 2.5 rounds to even
  };
  for (const Case& c : cases) {
    ImageScalesInput in{c.w, c.h, c.method, c.dw, c.dh, c.rotated};
    EXPECT_EQ(ImageScales(in), c.expected) << c.w << "x" << c.h << " method " << c.method << " rotated " << c.rotated;
  }
  // With smFixedSize the two trailing fields are returned as they are, whatever the picture or
  // destination size.
  ImageScalesInput fixed{50, 20, smFixedSize, 200, 200, false, 33, 44};
  EXPECT_EQ(ImageScales(fixed), (ImageSize{33, 44}));
}

// The first two arguments are the control size. Unrotated 64 x 64 in 200 x 100 gives (200 - 64) /
// 2 = 68 and (100 - 64) / 2 = 18. Rotated, the diagonal 90.5 rounds to 91, so x = (200 - 91) / 2 =
// 54 and y = 4, with the halves dropped.
TEST(ImageLayout, PlacesCentredWithDiagonalWhenRotating) {
  const Placement plain = PlaceImage(200, 100, 64, 64, 64, 64, false, false);
  EXPECT_EQ(plain.destX, 68);
  EXPECT_EQ(plain.destY, 18);
  EXPECT_TRUE(plain.naturalSize);

  const Placement turned = PlaceImage(200, 100, 64, 64, 64, 64, true, false);
  EXPECT_EQ(turned.destDiagonal, 91);
  EXPECT_EQ(turned.destX, 54);
  EXPECT_EQ(turned.destY, 4);
  EXPECT_FALSE(turned.naturalSize);

  // A picture larger than the control starts at its edge; a rotated one may start before it.
  const Placement large = PlaceImage(50, 50, 80, 60, 80, 60, false, false);
  EXPECT_EQ(large.destX, 0);
  EXPECT_EQ(large.destY, 0);
  const Placement largeTurned = PlaceImage(50, 50, 80, 60, 80, 60, true, false);
  // The 80 x 60 picture has a diagonal of 100, so (50 - 100) / 2 = -25. The same call with the
  // last flag set is held at 0.
  EXPECT_EQ(largeTurned.destX, -25);
  const Placement fixedTurned = PlaceImage(50, 50, 80, 60, 80, 60, true, true);
  EXPECT_EQ(fixedTurned.destX, 0);

  // naturalSize is false when the third and fourth arguments differ from the fifth and sixth.
  EXPECT_FALSE(PlaceImage(200, 100, 128, 64, 64, 64, false, false).naturalSize);
}

TEST(ImageLayout, FoldsOpacityAndAngle) {
  const std::pair<std::int32_t, std::int32_t> opacities[] = {{100, 100}, {250, 50},   {-20, 20}, {0, 0},
                                                             {200, 100}, {-100, 100}, {150, 50}, {99, 99}};
  // Opacities are checked only at these pairs: negatives turn positive, and 150 and 250 fold to 50
  // while 200 gives 100.
  for (auto [in, out] : opacities) EXPECT_EQ(FoldOpacity(in), out) << in;
  // Angles keep their sign, as a C++ remainder by 360 would, so -400 gives -40 and 720 gives 0.
  const std::pair<std::int32_t, std::int32_t> angles[] = {{370, 10}, {-30, -30}, {720, 0}, {-400, -40}, {359, 359}};
  for (auto [in, out] : angles) EXPECT_EQ(FoldAngle(in), out) << in;
}

TEST(ImageLayout, ClickReportsTheLastReleasedButtonPressedHere) {
  std::uint16_t b = 0;
  b = ButtonsAfterDown(b, 1);
  b = ButtonsAfterUp(b, 1);
  EXPECT_EQ(ClickButton(b), 1);
  b = ButtonsAfterDown(b, 2);
  b = ButtonsAfterUp(b, 2);
  EXPECT_EQ(ClickButton(b), 2);
  // A release of a button never pressed over the control leaves nothing to report.
  EXPECT_EQ(ClickButton(ButtonsAfterUp(0, 1)), 0);
  // A release of a different button than the one pressed (4 after 1) also reports nothing.
  EXPECT_EQ(ClickButton(ButtonsAfterUp(ButtonsAfterDown(0, 1), 4)), 0);
}

// Uses a 30 ms interval and feeds each tick's opacity into the next tick until it reports ended.
// The 200-tick guard stops a fade that never ends. An empty result means the plan did not start.
std::vector<std::int32_t> runFade(std::int32_t from, std::int32_t target, std::int32_t step) {
  const FadePlan plan = PlanFade(from, target, step, 30);
  std::vector<std::int32_t> seen;
  if (!plan.starts) return seen;
  std::int32_t opacity = from;
  for (int guard = 0; guard < 200; ++guard) {
    const FadeTick tick = NextFadeTick(opacity, plan.step, plan.target);
    opacity = tick.opacity;
    seen.push_back(opacity);
    if (tick.ended) break;
  }
  return seen;
}

TEST(ImageLayout, FadesStepTowardsTheClampedTarget) {
  EXPECT_EQ(runFade(100, 0, 20), (std::vector<std::int32_t>{80, 60, 40, 20, 0}));
  // The target 150 is clamped to 100, so the last step goes from 90 to 100 rather than to 120.
  EXPECT_EQ(runFade(0, 150, 30), (std::vector<std::int32_t>{30, 60, 90, 100}));
  EXPECT_EQ(runFade(0, 100, -25), (std::vector<std::int32_t>{25, 50, 75, 100}));  // the sign follows the target
  // Equal start and target, or a zero step, do not start a fade.
  EXPECT_TRUE(runFade(50, 50, 10).empty());
  EXPECT_TRUE(runFade(100, 0, 0).empty());
  // An interval of 5 comes back as 10, and a target of -5 is clamped to 0.
  EXPECT_EQ(PlanFade(0, 100, 10, 5).interval, 10);
  EXPECT_EQ(PlanFade(0, -5, 10, 30).target, 0);
}

}  // namespace
}  // namespace imaging
