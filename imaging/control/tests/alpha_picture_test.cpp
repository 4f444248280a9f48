/*
 * Tests the alphaPicture control placed twice on a small form: layout and rotation, timed opacity
 * fades, mouse enter and exit across the two controls, clicks, clipped painting, hit-test styles,
 * colour masks, mirroring, setter ranges and saving a design through KeyValueStore. The fixture
 * skips each test when GDI+ is missing. Under the test session, advance() moves timers forward, so
 * timings are checked to the millisecond. One test runs on the system's timers instead and pumps
 * messages itself. Handlers append to log, which most tests compare in full.
 */
#include "imaging/control/alpha_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/form.h"
#include "tests/support/test_session.h"
#include "imaging/platform/gdiplus_api.h"
#include "picture_fixtures.h"

namespace imaging {
namespace {

using fixtures::MakeBmp;
using fixtures::MakePng;
using fixtures::PixelAt;

constexpr std::uint32_t kMagenta = 0xFFFF00FF;

// A 400 x 200 pixel form with A and B side by side, each 200 x 100, so x below 200 is over A and x
// from 200 to 399 is over B.
class PictureForm : public forms::Form {
 public:
  PictureForm() : Form({.caption = "pictures", .width = 400, .height = 200, .scaleMode = forms::ScaleMode::Pixels}) {
    bind(this, {
                   FORM_HANDLER(A_MouseEnter),
                   FORM_HANDLER(A_MouseExit),
                   FORM_HANDLER(B_MouseEnter),
                   FORM_HANDLER(B_MouseExit),
                   FORM_HANDLER(A_FadeTerminated),
                   FORM_HANDLER(A_Click),
               });
  }
  FORM_CONTROL(alphaPicture, A, {.left = 0, .top = 0, .width = 200, .height = 100});
  FORM_CONTROL(alphaPicture, B, {.left = 200, .top = 0, .width = 200, .height = 100});

  void A_MouseEnter() { log.push_back("A enter"); }
  void A_MouseExit() { log.push_back("A exit"); }
  void B_MouseEnter() { log.push_back("B enter"); }
  void B_MouseExit() { log.push_back("B exit"); }
  void A_FadeTerminated(int CurrentOpacity) { log.push_back("A faded " + std::to_string(CurrentOpacity)); }
  void A_Click(int Button, int, float, float) { log.push_back("A click " + std::to_string(Button)); }
  // Sends the message straight to the form's window with the point packed into lParam; no real
  // cursor moves.
  void mouse(UINT message, int x, int y, WPARAM keys = 0) { SendMessageA(hwnd(), message, keys, MAKELPARAM(x, y)); }

  std::vector<std::string> log;
};

class AlphaPicture : public testing::Test {
 protected:
  void SetUp() override {
    if (!GdiPlus()) GTEST_SKIP() << "the pictures are decoded through GDI+";
    form.load();
  }
  void TearDown() override { form.discard(); }

