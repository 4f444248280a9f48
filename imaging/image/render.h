// Drawing an image object onto a device context or into another image object: scaled,
// mirrored, rotated, faded, grey or lightened, through AlphaBlend, GDI+ or the own pipeline.
#pragma once

#include <windows.h>

#include <cstdint>

namespace imaging {

class c32bppDIB;

// Draws `image`; sizes of 0 mean the image's size, negative sizes mirror, Opacity in percent,
// LightAdjustment -100..100, Angle in degrees. With destHostDIB the drawing goes into that
// image and destinationDC is not used; that image is left deselected from its memory DC.
bool Render(c32bppDIB& image, HDC destinationDC, std::int32_t destX = 0, std::int32_t destY = 0,
            std::int32_t destWidth = 0, std::int32_t destHeight = 0, std::int32_t SrcX = 0, std::int32_t SrcY = 0,
            std::int32_t srcWidth = 0, std::int32_t srcHeight = 0, std::int32_t Opacity = 100, bool SetHalfTone = true,
            c32bppDIB* destHostDIB = nullptr, std::int32_t grayScale = -1, float LightAdjustment = 0, float Angle = 0,
            bool CenterOnDestXY = false);

}  // namespace imaging
