// Metafiles whose curves and pens are drawn at sizes near and past what the platform's
// players take: directly, through a world transform, a map mode, extents and their
// scalings, saved states; in both metafile families.
#pragma once

#include <string>
#include <vector>

#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging::test {

struct ExtentCase {
  std::string name;
  Bytes bytes;
  bool sound;
  // The players fault or do not finish on it when nothing checks it first.
  bool fatal = false;
};

std::vector<ExtentCase> DrawingExtentCases();

}  // namespace imaging::test
