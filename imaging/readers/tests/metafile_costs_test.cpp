#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/metafile_extents.h"
#include "imaging/readers/metafile_records.h"
#include "imaging/readers/tests/declared_size_fixtures.h"
#include "imaging/readers/tests/drawing_cost_cases.h"

namespace imaging {
namespace {

// Each drawing row's ink at the bound of one record and past it, and files of many
// records at the bound, which the walk takes: their time together is bounded as they play.
TEST(MetafileCosts, EveryDrawingRowIsHeldToItsBoundAndManyRecordsAtItAreTaken) {
  for (const test::CostCase& c : test::DrawingCostCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MetafileRecordsSound(c.bytes), c.sound);
    EXPECT_EQ(CheckDeclaredSizes(c.bytes, 96) == DeclaredSizes::Readable, c.sound);
  }
  // Records at 90% to 99% of their bound, as many as an ordinary drawing's cost holds.
  for (const test::HostileDrawing& d : test::BudgetDrawings()) {
    SCOPED_TRACE(d.name);
    EXPECT_TRUE(MetafileRecordsSound(d.hostile));
  }
}

// Those of many records, each within its bound, are left to the player's deadline.
TEST(MetafileCosts, HostileDrawingsAreRefusedAndTheirPlainPicturesTaken) {
  for (const test::HostileDrawing& c : test::HostileDrawings()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MetafileRecordsSound(c.hostile), c.manyRecords);
    EXPECT_TRUE(MetafileRecordsSound(c.plain));
    test::WriteSeed("declared_size", c.name, c.plain);
  }
}

// A world transform the device rejects leaves the one before: every row drawn after one
// is judged as drawn without it. One whose outcome the drawing scale decides is refused.
TEST(MetafileCosts, EveryRowIsJudgedUnderTheWorldTransformTheDeviceTakes) {
  const std::set<std::string> rejected = {"world 10^-23", "world -10^-23",          "world 10^-30",
                                          "world 10^-38", "world 10^-45, denormal", "world 0"};
  std::map<std::string, bool> asRecorded;
  for (const test::MappedDrawing& d : test::MappedDrawings()) {
    SCOPED_TRACE(d.name);
    const bool sound = MetafileRecordsSound(d.bytes);
    test::WriteSeed("declared_size", d.name, d.bytes);
    if (!d.enhanced) continue;
    if (d.mapping == "as recorded") asRecorded[d.row] = sound;
    if (rejected.count(d.mapping)) {
      EXPECT_EQ(sound, asRecorded.at(d.row));
    }
    if (d.mapping == "world 10^-20") {
      EXPECT_FALSE(sound);
    }
  }
  EXPECT_FALSE(asRecorded.empty());
}

// A row that says nothing of what its kind draws is refused, in both families.
TEST(MetafileCosts, ARowWithoutItsInkIsRefused) {
  const test::Bytes emf = test::EnhancedMetafile({{0, 0, 199, 99}, {0, 0, 6250, 3125}});
  DrawingExtents enhanced = EnhancedDrawingExtents(emf);
  const test::Bytes ellipse = test::EmfRecord(42, {0, 0, 10, 10});
  EnhancedRecordRule enhancedRule = *FindEnhancedRule(42);
  EXPECT_TRUE(FollowEnhancedRecord(ellipse, enhancedRule, enhanced));
  enhancedRule.ink = Ink::Unstated;
  EXPECT_FALSE(FollowEnhancedRecord(ellipse, enhancedRule, enhanced));

  DrawingExtents windows = WindowsDrawingExtents(PlaceableFrame{{200, 100}, 96});
  const test::Bytes rectangle = {7, 0, 0, 0, 0x1B, 0x04, 10, 0, 10, 0, 0, 0, 0, 0};
  WindowsRecordRule windowsRule = *FindWindowsRule(0x041B);
  EXPECT_TRUE(FollowWindowsRecord(rectangle, windowsRule, windows));
  windowsRule.ink = Ink::Unstated;
  EXPECT_FALSE(FollowWindowsRecord(rectangle, windowsRule, windows));
  for (const EnhancedRecordRule& rule : EnhancedRecordRules()) EXPECT_NE(rule.ink, Ink::Unstated) << rule.name;
  for (const WindowsRecordRule& rule : WindowsRecordRules()) EXPECT_NE(rule.ink, Ink::Unstated) << rule.name;
}

