/*
 * Draws three windowless controls straight onto a device context: a picture at its natural size or
 * stretched to the control, a line between two end points, and a rectangle, square, oval, circle
 * or rounded variant. Each constructor turns off the control's own window, so all drawing happens
 * in paint(HDC) on the container's surface. Pens and brushes are made afresh on each paint, and
 * the previous objects are selected back before paint returns.
 */
#include <algorithm>
#include <cmath>

#include "forms/controls.h"

namespace forms {

Image::Image(const ControlArgs& a) : Control(a) {
  setWindowed(false);
  if (a.design.picture) picture_ = Picture::load(*a.design.picture);
}

void Image::setPicture(Picture picture) {
  picture_ = std::move(picture);
  invalidate();
}

void Image::paint(HDC dc) {
  if (picture_.empty()) return;
  RECT r = pixelRect();
  // Without stretch the rectangle keeps its top-left corner but takes the picture's pixel size, so
  // a 40x30 picture in a 100x100 control draws 40x30 at that corner.
  if (!design().stretch) {
    const SIZE size = picture_.pixelSize();
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
  }
  picture_.render(dc, r);
}

Line::Line(const ControlArgs& a) : Control(a), x1_(a.design.x1), y1_(a.design.y1), x2_(a.design.x2), y2_(a.design.y2) {
  setWindowed(false);
  setEnds(x1_, y1_, x2_, y2_);
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  // The fields are stored before the box is moved; the +1 keeps a vertical or horizontal line at
  // least one unit thick, so (10,5) to (10,50) gives a box 1 wide and 46 high.
  y2_ = y2;
  // The bounding box, so that a move repaints what the line covered.
  Move(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1) + 1, std::fabs(y2 - y1) + 1);
}

void Line::paint(HDC dc) {
  const core::UniquePen pen(CreatePen(PS_SOLID, design().borderWidth, toColorRef(resolvedForeColor())));
  HGDIOBJ old = SelectObject(dc, pen.get());
  // The end points are in container units and are converted to pixels here, independently of the
  // control's box.
  MoveToEx(dc, container().toPx(x1_), container().toPx(y1_), nullptr);
  LineTo(dc, container().toPx(x2_), container().toPx(y2_));
  SelectObject(dc, old);
}

Shape::Shape(const ControlArgs& a) : Control(a) { setWindowed(false); }

void Shape::paint(HDC dc) {
  RECT r = pixelRect();
  const ShapeKind kind = design().shape;
  if (kind == ShapeKind::Square || kind == ShapeKind::Circle || kind == ShapeKind::RoundedSquare) {
    // Square kinds take the shorter side and centre it in the box: a 100x60 box gives side 60,
    // with left moved in by 20 and top by 0.
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    r.left += (r.right - r.left - side) / 2;
    r.top += (r.bottom - r.top - side) / 2;
    r.right = r.left + side;
    r.bottom = r.top + side;
  }
  const core::UniquePen pen(CreatePen(PS_SOLID, design().borderWidth, toColorRef(resolvedForeColor())));
  // The stock hollow brush is the system's and is never deleted.
  core::UniqueBrush fill;
  // A fill colour left at kDefaultColor means hollow, so only the outline is drawn through the
  // null brush.
  if (design().fillColor != kDefaultColor) fill.reset(CreateSolidBrush(toColorRef(design().fillColor)));
  HGDIOBJ oldPen = SelectObject(dc, pen.get());
  HGDIOBJ oldBrush = SelectObject(dc, fill ? fill.get() : GetStockObject(NULL_BRUSH));
  switch (kind) {
    case ShapeKind::Oval:
    case ShapeKind::Circle:
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      break;
    case ShapeKind::RoundedRectangle:
    case ShapeKind::RoundedSquare:
      // The corners are rounded with ellipses 12 pixels wide and high.
      RoundRect(dc, r.left, r.top, r.right, r.bottom, 12, 12);
      break;
    default:
      // Rectangle, Square and any other kind are drawn with straight corners.
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      break;
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

}  // namespace forms