  forms::TestSession session;
  PictureForm form;
};

std::vector<std::uint8_t> opaqueSquare(int size) {
  // Red and green grow by 4 per pixel; at size 64 they stay within a byte (63 * 4 = 252).
  return MakePng(size, size, [](int x, int y) { return 0xFF000000u | (x * 4u << 16) | (y * 4u << 8) | 0x40u; });
}

// Left half fully transparent, right half opaque red.
std::vector<std::uint8_t> halfTransparent(int size) {
  return MakePng(size, size, [size](int x, int) { return x < size / 2 ? 0u : 0xFFFF0000u; });
}

TEST_F(AlphaPicture, NaturalSizeAndRotatedLayout) {
  alphaPicture& a = *form.A;
  ASSERT_TRUE(a.LoadImage_FromArray(opaqueSquare(64)));
  a.setScaleMethod(smActualSize);
  // Centred in the 200 x 100 control: (200 - 64) / 2 = 68 and (100 - 64) / 2 = 18.
  EXPECT_EQ(a.destX(), 68);
  EXPECT_EQ(a.destY(), 18);
  EXPECT_EQ(a.destWidth(), 64);
  EXPECT_TRUE(a.naturalSize());

  a.setRotation(45);
  a.setRotateEnabled(true);
  // 64 * sqrt 2 is about 90.5, giving 91; centring gives 54 from (200 - 91) / 2 and 4 from (100 -
  // 91) / 2, so the halves are truncated.
  EXPECT_EQ(a.destDiagonal(), 91);
  EXPECT_EQ(a.destX(), 54);
  EXPECT_EQ(a.destY(), 4);
  EXPECT_FALSE(a.naturalSize());

  // AutoSize takes the diagonal square while rotating, else the drawn size.
  a.setAutoSize(true);
  RECT r = a.pixelRect();
  EXPECT_EQ(r.right - r.left, 91);
  EXPECT_EQ(r.bottom - r.top, 91);
  a.setRotateEnabled(false);
  r = a.pixelRect();
  EXPECT_EQ(r.right - r.left, 64);
  EXPECT_EQ(r.bottom - r.top, 64);
}

TEST_F(AlphaPicture, FadeStepsOnTheControlsTimerAndEndsWithFadeTerminated) {
  alphaPicture& a = *form.A;
  a.FadeInOut(0, 20);
  EXPECT_EQ(a.Opacity(), 80);  // the first step runs inside the call
  std::vector<std::int32_t> seen;
  // Each round checks that nothing changes after 29 ms and that the next step of 20 lands at 30
  // ms.
  for (int i = 0; i < 4; ++i) {
    session.advance(29);
    EXPECT_EQ(a.Opacity(), seen.empty() ? 80 : seen.back());
    session.advance(1);
    seen.push_back(a.Opacity());
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{60, 40, 20, 0}));
  EXPECT_EQ(form.log, (std::vector<std::string>{"A faded 0"}));
  session.advance(300);
  EXPECT_EQ(form.log.size(), 1u);

