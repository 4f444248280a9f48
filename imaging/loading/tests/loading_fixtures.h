// Pictures for the loader tests: small images in every format the loaders meet, made
// by the tests themselves, and scratch files to load them from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging::test {

// B, G, R, A of the pixel at (x, y), y = 0 the top row.
Bytes PixelAt(const c32bppDIB& image, int x, int y);
Bytes AllPixels(const c32bppDIB& image);

// A 4 x 3 picture of distinct opaque colours, with one transparent pixel when asked.
void FillSample(c32bppDIB& image, bool withTransparentPixel);

Bytes SamplePng();
Bytes SampleBmp();   // 32 bits, 4 x 3
Bytes SampleGif();   // 4 x 3, 16 colours
Bytes SampleIcon();  // one 32-bit 4 x 3 entry
// The sample drawn by GDI+'s encoder for the MIME type; empty when it has none.
Bytes EncodeSample(const char* mimeType);

// Written under the test scratch folder; returns the full name.
std::string WriteScratchFile(const std::string& name, const Bytes& bytes);

}  // namespace imaging::test
