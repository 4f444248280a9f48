// Metafiles made from the rows of the record tables: for every row, a record as its
// layout says, each count at the largest value the record holds and one past it, each
// object index at the edge of the header's table, each offset at the record's end and
// past it; adding a row adds its cases.
#pragma once

#include <string>
#include <vector>

#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging::test {

struct RuleCase {
  std::string name;
  Bytes bytes;  // a whole metafile: the record among records of the header's object table
  bool sound;
};

// An enhanced metafile's every row, then a Windows metafile's (placeable).
std::vector<RuleCase> MetafileRuleCases();

}  // namespace imaging::test
