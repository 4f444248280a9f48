#include "imaging/readers/device_mapping.h"

#include <cmath>

namespace imaging {

namespace {

constexpr std::uint32_t kText = 1;
constexpr std::uint32_t kIsotropic = 7;
constexpr std::uint32_t kAnisotropic = 8;

// Millimetres to a logical unit of the metric and English modes, from 2 to 6.
constexpr double kMillimetresPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};

bool extentsFollowed(std::uint32_t mode) { return mode == kIsotropic || mode == kAnisotropic; }

bool usable(double x, double y) { return std::isfinite(x) && std::isfinite(y) && x != 0 && y != 0; }

}  // namespace

DeviceMapping::DeviceMapping(double unitsPerPixel, DeviceSize pixelsPerMillimetre, DeviceSize window,
                             DeviceSize viewport)
    : unitsPerPixel_(unitsPerPixel),
      pixelsPerMillimetre_(pixelsPerMillimetre),
      state_{kAnisotropic, window, viewport, {}, {}} {}

// The players keep the extents a fixed mode gives when the mode turns isotropic or
// anisotropic, so a fixed mode is held as the extents that make its scale.
bool DeviceMapping::SetMapMode(std::uint32_t mode) {
  if (mode < kText || mode > kAnisotropic) return false;
  if (extentsFollowed(mode)) {
    state_.mode = mode;
    return true;
  }
  const double millimetres = mode == kText ? 0 : kMillimetresPerUnit[mode - 2];
  const DeviceSize viewport = mode == kText ? DeviceSize{unitsPerPixel_, unitsPerPixel_}
                                            : DeviceSize{unitsPerPixel_ * pixelsPerMillimetre_.width * millimetres,
                                                         unitsPerPixel_ * pixelsPerMillimetre_.height * millimetres};
  if (!usable(viewport.width, viewport.height)) return false;
  state_ = {mode, {1, 1}, viewport, state_.world, state_.recorded};
  return true;
}

// Outside the isotropic and anisotropic modes the players keep the extents unchanged.
bool DeviceMapping::SetWindowExtent(double x, double y) {
  if (!usable(x, y)) return false;
  if (extentsFollowed(state_.mode)) state_.window = {x, y};
  return true;
}

bool DeviceMapping::SetViewportExtent(double x, double y) {
  if (!usable(x, y)) return false;
  if (extentsFollowed(state_.mode)) state_.viewport = {x * unitsPerPixel_, y * unitsPerPixel_};
  return true;
}

bool DeviceMapping::scaled(DeviceSize& extent, double xNumerator, double xDenominator, double yNumerator,
                           double yDenominator) {
  if (xDenominator == 0 || yDenominator == 0) return false;
  const DeviceSize result{extent.width * xNumerator / xDenominator, extent.height * yNumerator / yDenominator};
  if (!usable(result.width, result.height)) return false;
  if (extentsFollowed(state_.mode)) extent = result;
  return true;
}

bool DeviceMapping::ScaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator) {
  return scaled(state_.window, xNumerator, xDenominator, yNumerator, yDenominator);
}

bool DeviceMapping::ScaleViewportExtent(double xNumerator, double xDenominator, double yNumerator,
                                        double yDenominator) {
  return scaled(state_.viewport, xNumerator, xDenominator, yNumerator, yDenominator);
}

// The player keeps what it is given whatever the device does with it.
bool DeviceMapping::offered(const Linear& world) {
  state_.recorded = world;
  switch (JudgeWorld(world, state_.world)) {
    case WorldVerdict::Taken:
      state_.world = world;
      return true;
    case WorldVerdict::Kept:
      return true;
    case WorldVerdict::Unknowable:
      return false;
  }
  return false;
}

bool DeviceMapping::SetWorld(const Linear& world) { return offered(world); }

bool DeviceMapping::ModifyWorld(const Linear& world, std::uint32_t mode) {
  constexpr std::uint32_t kIdentity = 1, kBefore = 2, kAfter = 3, kSet = 4;
  switch (mode) {
    case kIdentity:
      return offered({});
    case kBefore:
      return offered(Combined(world, state_.recorded));
    case kAfter:
      return offered(Combined(state_.recorded, world));
    case kSet:
      return SetWorld(world);
  }
  return false;
}

// Each state saved costs the players a device context's worth of memory and time, and
// the walk a state of its own.
bool DeviceMapping::Save() {
  constexpr std::size_t kMostSaved = 4096;
  if (saved_.size() >= kMostSaved) return false;
  saved_.push_back(state_);
  return true;
}

// The players restore nothing when asked for a state never saved.
void DeviceMapping::Restore(std::int64_t which) {
  const auto depth = static_cast<std::int64_t>(saved_.size());
  const std::int64_t keep = which < 0 ? depth + which : which - 1;
  if (which == 0 || keep < 0 || keep >= depth) return;
  state_ = saved_[static_cast<std::size_t>(keep)];
  saved_.resize(static_cast<std::size_t>(keep));
}

// The isotropic mode draws both axes at the smaller of the two scales, so the
// anisotropic scale of each axis bounds it.
DeviceSize DeviceMapping::pageScale() const {
  return {std::fabs(state_.viewport.width / state_.window.width),
          std::fabs(state_.viewport.height / state_.window.height)};
}

DeviceSize DeviceMapping::BoxSize(double width, double height) const {
  const DeviceSize scale = pageScale();
  const Linear& m = state_.world;
  return {scale.width * (std::fabs(width * m.m11) + std::fabs(height * m.m21)),
          scale.height * (std::fabs(width * m.m12) + std::fabs(height * m.m22))};
}

double DeviceMapping::Length(double length) const {
  const DeviceSize scale = pageScale();
  return std::fabs(length) * std::fmax(scale.width, scale.height) * Stretch(state_.world);
}

}  // namespace imaging
