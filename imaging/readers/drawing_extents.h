// How large and how costly a metafile's drawing is, judged record by record: the
// platform's players fault or spin on curves and pens a few million device pixels
// across, however sane the record around them, and spend time in proportion to the
// ink they put down; a record's ink has a bound (a file's time is bounded as it plays).
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "imaging/readers/device_mapping.h"
#include "imaging/readers/metafile_rules.h"

namespace imaging {

struct LogicalPoint {
  double x = 0;
  double y = 0;
};

// How a filled box is filled.
enum class Filling { Plain, Gradient, Triangles, Transfer, Masked, Region };

// What one record draws, in logical units.
struct LogicalInk {
  DeviceSize box;       // what its points or its curve span, drawn within the curve bound
  bool filled = false;  // the box filled, as far as the picture shows it
  Filling filling = Filling::Plain;
  double share = 1;           // of the box the filling covers
  double stroked = 0;         // the length its pen strokes
  bool curved = false;        // along a curve or round figure
  double characters = 0;      // characters, each a cell of the largest font made
  bool wholePicture = false;  // as much as the picture shows
  bool path = false;          // the path made since it began
  double pixels = 0;          // pixels set one by one
  double sourcePixels = 0;    // a mask transfer's source rectangle, in its own pixels
};

// Points drawn one after another, figure by figure: the box they span and the length
// of the lines through them.
class PointRun {
 public:
  // A new figure, whose first point is joined to the one before only when `joined`.
  void Begin(bool joined) { joined_ = joined; }
  void Add(LogicalPoint point);
  // Back to the figure's first point.
  void Close();
  LogicalInk Drawn(bool filled) const;

 private:
  bool any_ = false;
  bool joined_ = false;
  LogicalPoint first_, last_, least_, most_;
  double length_ = 0;
};

// A curve or figure inside `box`, outlined all round.
inline LogicalInk Outlined(DeviceSize box, bool filled) {
  return {.box = box, .filled = filled, .stroked = 2 * (box.width + box.height), .curved = true};
}

class DrawingExtents {
 public:
  // `frame`: the picture's size in device units, which the players stretch to the
  // size they draw at; `pixelsPerUnit`: device pixels to a device unit, at most.
  DrawingExtents(DeviceMapping mapping, DeviceSize frame, double pixelsPerUnit);

  // Follows a change of the mapping (`followed` false when it could not be followed):
  // the widest pen made so far stays within its bound as drawn.
  bool Changed(bool followed);
  // A curve inside a logical box of `width` x `height`.
  bool CurveFits(double width, double height) const;
  // The objects the picture makes, at their place in its object table: a pen `width`
  // logical units wide (false past its bound), a font of cells `width` x `height` (0
  // for the players' choice), any other object.
  bool PenMade(std::uint32_t index, double width);
  void FontMade(std::uint32_t index, double width, double height);
  void OtherMade(std::uint32_t index);
  // The lowest place free in the table, where a Windows metafile's player puts an object.
  std::uint32_t FreePlace() const { return freed_.empty() ? next_ : *freed_.begin(); }
  // An object selected (an enhanced metafile's stock object when its high bit is set),
  // or deleted.
  void Selected(std::uint32_t index);
  void Deleted(std::uint32_t index);
  // A path begins (and what it covers starts from nothing), or ends or is dropped.
  void BeginPath();
  void EndPath() { inPath_ = false; }
  // False when the record's ink spans more than the curve bound or costs more than a
  // record's bound.
  bool Inked(const LogicalInk& ink);

  DeviceMapping& Mapping() { return mapping_; }
  // Where the kinds that go on from the current position start.
  LogicalPoint& Position() { return position_; }
  // A line from the current position to `to`, which becomes the current position.
  LogicalInk LineTo(LogicalPoint to);

 private:
  bool widestPenFits() const;
  double fillWeight(Filling filling) const;
  double pixels(double deviceUnits) const { return deviceUnits * pixelsPerUnit_; }

  DeviceMapping mapping_;
  DeviceSize frame_;
  double pixelsPerUnit_;
  DeviceSize curveBound_;
  double penBound_;
  double widestPen_ = 0;
  struct Object {
    enum class Kind { Pen, Font, Other } kind;
    double size;  // a pen's width, a font's cell
  };
  std::map<std::uint32_t, Object> objects_;
  std::set<std::uint32_t> freed_;
  std::uint32_t next_ = 0;
  double pen_ = 0;   // the selected pen's width, 0 for the players' own
  double font_ = 0;  // the selected font's cell, 0 for the players' own
  // What the records of the path cover, summed: no less than the path itself.
  bool inPath_ = false;
  double pathPixels_ = 0;
  LogicalPoint position_;
  const InkWeights* weights_;
};

}  // namespace imaging
