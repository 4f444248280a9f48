#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/services/full_path.h"
#include "forms/form.h"
#include "tests/support/test_session.h"
#include "imaging/control/alpha_picture.h"
#include "imaging/platform/gdiplus_api.h"
#include "picture_fixtures.h"
#include "tests/support/screenshot.h"

namespace imaging {
namespace {

// A JPEG background with three copies of a PNG whose edge fades into transparency:
// plain with a shadow, buffered at 40 percent opacity, and turned by 30 degrees.
class ShowcaseForm : public forms::Form {
 public:
  ShowcaseForm()
      : Form({.caption = "alpha picture", .width = 480, .height = 300, .scaleMode = forms::ScaleMode::Pixels}) {}
  FORM_CONTROL(alphaPicture, background, {.left = 0, .top = 0, .width = 480, .height = 300});
  FORM_CONTROL(alphaPicture, plain, {.left = 20, .top = 90, .width = 140, .height = 140});
  FORM_CONTROL(alphaPicture, faded, {.left = 170, .top = 90, .width = 140, .height = 140});
  FORM_CONTROL(alphaPicture, turned, {.left = 320, .top = 80, .width = 150, .height = 150});
};

// An orange ring with a white centre; alpha falls to 0 over the outer 10 pixels.
std::vector<std::uint8_t> ringPng() {
  return fixtures::MakePng(120, 120, [](int x, int y) {
    const double d = std::hypot(x - 59.5, y - 59.5);
    const double edge = std::clamp((60.0 - d) / 10.0, 0.0, 1.0);
    const auto a = static_cast<std::uint32_t>(edge * 255);
    const std::uint32_t rgb = d < 25 ? 0xFFFFFF : (x < 60 ? 0xF08020 : 0x2040C0);
    return (a << 24) | rgb;
  });
}

TEST(AlphaPictureScreenshot, PngWithAlphaOverAJpegFadedAndRotated) {
  if (!GdiPlus()) GTEST_SKIP() << "the pictures are decoded through GDI+";
  forms::TestSession session;
  ShowcaseForm form;
  form.load();
  ASSERT_TRUE(form.background->LoadImage_FromFile(*core::fullPathOf("alpha_picture_fixtures\\background.jpg")));
  form.background->setScaleMethod(smStretch);
  form.faded->setAutoRedraw(true);  // drawn from its buffer, the opacity applied when painting
  const auto ring = ringPng();
  for (alphaPicture* p : {&*form.plain, &*form.faded, &*form.turned}) ASSERT_TRUE(p->LoadImage_FromArray(ring));
  form.plain->setShadowEnabled(true);
  form.plain->setShadowDepth(4);
  form.plain->OffsetShadow(6, 6);
  form.faded->setOpacity(40);
  form.turned->setRotateEnabled(true);
  form.turned->setRotation(30);

  const auto shot = velmora::test::saveScreenshot(form.hwnd(), "alpha-picture");
  ASSERT_FALSE(shot.pixels.empty());
  const auto pixel = [&](int x, int y) { return shot.clientPixel(x, y); };

  // The plain copy's white centre and orange left side, the background in its clear corner.
  EXPECT_EQ(pixel(90, 160), 0xFFFFFFu);
  const std::uint32_t orange = pixel(45, 160);
  EXPECT_GT((orange >> 16) & 0xFF, 0xD0u);
  EXPECT_LT(orange & 0xFF, 0x60u);
  EXPECT_NE(pixel(31, 101), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
  // The faded centre lets the background through.
  const std::uint32_t fadedCentre = pixel(240, 160);
  EXPECT_NE(fadedCentre, 0xFFFFFFu);
  EXPECT_NE(fadedCentre, pixel(175, 95));
}

}  // namespace
}  // namespace imaging
