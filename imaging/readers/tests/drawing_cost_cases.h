// Metafiles made from the drawing rows of the record tables: for every row that draws,
// a record of it at the bound of what one record may draw and one past it, and a file
// of many such records; adding a row adds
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
  // Each record within its bound, the records together many: taken by the record walk,
  // bounded as they play.
  bool manyRecords = false;
};

// Drawings that stalled or killed the platform's players: wide pens, huge fills and
// glyphs, many figures, deep saved states, a palette resized to nothing.
std::vector<HostileDrawing> HostileDrawings();

// Every drawing row under every mapping a picture may set before it draws: world
// transforms down to the smallest number, 0, negative and denormal, and extents huge,
// tiny, 0 and negative; each row's record drawn with a cosmetic pen over a box 2.4
// million across each way (32767 in a Windows metafile), or of 64 characters. The check
// may take or refuse each; no player may die on one or stall.
struct MappedDrawing {
  std::string name;
  Bytes bytes;
  bool enhanced;
  std::string row;
  std::string mapping;
};
std::vector<MappedDrawing> MappedDrawings();

// A plain picture of the format and declared size of the drawings above and below.
Bytes PlainDrawing(bool enhanced);

// Of every drawing row, a file of as many records as cost 2^24
// pixels at the record's bound, each at a share of that bound from 90% to 99%; beside each, the plain
// picture. Each is taken, and costs the players at most twice the plain one.
std::vector<HostileDrawing> BudgetDrawings();

}  // namespace imaging::test