  // Nothing to do at the target; a step of 0 only stops a running fade.
  a.setOpacity(50);
  a.FadeInOut(50, 10);
  // From 50, the first step of 30 gives 80 at once; the next would reach 110, stops at 100 and
  // raises FadeTerminated with 100.
  a.FadeInOut(100, 30, 5);
  EXPECT_EQ(a.Opacity(), 80);
  session.advance(10);  // an interval below 10 ms runs every 10 ms
  EXPECT_EQ(a.Opacity(), 100);
  a.FadeInOut(0, 10);
  // The fade toward 0 has already taken one step to 90; a step of 0 cancels it without a
  // FadeTerminated.
  a.FadeInOut(100, 0);
  session.advance(500);
  EXPECT_EQ(a.Opacity(), 90);
  EXPECT_EQ(form.log, (std::vector<std::string>{"A faded 0", "A faded 100"}));
}

TEST_F(AlphaPicture, HidingStopsAFadeWithoutFadeTerminated) {
  alphaPicture& a = *form.A;
  a.FadeInOut(0, 10);
  a.setVisible(false);
  session.advance(1000);
  EXPECT_EQ(a.Opacity(), 90);
  EXPECT_TRUE(form.log.empty());
}

TEST_F(AlphaPicture, MouseLeavesOneControlBeforeEnteringTheNextAndExitsOnce) {
  // The second move stays inside A and adds nothing; the move to x 250 leaves A before entering B.
  form.mouse(WM_MOUSEMOVE, 50, 50);
  form.mouse(WM_MOUSEMOVE, 60, 50);
  form.mouse(WM_MOUSEMOVE, 250, 50);
  EXPECT_TRUE(form.B->isMouseOver());
  form.mouse(WM_MOUSEMOVE, 300, 150);  // below both controls
  EXPECT_EQ(form.log, (std::vector<std::string>{"A enter", "A exit", "B enter", "B exit"}));
  EXPECT_FALSE(form.B->isMouseOver());
}

TEST_F(AlphaPicture, HoverTimerNoticesTheMouseOnAnotherWindow) {
  // The form never shows under the test session, so the cursor is always over another window.
  form.mouse(WM_MOUSEMOVE, 50, 50);
  session.advance(99);
  EXPECT_EQ(form.log, (std::vector<std::string>{"A enter"}));
  // The hover check fires at 100 ms, finds the cursor over another window and raises the exit
  // once.
  session.advance(1);
  EXPECT_EQ(form.log, (std::vector<std::string>{"A enter", "A exit"}));
  session.advance(500);
  EXPECT_EQ(form.log.size(), 2u);
}

TEST(AlphaPictureRealClock, HoverTimerOfTheContainerWindowEndsTheCapture) {
  if (!GdiPlus()) GTEST_SKIP() << "the pictures are decoded through GDI+";
  PictureForm form;  // no test session: window timers of the system
  form.load();
  form.mouse(WM_MOUSEMOVE, 50, 50);
  // The timer's first tick ends the capture; the wait only bounds a test that hangs.
  const DWORD end = GetTickCount() + 20000;
  while (form.log.size() < 2 && static_cast<int>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  }
  EXPECT_EQ(form.log, (std::vector<std::string>{"A enter", "A exit"}));
  form.discard();
}

TEST_F(AlphaPicture, ClickReportsTheLastButtonReleasedOverTheControl) {
  // A button press over the control also raises MouseEnter, which is the first log entry.
  form.mouse(WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
  form.mouse(WM_LBUTTONUP, 50, 50);
  form.mouse(WM_RBUTTONUP, 50, 50);  // never pressed over the control
  // The left press and release give Click with button 1; the right release, with no matching
  // press, still gives Click, with button 0.
  EXPECT_EQ(form.log, (std::vector<std::string>{"A enter", "A click 1", "A click 0"}));
}

TEST_F(AlphaPicture, PaintDrawsOnlyInsideTheClipBox) {
  alphaPicture& a = *form.A;
  ASSERT_TRUE(a.LoadImage_FromArray(MakePng(64, 64, [](int, int) { return 0xFFFF0000u; })));
  a.setScaleMethod(smActualSize);  // drawn at (68, 18) .. (132, 82)
  BITMAPINFO info{};
  // A positive height makes a bottom-up DIB, which is why at() reads row 99 - y.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, 100, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* raw = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  IntersectClipRect(dc, 0, 0, 100, 100);  // the control's left half
  a.paint(dc);
  GdiFlush();
  const auto* bits = static_cast<const std::uint32_t*>(raw);
  // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
  auto at = [&](int x, int y) { return bits[(99 - y) * 200 + x] & 0xFFFFFF; };
  EXPECT_EQ(at(70, 50), 0xFF0000u);
  EXPECT_EQ(at(99, 50), 0xFF0000u);
  // x 100 lies in the picture but outside the clip box, and x 67 lies left of the picture, so
  // neither pixel is painted.
  EXPECT_EQ(at(100, 50), 0u);
  EXPECT_EQ(at(130, 50), 0u);
  EXPECT_EQ(at(67, 50), 0u);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(AlphaPicture, HitTestStylesFollowThePicturesPixels) {
  alphaPicture& a = *form.A;
  ASSERT_TRUE(a.LoadImage_FromArray(halfTransparent(40)));
  a.setScaleMethod(smActualSize);  // drawn at (80, 30) .. (120, 70); the left half is clear
  struct Case {
    std::int32_t style;
    bool clear, image, outside;
  };
  // Only htControlRect hits the clear half and the point (10, 10) outside the picture; the other
  // styles hit only the opaque right half.
  const Case cases[] = {{htExactShape, false, true, false},
                        {htRowSpans, false, true, false},
                        {htImageBounds, false, true, false},
                        {htControlRect, true, true, true}};
  for (const Case& c : cases) {
    a.setHitTest(c.style);
    EXPECT_EQ(a.hitTest({85, 50}), c.clear) << c.style;
    EXPECT_EQ(a.hitTest({110, 50}), c.image) << c.style;
    EXPECT_EQ(a.hitTest({10, 10}), c.outside) << c.style;
  }
  std::int16_t result = kHitResultOutside;
  a.setHitTest(htExactShape);
  a.HitTestAt(85, 50, result);
  EXPECT_EQ(result, kHitResultOutside);
  a.HitTestAt(110, 50, result);
  EXPECT_EQ(result, kHitResultHit);
}

TEST_F(AlphaPicture, ColourMaskClearsAndRestoresTheCornerColour) {
  alphaPicture& a = *form.A;
  // Pixels where (x + y) % 3 is 0 are magenta, including (0, 0) and (1, 2); (1, 0) has a sum of 1
  // and keeps the other colour.
  const auto bytes = MakePng(8, 8, [](int x, int y) { return (x + y) % 3 == 0 ? kMagenta : 0xFF204060u; });
  ASSERT_TRUE(a.LoadImage_FromArray(bytes));
  const c32bppDIB& image = a.SourceImage();
  ASSERT_FALSE(image.Alpha());
  // mkTopLeft takes the colour at (0, 0) and clears each pixel of that colour to 0; mkNone puts
  // the original colours back.
  a.setMaskUsed(mkTopLeft);
  EXPECT_EQ(a.MaskUsed(), mkTopLeft);
  EXPECT_EQ(PixelAt(image, 0, 0), 0u);
  EXPECT_EQ(PixelAt(image, 1, 2), 0u);
  EXPECT_EQ(PixelAt(image, 1, 0), 0xFF204060u);
  a.setMaskUsed(mkNone);
  EXPECT_EQ(PixelAt(image, 0, 0), kMagenta);
  EXPECT_EQ(PixelAt(image, 1, 2), kMagenta);

  // A picture with its own transparency gets no mask, and a new one drops an applied mask.
  std::vector<std::string> marks;
  a.PropertyChanged = [&](const std::string& name) { marks.push_back(name); };
  ASSERT_TRUE(a.LoadImage_FromArray(bytes));
  // The mask colour is given without an alpha byte and still matches the opaque magenta pixels.
  a.setMaskColor(0xFF00FF);
  a.setMaskUsed(mkMaskColor);
  EXPECT_EQ(PixelAt(image, 1, 2), 0u);
  // A picture with real transparency resets MaskUsed to mkNone and reports it through
  // PropertyChanged; a later mask request is refused without a report.
  ASSERT_TRUE(a.LoadImage_FromArray(halfTransparent(8)));
  EXPECT_EQ(a.MaskUsed(), mkNone);
  EXPECT_NE(std::find(marks.begin(), marks.end(), "MaskUsed"), marks.end());
  marks.clear();
  a.setMaskUsed(mkTopRight);
  EXPECT_EQ(a.MaskUsed(), mkNone);
  EXPECT_TRUE(marks.empty());
}

TEST_F(AlphaPicture, MirrorChangesFlipByTheDifference) {
  alphaPicture& a = *form.A;
  // Top-left red, top-right green, bottom-left blue, bottom-right white.
  const std::uint32_t corners[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  ASSERT_TRUE(a.LoadImage_FromArray(MakePng(2, 2, [&](int x, int y) { return corners[y * 2 + x]; })));
  const c32bppDIB& image = a.SourceImage();
  // A horizontal mirror puts green at (0, 0); moving to mrBoth adds only a vertical flip, which
  // gives white; mrNone undoes both flips.
  a.setMirror(mrHorizontal);
  EXPECT_EQ(PixelAt(image, 0, 0), corners[1]);
  a.setMirror(mrBoth);  // one top-bottom flip
  EXPECT_EQ(PixelAt(image, 0, 0), corners[3]);
  a.setMirror(mrNone);
  EXPECT_EQ(PixelAt(image, 0, 0), corners[0]);
  // A new picture arrives mirrored as the control says.
  a.setMirror(mrVertical);
  // With mrVertical already set, the new picture is flipped on load, so the bottom-left blue lands
  // at (0, 0).
  ASSERT_TRUE(a.LoadImage_FromArray(MakePng(2, 2, [&](int x, int y) { return corners[y * 2 + x]; })));
  EXPECT_EQ(PixelAt(image, 0, 0), corners[2]);
}

TEST_F(AlphaPicture, SettersFoldOrIgnoreOutOfRangeValues) {
  alphaPicture& a = *form.A;
  // Opacity and rotation fold into range (250 gives 50, 370 degrees gives 10); grey formula,
  // shadow depth, shadow opacity and intensity keep their previous values; hit-test style 4 reads
  // back as htControlRect.
  a.setOpacity(250);
  EXPECT_EQ(a.Opacity(), 50);
  a.setRotation(370);
  EXPECT_EQ(a.Rotation(), 10);
  a.setGrayScale(3);
  EXPECT_EQ(a.grayScale(), 3);
  a.setGrayScale(9);
  EXPECT_EQ(a.grayScale(), 3);
  a.setShadowDepth(11);
  EXPECT_EQ(a.ShadowDepth(), 2);
  a.setShadowOpacity(101);
  EXPECT_EQ(a.ShadowOpacity(), 50);
  a.setHitTest(4);
  EXPECT_EQ(a.HitTest(), htControlRect);
  a.setIntensityOffset(-101);
  EXPECT_EQ(a.IntensityOffset(), 0);
}

TEST_F(AlphaPicture, ImageTypeAndClearImage) {
  alphaPicture& a = *form.A;
  EXPECT_EQ(a.ImageType(), 0);
  ASSERT_TRUE(a.LoadImage_FromArray(halfTransparent(8)));
  EXPECT_EQ(a.ImageType(), ikPng);  // GDI+ can encode PNG
  a.ClearImage();
  EXPECT_EQ(a.ImageType(), 0);
  EXPECT_FALSE(a.LoadImage_FromFile(*core::Path::from("Z:\\no\\such\\picture.png")));
}

TEST_F(AlphaPicture, ADesignSavedWithEffectsComesBackTheSame) {
  alphaPicture& a = *form.A;
  // One magenta pixel at the top-left and a gradient elsewhere, so the mirror and the mask act on
  // a single visible pixel.
  const auto bytes = MakeBmp(
      6, 4, [](int x, int y) { return x == 0 && y == 0 ? kMagenta : 0xFF000000u | (x * 40u << 16) | (y * 60u); });
  ASSERT_TRUE(a.LoadImage_FromArray(bytes));
  ASSERT_EQ(a.SourceImage().ImageType(), ikBitmap);
  // Mirroring first moves the magenta pixel to the top-right, where mkTopRight then finds it.
  a.setMirror(mrHorizontal);
  a.setMaskUsed(mkTopRight);  // the magenta corner, now on the right
  a.setInversedImage(true);
  a.setScaleMethod(smFixedSize);
  std::vector<std::uint32_t> live;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) live.push_back(PixelAt(a.SourceImage(), x, y));

  KeyValueStore store;
  a.WriteProperties(store);
  std::vector<std::uint32_t> after;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) after.push_back(PixelAt(a.SourceImage(), x, y));
  EXPECT_EQ(after, live);  // the saved control keeps its effects

  alphaPicture& b = *form.B;
  // B must rebuild the same pixels from the stored bytes and settings alone.
  b.ReadProperties(store);
  std::vector<std::uint32_t> loaded;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) loaded.push_back(PixelAt(b.SourceImage(), x, y));
  EXPECT_EQ(loaded, live);
  EXPECT_EQ(b.Mirror(), mrHorizontal);
  EXPECT_TRUE(b.InversedImage());
  EXPECT_EQ(b.ScaleMethod(), smFixedSize);
  EXPECT_EQ(b.destWidth(), a.destWidth());

  // A design without a picture comes back plain.
  KeyValueStore empty;
  empty.WriteProperty("Scaler", std::int32_t{4}, std::int32_t{0});
  empty.WriteProperty("Opacity", std::int32_t{30}, std::int32_t{100});
  empty.WriteProperty("Angle", std::int32_t{90}, std::int32_t{0});
  b.ReadProperties(empty);
  // With no Image entry, B comes back with smScaleToFit, full opacity and no rotation, whatever
  // the store holds.
  EXPECT_EQ(b.ScaleMethod(), smScaleToFit);
  EXPECT_EQ(b.Opacity(), 100);
  EXPECT_EQ(b.Rotation(), 0);
  EXPECT_EQ(b.ImageType(), 0);
}

}  // namespace
}  // namespace imaging
