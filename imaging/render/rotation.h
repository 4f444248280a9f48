// The library's own rotation: the square canvas and the sampling of a source rectangle,
// turned and scaled, into it. Rows are bottom-up storage indexes throughout.
#pragma once

#include "imaging/render/pixel_view.h"

namespace imaging {

// Side of the square canvas: the destination's diagonal, rounded half to even.
int rotationCanvasSize(int destWidth, int destHeight);

struct RotationArgs {
  float Angle = 0;  // degrees; positive turns clockwise on the screen
  int SrcX = 0;
  int SrcY = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  int destWidth = 0;   // positive
  int destHeight = 0;  // positive
};

// Fills the canvas (rotationCanvasSize x rotationCanvasSize, transparent) with the source
// rectangle of `source` turned by Angle about its centre and scaled to destWidth x destHeight.
// Canvas pixels whose position falls outside the rectangle stay transparent.
void rotateIntoCanvas(ConstPixelView source, const RotationArgs& args, bool highQuality, PixelView canvas);

}  // namespace imaging
