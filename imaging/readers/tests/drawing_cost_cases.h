// Metafiles made from the drawing rows of the record tables: for every row that draws,
// a record of it at the bound of what one record may draw and one past it, and a file
// of as many such records as the file's budget holds and one more; adding a row adds
// its cases. Then the hostile drawings of whole pictures, each beside a plain one.
#pragma once

#include <string>
#include <vector>

#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging::test {

struct CostCase {
  std::string name;
  Bytes bytes;
  bool sound;
};

// An enhanced metafile's every drawing row, then a Windows metafile's (placeable).
std::vector<CostCase> DrawingCostCases();

struct HostileDrawing {
  std::string name;
  Bytes hostile;
  // The same format and declared size drawing one plain figure.
  Bytes plain;
};

// Drawings that stalled or killed the platform's players: wide pens, huge fills and
// glyphs, many figures, deep saved states, a palette resized to nothing.
std::vector<HostileDrawing> HostileDrawings();

}  // namespace imaging::test
