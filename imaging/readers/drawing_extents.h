// How large a metafile's curves and pens are drawn, judged record by record against
// bounds no real picture comes near: the platform's players fault or spin on curves
// and pens a few million device pixels across, however sane the record around them.
#pragma once

#include "imaging/readers/device_mapping.h"

namespace imaging {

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
  // A pen `width` logical units wide.
  bool PenFits(double width);

  DeviceMapping& Mapping() { return mapping_; }

 private:
  bool widestPenFits() const;

  DeviceMapping mapping_;
  DeviceSize curveBound_;
  double penBound_;
  double widestPen_ = 0;
};

}  // namespace imaging