// Lines cost the pen selected when they are drawn: five lines of 2621 pixels with a pen
// 1600 wide are past a record's bound on a 200 x 100 picture, with a pen of one pixel far
// within it, whichever was made first or widest.
TEST(MetafileCosts, LinesCostThePenSelected) {
  std::vector<test::Bytes> lines;
  for (int i = 0; i < 5; ++i) lines.push_back(test::EmfRecord(54, {i % 2 == 0 ? 2621u : 0u, 0}));
  const auto emf = [&](std::uint32_t selected) {
    std::vector<test::Bytes> records = {test::EmfRecord(38, {1, 0, 1600, 0, 0}), test::EmfRecord(38, {2, 0, 1, 0, 0}),
                                        test::EmfRecord(37, {selected})};
    records.insert(records.end(), lines.begin(), lines.end());
    test::EmfHeader header{{0, 0, 199, 99}, {0, 0, 6250, 3125}};
    header.handles = 3;
    return test::EnhancedMetafile(header, records);
  };
  std::vector<test::WmfRecord> windowsLines;
  for (int i = 0; i < 5; ++i)
    windowsLines.push_back({0x0213, {0, i % 2 == 0 ? std::uint16_t{2621} : std::uint16_t{0}}});
  // The wide pen at the table's first place, the thin one at the next.
  const auto wmf = [&](std::uint16_t selected, bool deleteFirst) {
    std::vector<test::WmfRecord> records = {{0x02FA, {0, 1600, 0, 0, 0}}};
    if (deleteFirst) records.push_back({0x01F0, {0}});  // the thin pen takes its place
    records.insert(records.end(), {{0x02FA, {0, 1, 0, 0, 0}}, {0x012D, {selected}}});
    records.insert(records.end(), windowsLines.begin(), windowsLines.end());
    return test::PlaceableMetafile(0, 0, 200, 100, 96, records, 3);
  };
  EXPECT_FALSE(MetafileRecordsSound(emf(1)));
  EXPECT_TRUE(MetafileRecordsSound(emf(2)));
  EXPECT_TRUE(MetafileRecordsSound(emf(0x80000007)));  // the stock black pen
  EXPECT_FALSE(MetafileRecordsSound(wmf(0, false)));
  EXPECT_TRUE(MetafileRecordsSound(wmf(1, false)));
  EXPECT_TRUE(MetafileRecordsSound(wmf(0, true)));
}

// Saved states nest 4096 deep at most; a state restored makes room for another.
TEST(MetafileCosts, SavedStatesNestToTheirBound) {
  const auto emf = [](std::size_t saves, std::size_t restores, std::size_t more) {
    std::vector<test::Bytes> records(saves, test::EmfRecord(33, {}));
    records.insert(records.end(), restores, test::EmfRecord(34, {0xFFFFFFFF}));
    records.insert(records.end(), more, test::EmfRecord(33, {}));
    return test::EnhancedMetafile({{0, 0, 199, 99}, {0, 0, 6250, 3125}}, records);
  };
  const auto wmf = [](std::size_t saves, std::size_t restores, std::size_t more) {
    std::vector<test::WmfRecord> records(saves, {0x001E, {}});
    records.insert(records.end(), restores, {0x0127, {0xFFFF}});
    records.insert(records.end(), more, {0x001E, {}});
    return test::PlaceableMetafile(0, 0, 200, 100, 96, records);
  };
  struct Case {
    std::size_t saves, restores, more;
    bool sound;
  };
  for (const Case& c :
       {Case{4096, 0, 0, true}, Case{4097, 0, 0, false}, Case{4096, 1, 1, true}, Case{4096, 1, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.saves) + " saved, " + std::to_string(c.restores) + " restored, " +
                 std::to_string(c.more) + " saved");
    EXPECT_EQ(MetafileRecordsSound(emf(c.saves, c.restores, c.more)), c.sound);
    EXPECT_EQ(MetafileRecordsSound(wmf(c.saves, c.restores, c.more)), c.sound);
  }
}

}  // namespace
}  // namespace imaging
