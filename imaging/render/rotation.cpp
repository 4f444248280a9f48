// Rotation by inverse mapping: every canvas pixel looks up its source position.
#include "imaging/render/rotation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/render/sampling.h"

namespace imaging {

// Example: 20 x 10 gives sqrt(500) = 22.36, so the canvas is 22 x 22.
int rotationCanvasSize(int destWidth, int destHeight) {
  const double w = destWidth;
  const double h = destHeight;
  return static_cast<int>(std::lrint(std::sqrt(w * w + h * h)));
}

// An invalid rectangle returns with the canvas left as it was. The bounds are compared as
// differences.
void rotateIntoCanvas(ConstPixelView source, const RotationArgs& a, bool highQuality, PixelView canvas) {
  if (source.empty() || canvas.empty() || a.srcWidth < 1 || a.srcHeight < 1 || a.destWidth < 1 || a.destHeight < 1 ||
      a.SrcX < 0 || a.SrcY < 0 || a.SrcX > source.width - a.srcWidth || a.SrcY > source.height - a.srcHeight)
    return;
  const double xScale = static_cast<double>(a.destWidth) / a.srcWidth;
  const double yScale = static_cast<double>(a.destHeight) / a.srcHeight;
  // Whole degrees only, so 0.4 draws unturned (but still on the diagonal-sized canvas).
  const long degrees = std::lrint(a.Angle) % 360;
  // The angle is negated because each canvas pixel is mapped back to the source; 4 atan(1) is pi.
  const double theta = -degrees * (4.0 * std::atan(1.0)) / 180.0;
  // Dividing by the scale turns canvas distances into source distances. A double-size destination
  // steps half a source pixel per canvas pixel.
  const double cosX = std::cos(theta) / xScale, sinX = std::sin(theta) / xScale;
  const double cosY = std::cos(theta) / yScale, sinY = std::sin(theta) / yScale;

  // SrcY counts from the top while rows count from the bottom. Height 10, SrcY 1 and srcHeight 4
  // give srcBottom 5 and topRow 8.
  const int srcBottom = source.height - a.srcHeight - a.SrcY;
  const int lastColumn = a.SrcX + a.srcWidth - 1;
  const int topRow = srcBottom + a.srcHeight - 1;
  const double cx = a.SrcX + a.srcWidth / 2;
  const double cy = srcBottom + a.srcHeight / 2;
  // Canvas column offX + srcWidth / 2, near the canvas middle, maps onto the rectangle's centre
  // cx; rows work the same way.
  const int offX = (canvas.width - a.srcWidth) / 2;
  const int offY = (canvas.height - a.srcHeight) / 2;

  for (int v = 0; v < canvas.height; ++v) {
    const double dv = v - offY - a.srcHeight / 2;
    std::uint8_t* out = canvas.pixel(0, v);
    for (int u = 0; u < canvas.width; ++u) {
      const double du = u - offX - a.srcWidth / 2;
      const double sx = du * cosX + dv * sinX + cx;
      const double sy = dv * cosY - du * sinY + cy;
      if (!(sx >= a.SrcX && sx < a.SrcX + a.srcWidth && sy >= srcBottom && sy < srcBottom + a.srcHeight)) continue;
      // The min keeps a position at the rectangle's far edge on its last column or row.
      const int ix = std::min(static_cast<int>(std::floor(sx)), lastColumn);
      const int iy = std::min(static_cast<int>(std::floor(sy)), topRow);
      if (!highQuality) {
        std::memcpy(out + u * 4, source.pixel(ix, iy), 4);
        continue;
      }
      // Bilinear over ix/ix+1 and iy/iy+1; the second tap is dropped at the rectangle's edge.
      const double fx = ix < lastColumn ? sx - ix : 0;
      const double fy = iy < topRow ? sy - iy : 0;
      sampleBilinear(source, ix, iy, fx, fy, out + u * 4);
    }
  }
}

}  // namespace imaging
