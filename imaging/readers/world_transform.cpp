#include "imaging/readers/world_transform.h"

#include <cmath>
#include <limits>

namespace imaging {

namespace {

// The scale the player draws at moves each product of the determinant by as much as
// 2^24 either way, and rounds each matrix entry it scales: products nearer the
// smallest normal number, or nearer each other, than that may test either way.
constexpr double kProductMargin = 16777216.0;  // 2^24
constexpr double kRelativeMargin = 1.0 / 65536;

bool finite(const Linear& m) {
  return std::isfinite(m.m11) && std::isfinite(m.m12) && std::isfinite(m.m21) && std::isfinite(m.m22);
}

float single(double value) { return static_cast<float>(value); }

// The platform's test: the two products of the determinant, each in single precision.
bool rejectedByTheDevice(const Linear& m) { return single(m.m11) * single(m.m22) == single(m.m12) * single(m.m21); }

// The products in double precision, exact for single-precision entries.
bool nearTheEdge(const Linear& m) {
  const double p = double(single(m.m11)) * double(single(m.m22));
  const double q = double(single(m.m12)) * double(single(m.m21));
  if (p == 0 && q == 0) return false;  // zero at every scale
  const double larger = std::fmax(std::fabs(p), std::fabs(q));
  return larger < double(std::numeric_limits<float>::min()) * kProductMargin ||
         std::fabs(p - q) < larger * kRelativeMargin;
}

}  // namespace

Linear Combined(const Linear& first, const Linear& second) {
  const float a11 = single(first.m11), a12 = single(first.m12), a21 = single(first.m21), a22 = single(first.m22);
  const float b11 = single(second.m11), b12 = single(second.m12), b21 = single(second.m21), b22 = single(second.m22);
  return {a11 * b11 + a12 * b21, a11 * b12 + a12 * b22, a21 * b11 + a22 * b21, a21 * b12 + a22 * b22};
}

double Stretch(const Linear& m) {
  const double squares = m.m11 * m.m11 + m.m12 * m.m12 + m.m21 * m.m21 + m.m22 * m.m22;
  const double determinant = m.m11 * m.m22 - m.m12 * m.m21;
  return std::sqrt((squares + std::sqrt(std::fmax(0, squares * squares - 4 * determinant * determinant))) / 2);
}

// Near the edge the walk follows the verdict only where the other outcome draws no
// larger, so the ink it counts is never less than the player's.
WorldVerdict JudgeWorld(const Linear& offered, const Linear& inForce) {
  if (!finite(offered)) return WorldVerdict::Unknowable;
  const bool rejected = rejectedByTheDevice(offered);
  if (nearTheEdge(offered)) {
    const double stretch = Stretch(offered), current = Stretch(inForce);
    if (rejected ? stretch > current : current > stretch) return WorldVerdict::Unknowable;
  }
  return rejected ? WorldVerdict::Kept : WorldVerdict::Taken;
}

}  // namespace imaging
