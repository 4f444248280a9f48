#include "imaging/readers/drawing_extents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace imaging {

namespace {

// The players fail on arcs, ellipses and pens about 2^21 device pixels across (an arc
// faults, an ellipse or a pen does not finish), and a curve or pen costs time and
// memory in proportion to its size: a curve 2^18 pixels across some 15 ms and 7 MB, a
// pen 2^16 wide 7 ms and 4 MB. Real pictures stay within a few times their own size.
constexpr double kCurvePixels = 1 << 18;
constexpr double kPenPixels = 1 << 16;
constexpr double kFrames = 16;

// Ink costs the players time in proportion to its area: a fill as far as the picture
// shows it, a stroke (its length times the selected pen) and a glyph (a cell of the
// selected font) whole, as they are made before they are clipped. The player is stopped
// only between records, so one record may cover its picture some times over and no
// more (a gradient background of triangles costs some hundred), well within what the
// player may take for the whole picture; small pictures get the room ordinary drawings
// take at any size. What all the records cost together is bounded as they play.
constexpr double kRecordPictures = 160;
constexpr double kRecordFloorPixels = 1 << 22;
// A glyph is rasterised whole, in memory and time that grow with its cell: one 11,400
// pixels high takes the player seconds and some 200 MB, one of 4,096 some 30 MB. A
// character larger than this is no text a picture shows.
constexpr double kGlyphPixels = 1 << 12;
// The players' own font when a picture makes none, in logical units.
constexpr double kDefaultFont = 16;

}  // namespace

void PointRun::Add(LogicalPoint point) {
  if (!any_) {
    least_ = most_ = point;
    any_ = true;
  }
  if (joined_)
    length_ += std::hypot(point.x - last_.x, point.y - last_.y);
  else
    first_ = point;
  joined_ = true;
  least_ = {std::min(least_.x, point.x), std::min(least_.y, point.y)};
  most_ = {std::max(most_.x, point.x), std::max(most_.y, point.y)};
  last_ = point;
}

void PointRun::Close() {
  if (joined_) length_ += std::hypot(first_.x - last_.x, first_.y - last_.y);
}

LogicalInk PointRun::Drawn(bool filled) const {
  return {.box = {most_.x - least_.x, most_.y - least_.y}, .filled = filled, .stroked = length_};
}

DrawingExtents::DrawingExtents(DeviceMapping mapping, DeviceSize frame, double pixelsPerUnit)
    : mapping_(std::move(mapping)),
      frame_(frame),
      pixelsPerUnit_(pixelsPerUnit),
      curveBound_{std::min(kCurvePixels / pixelsPerUnit, kFrames * frame.width),
                  std::min(kCurvePixels / pixelsPerUnit, kFrames * frame.height)},
      penBound_(std::min(kPenPixels / pixelsPerUnit, kFrames * std::min(frame.width, frame.height))),
      weights_(&MeasuredInkWeights()) {}

LogicalInk DrawingExtents::LineTo(LogicalPoint to) {
  PointRun run;
  run.Add(position_);
  run.Add(position_ = to);
  return run.Drawn(false);
}

void DrawingExtents::BeginPath() {
  inPath_ = true;
  pathPixels_ = 0;
}

bool DrawingExtents::Changed(bool followed) { return followed && widestPenFits(); }

bool DrawingExtents::CurveFits(double width, double height) const {
  const DeviceSize drawn = mapping_.BoxSize(width, height);
  return drawn.width <= curveBound_.width && drawn.height <= curveBound_.height;
}

bool DrawingExtents::PenMade(std::uint32_t index, double width) {
  OtherMade(index);
  objects_[index] = {Object::Kind::Pen, width};
  widestPen_ = std::max(widestPen_, width);
  return widestPenFits();
}

void DrawingExtents::FontMade(std::uint32_t index, double width, double height) {
  OtherMade(index);
  objects_[index] = {Object::Kind::Font, std::max(std::fabs(width), std::fabs(height))};
}

void DrawingExtents::OtherMade(std::uint32_t index) {
  Deleted(index);
  objects_[index] = {Object::Kind::Other, 0};
  freed_.erase(index);
  next_ = std::max(next_, index + 1);
}

// The stock pens draw a pixel wide, the stock fonts are the players' own.
void DrawingExtents::Selected(std::uint32_t index) {
  constexpr std::uint32_t kStock = 0x80000000;
  constexpr std::uint32_t kFirstStockPen = 6, kLastStockPen = 8, kFirstStockFont = 10, kLastStockFont = 17;
  if ((index & kStock) != 0) {
    const std::uint32_t stock = index & ~kStock;
    if (stock >= kFirstStockPen && stock <= kLastStockPen) pen_ = 0;
    if (stock >= kFirstStockFont && stock <= kLastStockFont) font_ = 0;
    return;
  }
  const auto found = objects_.find(index);
  if (found == objects_.end()) return;
  if (found->second.kind == Object::Kind::Pen) pen_ = found->second.size;
  if (found->second.kind == Object::Kind::Font) font_ = found->second.size;
}

void DrawingExtents::Deleted(std::uint32_t index) {
  if (objects_.erase(index) > 0) freed_.insert(index);
}

double DrawingExtents::fillWeight(Filling filling) const {
  switch (filling) {
    case Filling::Plain:
      return 1;
    case Filling::Gradient:
      return weights_->gradients;
    case Filling::Triangles:
      return weights_->triangles;
    case Filling::Transfer:
      return weights_->blits;
    case Filling::Masked:
      return weights_->masks;
    case Filling::Region:
      return weights_->regions;
  }
  return 1;
}

// A pen is drawn at the mapping of the moment it draws, so the widest one made is held
// to its bound at every mapping that follows.
bool DrawingExtents::widestPenFits() const { return mapping_.Length(widestPen_) <= penBound_; }

// A stroke is at least a pixel wide. Each kind of ink weighs what a pixel of it costs
// beside a pixel of a plain fill.
bool DrawingExtents::Inked(const LogicalInk& ink) {
  const double font = font_ > 0 ? font_ : kDefaultFont;
  if (!CurveFits(ink.box.width, ink.box.height) || (ink.characters > 0 && !CurveFits(font, font))) return false;
  const double pen = std::max(pixels(mapping_.Length(pen_)), 1.0);
  const double picture = pixels(frame_.width) * pixels(frame_.height);
  const DeviceSize box = mapping_.BoxSize(ink.box.width, ink.box.height);
  const double covered = std::min(pixels(box.width) + pen, pixels(frame_.width)) *
                         std::min(pixels(box.height) + pen, pixels(frame_.height));
  if (inPath_) pathPixels_ += covered;
  double cost =
      ink.pixels + pixels(mapping_.Length(ink.stroked)) * pen * (ink.curved ? weights_->curves : weights_->strokes);
  if (ink.filled) cost += covered * ink.share * fillWeight(ink.filling);
  if (ink.path) cost += std::min(pathPixels_, picture);
  if (ink.characters > 0) {
    const DeviceSize cell = mapping_.BoxSize(font, font);
    if (pixels(cell.width) > kGlyphPixels || pixels(cell.height) > kGlyphPixels) return false;
    cost += ink.characters * pixels(cell.width) * pixels(cell.height) * weights_->GlyphWeight(pixels(cell.height));
  }
  if (ink.wholePicture) cost += picture * weights_->floods;
  cost += ink.sourcePixels * weights_->masks;
  // Written so that a cost that is not a number is refused.
  return cost <= std::max(kRecordPictures * picture, kRecordFloorPixels);
}

}  // namespace imaging
