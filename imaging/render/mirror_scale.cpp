// Mirroring and nearest/bilinear resampling on plain pixel buffers.
#include "imaging/render/mirror_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/render/lightness.h"
#include "imaging/render/sampling.h"

namespace imaging {

namespace {

// Comparing x with image.width - width keeps the test from overflowing x + width.
bool insideImage(ConstPixelView image, int x, int y, int width, int height) {
  return !image.empty() && x >= 0 && y >= 0 && width >= 1 && height >= 1 && x <= image.width - width &&
         y <= image.height - height;
}

// A zero or negative size on either axis takes the mirror path, but only a negative size flips its
// axis.
bool needsMirror(const MirrorArgs& a) { return a.destWidth < 1 || a.destHeight < 1; }

// Picture rows count from the top; storage rows from the bottom.
void mirrorInto(ConstPixelView image, const MirrorArgs& a, PixelView out) {
  const bool horizontal = a.destWidth < 0;
  const bool vertical = a.destHeight < 0;
  const int w = image.width;
  const int h = image.height;
  for (int k = 0; k < a.srcHeight; ++k) {
    // The flip is about the whole image, not the rectangle. With h 10, SrcY 2 and k 0, picture row
    // 7 is read; columns are flipped the same way, so w 10, SrcX 2 and srcWidth 3 read columns 7,
    // 6 and 5.
    const int pictureRow = vertical ? h - 1 - a.SrcY - k : a.SrcY + k;
    const std::uint8_t* from = image.pixel(0, h - 1 - pictureRow);
    std::uint8_t* to = out.pixel(0, out.height - 1 - k);
    if (!horizontal) {
      std::memcpy(to, from + static_cast<std::size_t>(a.SrcX) * 4, static_cast<std::size_t>(a.srcWidth) * 4);
      continue;
    }
    for (int c = 0; c < a.srcWidth; ++c) std::memcpy(to + c * 4, from + (w - 1 - a.SrcX - c) * 4, 4);
  }
}

// Afterwards the arguments describe the mirrored pixels from their own origin with positive sizes.
// A lightness offset applied here is set to 0 so that the caller does not apply it a second time.
void finishMirror(MirrorArgs& a, PixelView out, float& LightAdjustment) {
  a.SrcX = a.SrcY = 0;
  a.destWidth = std::abs(a.destWidth);
  a.destHeight = std::abs(a.destHeight);
  if (LightAdjustment != 0) {
    AdjustLightness(out, LightAdjustment);
    LightAdjustment = 0;
  }
}

struct ScalePlan {
  double xScale = 0;
  double yScale = 0;
  int xOffset = 0;
  int srcBottom = 0;
  int width = 0;   // visible output columns
  int height = 0;  // visible output rows
};

// `fullWidth` x `fullHeight` is the size of the whole scaled rectangle.
bool planScale(ConstPixelView source, ScaleArgs& a, int fullWidth, int fullHeight, ScalePlan& plan) {
  if (a.srcWidth == 0) a.srcWidth = source.width;
  if (a.srcHeight == 0) a.srcHeight = source.height;
  if (fullWidth == 0 || fullHeight == 0 || !insideImage(source, a.SrcX, a.SrcY, a.srcWidth, a.srcHeight)) return false;
  plan.xScale = static_cast<double>(a.srcWidth) / fullWidth;
  plan.yScale = static_cast<double>(a.srcHeight) / fullHeight;
  plan.width = fullWidth;
  plan.height = fullHeight;
  // Columns left of the origin are skipped by starting the samples xOffset columns in.
  if (a.destX < 0) {
    plan.xOffset = -a.destX;
    plan.width += a.destX;
  }
  // Rows above the origin are the last rows of the bottom-up output: they are simply not made.
  if (a.destY < 0) plan.height += a.destY;
  plan.srcBottom = source.height - a.srcHeight - a.SrcY;
  return plan.width >= 1 && plan.height >= 1;
}

// Sample positions are not pixel-centred: output column x samples at x * xScale.
void scaleNearest(ConstPixelView source, const ScaleArgs& a, const ScalePlan& p, PixelView out) {
  // Column x samples floor((x + xOffset) * xScale + SrcX), clamped to the rectangle. With xScale
  // 0.5 and SrcX 10, column 3 samples column 11.
  const int lastColumn = a.SrcX + a.srcWidth - 1;
  const int topRow = p.srcBottom + a.srcHeight - 1;
  std::vector<int> columns(static_cast<std::size_t>(p.width));
  for (int x = 0; x < p.width; ++x)
    columns[x] = std::min(static_cast<int>(std::floor((x + p.xOffset) * p.xScale + a.SrcX)), lastColumn);
  for (int y = 0; y < p.height; ++y) {
    // Output row y samples upward from the rectangle's bottom storage row. Rows dropped for a
    // negative destY come off the top, which is why yScale carries no offset.
    const int rowIndex = std::min(static_cast<int>(std::floor(y * p.yScale)) + p.srcBottom, topRow);
    const std::uint8_t* from = source.pixel(0, rowIndex);
    std::uint8_t* to = out.pixel(0, y);
    for (int x = 0; x < p.width; ++x) std::memcpy(to + x * 4, from + columns[x] * 4, 4);
  }
}

struct Tap {
  int index = 0;
  double fraction = 0;  // weight of index + 1; 0 at the rectangle's last column or row
};

// A fraction of 0 at the last index keeps index + 1 from being read. Position 11.25 with last 20
// gives 11 and 0.25; position 20.6 gives 20 and 0.
Tap tapAt(double position, int last) {
  Tap t;
  t.index = std::min(static_cast<int>(std::floor(position)), last);
  if (t.index < last) t.fraction = position - t.index;
  return t;
}

// Rows are paired iy with iy + 1, as columns are, so nothing outside the rectangle is read.
void scaleBilinear(ConstPixelView source, const ScaleArgs& a, const ScalePlan& p, PixelView out) {
  const int lastColumn = a.SrcX + a.srcWidth - 1;
  const int topRow = p.srcBottom + a.srcHeight - 1;
  std::vector<Tap> columns(static_cast<std::size_t>(p.width));
  for (int x = 0; x < p.width; ++x) columns[x] = tapAt((x + p.xOffset) * p.xScale + a.SrcX, lastColumn);
  for (int y = 0; y < p.height; ++y) {
    const Tap row = tapAt(y * p.yScale + p.srcBottom, topRow);
    std::uint8_t* to = out.pixel(0, y);
    for (int x = 0; x < p.width; ++x)
      sampleBilinear(source, columns[x].index, row.index, columns[x].fraction, row.fraction, to + x * 4);
  }
}

void scaleInto(ConstPixelView source, ScaleArgs& a, const ScalePlan& p, bool highQuality, PixelView out,
               float& LightAdjustment) {
  if (highQuality)
    scaleBilinear(source, a, p, out);
  else
    scaleNearest(source, a, p, out);
  // On return the arguments give the visible output size.
  a.destWidth = p.width;
  a.destHeight = p.height;
  if (LightAdjustment != 0) {
    // Only the p.height rows the scale wrote, counted from the bottom, are adjusted.
    AdjustLightness(PixelView{out.bits, out.width, p.height}, LightAdjustment);
    LightAdjustment = 0;
  }
}

}  // namespace

bool MirrorPixels(ConstPixelView image, MirrorArgs& args, PixelBuffer& buffer, float& LightAdjustment) {
  // When no mirroring is needed or the rectangle leaves the image, the call returns false and
  // neither the buffer nor the arguments change.
  if (!needsMirror(args) || !insideImage(image, args.SrcX, args.SrcY, args.srcWidth, args.srcHeight)) return false;
  buffer.reset(args.srcWidth, args.srcHeight);
  mirrorInto(image, args, buffer.view());
  finishMirror(args, buffer.view(), LightAdjustment);
  return true;
}

bool MirrorPixels(ConstPixelView image, MirrorArgs& args, PixelView destination, float& LightAdjustment) {
  // The destination must hold at least srcWidth * srcHeight pixels, because they are laid out at
  // the rectangle's width.
  if (!needsMirror(args) || !insideImage(image, args.SrcX, args.SrcY, args.srcWidth, args.srcHeight) ||
      destination.empty() ||
      static_cast<long long>(destination.width) * destination.height <
          static_cast<long long>(args.srcWidth) * args.srcHeight)
    return false;
  // The destination's memory takes the rectangle row after row at the rectangle's own width.
  const PixelView out{destination.bits, args.srcWidth, args.srcHeight};
  mirrorInto(image, args, out);
  finishMirror(args, out, LightAdjustment);
  return true;
}

bool ScalePixels(ConstPixelView source, ScaleArgs& args, bool highQuality, PixelBuffer& output,
                 float& LightAdjustment) {
  // A working copy keeps `args` unchanged unless the scale succeeds.
  ScaleArgs working = args;
  ScalePlan plan;
  // Signs are dropped, so a negative size scales here without mirroring.
  if (!planScale(source, working, std::abs(args.destWidth), std::abs(args.destHeight), plan)) return false;
  output.reset(plan.width, plan.height);
  scaleInto(source, working, plan, highQuality, output.view(), LightAdjustment);
  args = working;
  return true;
}

bool ScalePixels(ConstPixelView source, ScaleArgs& args, bool highQuality, PixelView destination,
                 float& LightAdjustment) {
  if (destination.empty()) return false;
  ScaleArgs working = args;
  ScalePlan plan;
  // Here the destination's own size is the full scaled rectangle.
  if (!planScale(source, working, destination.width, destination.height, plan)) return false;
  // Rows keep the destination's stride; the visible part starts at its bottom-left.
  scaleInto(source, working, plan, highQuality, destination, LightAdjustment);
  args = working;
  return true;
}

}  // namespace imaging
