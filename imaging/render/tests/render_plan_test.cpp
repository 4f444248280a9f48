/*
 * Tests planRender against a 20 x 10 image: its early results, its normalised arguments and its
 * choice of path, plus opacityToAlpha. drawOwn runs the own path end to end on fixture pictures,
 * through planRender, runOwnPipeline, blendSource, clipBlendPlacement and composeOnto. These tests
 * check where mirrored, centred and partly hidden draws land, and that lightness, opacity and
 * grayscale each take effect once.
 */
#include <gtest/gtest.h>

#include "imaging/render/render_plan.h"
#include "pixel_fixture.h"

namespace imaging {
namespace {

using test::Bgra;
using test::Picture;

// Image and destination are present but GDI+, the token and AlphaBlend are off, so plans fall
// through to the own path unless a case sets them.
RenderTraits image20x10() {
  RenderTraits t;
  t.width = 20;
  t.height = 10;
  t.hasImage = true;
  t.hasDestination = true;
  return t;
}

TEST(RenderPlan, EarlyResults) {
  struct Case {
    const char* name;
    RenderArgs args;
    bool hasImage, hasDestination, result;
  };
  // Opacity below 1 answers with hasImage. SrcX 30 leaves 20 - 30 = -10 columns and SrcY 10 leaves
  // 0 rows. The huge SrcX is compared as 20 - 2147483600, which does not overflow.
  const Case cases[] = {
      {"opacity 0 with an image", {.Opacity = 0}, true, true, true},
      {"negative opacity with an image", {.Opacity = -5}, true, true, true},
      {"opacity 0 without an image", {.Opacity = 0}, false, true, false},
      {"no image", {}, false, true, false},
      {"no destination", {}, true, false, false},
      {"source left of nothing", {.SrcX = 30}, true, true, false},
      {"source below nothing", {.SrcY = 10}, true, true, false},
      {"source far beyond the image", {.SrcX = 2147483600, .srcWidth = 1000}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTraits t = image20x10();
    t.hasImage = c.hasImage;
    t.hasDestination = c.hasDestination;
    const RenderPlan plan = planRender(c.args, t);
    EXPECT_EQ(plan.path, RenderPath::Finished);
    EXPECT_EQ(plan.result, c.result);
  }
}

TEST(RenderPlan, Normalisation) {
  struct Case {
    const char* name;
    RenderArgs in;
    RenderArgs out;  // the fields compared below
  };
  // Cut to the image: 15 + 9 exceeds 20, so 5 columns remain, and 4 + 9 exceeds 10, so 6 rows
  // remain; the unset destHeight takes 10. Centred draws: 300 - |-200 / 2| = 200, or 300 - (-100)
  // = 400 when rotated, and 50 - 15 / 2 = 43.
  const Case cases[] = {
      {"defaults take the image size", {}, {.destWidth = 20, .destHeight = 10, .srcWidth = 20, .srcHeight = 10}},
      {"negative source position counts as 0",
       {.SrcX = -4, .SrcY = -1},
       {.destWidth = 20, .destHeight = 10, .srcWidth = 20, .srcHeight = 10}},
      {"negative source width mirrors the destination",
       {.srcWidth = -20, .srcHeight = -10},
       {.destWidth = -20, .destHeight = -10, .srcWidth = 20, .srcHeight = 10}},
      {"source cut to the image",
       {.destWidth = 5, .SrcX = 15, .SrcY = 4, .srcWidth = 9, .srcHeight = 9},
       {.destWidth = 5, .destHeight = 10, .SrcX = 15, .SrcY = 4, .srcWidth = 5, .srcHeight = 6}},
      {"opacity 150 is 50", {.Opacity = 150}, {.Opacity = 50}},
      {"opacity 200 is 100", {.Opacity = 200}, {.Opacity = 100}},
      {"opacity 101 is 1", {.Opacity = 101}, {.Opacity = 1}},
      {"lightness 150 is dropped", {.LightAdjustment = 150}, {.LightAdjustment = 0}},
      {"lightness -150 is dropped", {.LightAdjustment = -150}, {.LightAdjustment = 0}},
      {"lightness -100 is kept", {.LightAdjustment = -100}, {.LightAdjustment = -100}},
      {"centred, not rotated, takes absolute halves",
       {.destX = 300, .destY = 50, .destWidth = -200, .destHeight = 15, .CenterOnDestXY = true},
       {.destX = 200, .destY = 43}},
      {"centred and rotated takes signed halves",
       {.destX = 300, .destY = 50, .destWidth = -200, .destHeight = 15, .Angle = 45, .CenterOnDestXY = true},
       {.destX = 400, .destY = 43}},
  };
  // Zero size fields in out are skipped. SrcX, SrcY and lightness are always compared, opacity
  // only when the input is not 100, and destX and destY only for centred cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RenderArgs got = planRender(c.in, image20x10()).args;
    const RenderArgs& want = c.out;
    if (want.destWidth) {
      EXPECT_EQ(got.destWidth, want.destWidth);
    }
    if (want.destHeight) {
      EXPECT_EQ(got.destHeight, want.destHeight);
    }
    if (want.srcWidth) {
      EXPECT_EQ(got.srcWidth, want.srcWidth);
    }
    if (want.srcHeight) {
      EXPECT_EQ(got.srcHeight, want.srcHeight);
    }
    EXPECT_EQ(got.SrcX, want.SrcX);
    EXPECT_EQ(got.SrcY, want.SrcY);
    if (c.in.Opacity != 100) {
      EXPECT_EQ(got.Opacity, want.Opacity);
    }
    EXPECT_EQ(got.LightAdjustment, want.LightAdjustment);
    if (c.in.CenterOnDestXY) {
      EXPECT_EQ(got.destX, want.destX);
      EXPECT_EQ(got.destY, want.destY);
    }
  }
}

TEST(RenderPlan, PathChoice) {
  struct Case {
    const char* name;
    RenderArgs args;
    bool gdiPlus, token, alphaBlend, highQuality;
    RenderPath path;
  };
  using P = RenderPath;
  const RenderArgs plain{};
  const RenderArgs stretched{.destWidth = 40};
  const RenderArgs mirrored{.srcWidth = -20};
  // Angles 360 and 720 reach AlphaBlend as plain draws, while 359.7 rotates even with a GDI+
  // token. stretched asks for 40 columns from 20, and mirrored becomes destWidth -20. A
  // high-quality stretch with GDI+ but no token reaches GDI+ through the last fallback.
  const Case cases[] = {
      {"angle 360 is not rotated", {.Angle = 360}, false, false, true, false, P::AlphaBlend},
      {"angle 720 is not rotated", {.Angle = 720}, false, false, true, false, P::AlphaBlend},
      {"angle 0.3 is rotated", {.Angle = 0.3f}, false, false, true, false, P::Rotation},
      {"angle 359.7 is rotated", {.Angle = 359.7f}, true, true, true, false, P::Rotation},
      {"a GDI+ token goes ahead of AlphaBlend", plain, true, true, true, false, P::GdiPlus},
      {"plain draw with AlphaBlend", plain, true, false, true, false, P::AlphaBlend},
      {"low-quality stretch with AlphaBlend", stretched, false, false, true, false, P::AlphaBlend},
      {"high-quality stretch to GDI+", stretched, true, false, true, true, P::GdiPlus},
      {"high-quality stretch without GDI+", stretched, false, false, true, true, P::Own},
      {"mirror without GDI+", mirrored, false, false, true, false, P::Own},
      {"mirror with GDI+", mirrored, true, false, true, false, P::GdiPlus},
      {"grayscale without GDI+", {.grayScale = 0}, false, false, true, false, P::Own},
      {"lightness with GDI+", {.LightAdjustment = 20}, true, false, true, false, P::GdiPlus},
      {"nothing available", plain, false, false, false, false, P::Own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTraits t = image20x10();
    t.gdiPlusEnabled = c.gdiPlus;
    t.hasGdiToken = c.token;
    t.alphaBlendFriendly = c.alphaBlend;
    t.highQualityInterpolation = c.highQuality;
    EXPECT_EQ(planRender(c.args, t).path, c.path);
  }
}

TEST(RenderPlan, OpacityToAlpha) {
  EXPECT_EQ(opacityToAlpha(100), 255);
  EXPECT_EQ(opacityToAlpha(50), 127);
  // 1 * 255 / 100 truncates to 2.
  EXPECT_EQ(opacityToAlpha(1), 2);
}

// The own path end to end on plain buffers: pipeline, then the blend into a destination image.
Picture drawOwn(const Picture& image, RenderArgs args, int destWidth, int destHeight, bool highQuality = false) {
  // With no GDI+ or AlphaBlend traits, every draw must take the own path, as checked below.
  RenderTraits t;
  t.width = image.width();
  t.height = image.height();
  t.hasImage = t.hasDestination = true;
  const RenderPlan plan = planRender(args, t);
  EXPECT_EQ(plan.path, RenderPath::Own);
  Picture dest(destWidth, destHeight);
  OwnPipelineResult stage = runOwnPipeline(image.view(), plan.args, highQuality);
  // A refused pipeline leaves the destination blank.
  if (!stage.ok) return dest;
  // Resolves any pending lightness into the source that the placement addresses, before the
  // placement is cut to the destination.
  const ConstPixelView source = blendSource(image.view(), stage);
  BlendPlacement place = stage.placement;
  if (clipBlendPlacement(place, ImageSize{destWidth, destHeight}))
    composeOnto(source, place, opacityToAlpha(plan.args.Opacity), plan.args.grayScale, dest.view());
  return dest;
}

// Mirrored at destX 3, image column 19 lands at column 3 and image column 0 at 3 + 19 = 22; column
// 2 stays transparent.
TEST(OwnPipeline, MirroredDrawStartsAtDestX) {
  const Picture image = Picture::numbered(20, 10);
  const Picture dest = drawOwn(image, {.destX = 3, .srcWidth = -20}, 30, 10);
  EXPECT_EQ(dest.at(3, 0), image.at(19, 0));
  EXPECT_EQ(dest.at(22, 9), image.at(0, 9));
  EXPECT_EQ(dest.at(2, 0).a, 0);
}

// Centred without rotation, destX is 15 - |-20 / 2| = 5 and destY is 5 - 10 / 2 = 0, so the
// mirrored image spans columns 5 to 24.
TEST(OwnPipeline, CentredMirrorLandsOnDestX) {
  const Picture image = Picture::numbered(20, 10);
  const Picture dest = drawOwn(image, {.destX = 15, .destY = 5, .destWidth = -20, .CenterOnDestXY = true}, 30, 10);
  EXPECT_EQ(dest.at(5, 0), image.at(19, 0));
  EXPECT_EQ(dest.at(24, 0), image.at(0, 0));
}

// Each variant reaches lightness by a different route: unchanged (blendSource copies), mirrored
// only, scaled only, and mirrored then scaled. Black must end at 127 in every one.
TEST(OwnPipeline, LightnessIsAppliedOnceWhateverTheStages) {
  Picture image(4, 4);
  image.fill({0, 0, 0, 255});
  const RenderArgs variants[] = {
      {.LightAdjustment = 50},
      {.srcWidth = -4, .LightAdjustment = 50},
      {.destWidth = 8, .destHeight = 8, .LightAdjustment = 50},
      {.destWidth = -8, .destHeight = 8, .LightAdjustment = 50},
  };
  for (const RenderArgs& args : variants) {
    const Picture dest = drawOwn(image, args, 8, 8);
    EXPECT_EQ(dest.at(0, 0), (Bgra{127, 127, 127, 255}));
  }
}

// Scaling 4 to 8 at destX -2 hides 2 scaled columns. The 6 that remain start at column 0 with
// image column 1, and column 6 stays empty. At destX -8 nothing is visible and the pipeline
// refuses.
TEST(OwnPipeline, StretchPartlyLeftOfTheOriginIsDrawnFromZero) {
  const Picture image = Picture::numbered(4, 4);
  const Picture dest = drawOwn(image, {.destX = -2, .destWidth = 8, .destHeight = 8}, 8, 8);
  EXPECT_EQ(dest.at(0, 0), image.at(1, 0));
  EXPECT_EQ(dest.at(5, 7), image.at(3, 3));
  EXPECT_EQ(dest.at(6, 0).a, 0);

  const Picture nothing = drawOwn(image, {.destX = -8, .destWidth = 8}, 8, 8);
  EXPECT_EQ(nothing.at(0, 0).a, 0);
}

// Opacity 150 folds to 50, giving alpha 127, which also becomes the destination alpha over the
// transparent pixel.
TEST(OwnPipeline, OpacityAndGrayscaleReachTheBlend) {
  Picture image(1, 1);
  image.fill({0, 0, 255, 255});
  const Picture dest = drawOwn(image, {.Opacity = 150, .grayScale = 0}, 1, 1);
  EXPECT_EQ(dest.at(0, 0), (Bgra{37, 37, 37, 127}));
}

}  // namespace
}  // namespace imaging
