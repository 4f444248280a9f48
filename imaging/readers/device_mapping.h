// What maps a metafile's logical coordinates to the device its player draws on: the
// world transform, the map mode and the window and viewport extents, with the states
// saved and restored; enough to tell how large a logical size is drawn. Origins only
// move a drawing, so they are not followed.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/readers/world_transform.h"

namespace imaging {

struct DeviceSize {
  double width = 0;
  double height = 0;
};

class DeviceMapping {
 public:
  // `unitsPerPixel`: device units to a pixel of the player's own device, which the
  // text map mode and viewport extents count in; `pixelsPerMillimetre`: that device's,
  // which the metric and English map modes count in. Starts in the anisotropic mode
  // with the given extents.
  DeviceMapping(double unitsPerPixel, DeviceSize pixelsPerMillimetre, DeviceSize window, DeviceSize viewport);

  // Each false when the mapping could not be followed: a mode without a rule, an
  // extent or a denominator of 0, a world transform whose outcome is unknowable (see
  // JudgeWorld). A world transform the device rejects leaves the one in force.
  bool SetMapMode(std::uint32_t mode);
  bool SetWindowExtent(double x, double y);
  bool SetViewportExtent(double x, double y);
  bool ScaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
  bool ScaleViewportExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
  bool SetWorld(const Linear& world);
  // 1 identity, 2 `world` applied before the current transform, 3 after it, 4 set.
  bool ModifyWorld(const Linear& world, std::uint32_t mode);
  // False past the deepest nesting of saved states any real picture reaches.
  bool Save();
  // A negative `which` goes that many states back; a positive one to that saved state.
  void Restore(std::int64_t which);

  // The device size of a logical box of `width` x `height`, at most.
  DeviceSize BoxSize(double width, double height) const;
  // The device length of a logical length in any direction, at most.
  double Length(double length) const;

 private:
  struct State {
    std::uint32_t mode = 0;
    DeviceSize window, viewport;
    Linear world;     // what the device draws with
    Linear recorded;  // what the player keeps and combines the next change with
  };
  bool offered(const Linear& world);
  DeviceSize pageScale() const;
  bool scaled(DeviceSize& extent, double xNumerator, double xDenominator, double yNumerator, double yDenominator);

  double unitsPerPixel_;
  DeviceSize pixelsPerMillimetre_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace imaging
