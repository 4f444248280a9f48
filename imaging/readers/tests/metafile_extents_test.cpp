#include <gtest/gtest.h>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/metafile_records.h"
#include "imaging/readers/tests/drawing_extent_cases.h"

namespace imaging {
namespace {

// Curves and pens as the players' devices draw them: the walk follows what maps the
// picture to the device and refuses what is drawn past its bound, and a mapping it
// cannot follow.
TEST(MetafileExtents, CurvesAndPensAreJudgedAsDrawn) {
  for (const test::ExtentCase& c : test::DrawingExtentCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MetafileRecordsSound(c.bytes), c.sound);
    EXPECT_EQ(CheckDeclaredSizes(c.bytes, 96) == DeclaredSizes::Readable, c.sound);
    test::WriteSeed("declared_size", c.name, c.bytes);
  }
}

}  // namespace
}  // namespace imaging
