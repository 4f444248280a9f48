#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/readers/tests/drawing_extent_cases.h"
#include "imaging/readers/tests/metafile_rule_cases.h"

// The metafiles every row of the record tables makes, loaded from bytes and from a file
// in this one process: what the check accepts the platform's players draw, with GDI+ and
// without, and the process lives; what it refuses no player sees.
namespace imaging {
namespace {

TEST(MetafileRulesLoading, EveryRowsCasesLoadAsTheirVerdictSays) {
  c32bppDIB image;
  const auto start = std::chrono::steady_clock::now();
  std::size_t loads = 0;
  for (const test::RuleCase& c : test::MetafileRuleCases()) {
    SCOPED_TRACE(c.name);
    const bool loaded = image.LoadPicture_Stream(c.bytes);
    EXPECT_EQ(loaded, c.sound);
    EXPECT_EQ(image.LoadPicture_File(test::WriteScratchFile("rule case.bin", c.bytes)), c.sound) << "from the file";
    if (loaded) {
      ++loads;
      EXPECT_EQ(image.Width(), 20);
    }
  }
  std::printf("%zu metafiles drawn twice in %.1f s\n", loads,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// Curves and pens near their bound are drawn, past it no player sees them; those the
// players die on are loaded apart, each in a process of its own.
TEST(MetafileRulesLoading, CurvesAndPensLoadAsTheirVerdictSays) {
  c32bppDIB image;
  for (const test::ExtentCase& c : test::DrawingExtentCases()) {
    if (c.fatal) continue;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(image.LoadPicture_Stream(c.bytes), c.sound);
    EXPECT_EQ(image.LoadPicture_File(test::WriteScratchFile("extent case.bin", c.bytes)), c.sound) << "from the file";
  }
}

}  // namespace
}  // namespace imaging
