#include "imaging/readers/metafile_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/metafile_records.h"
#include "imaging/readers/tests/metafile_rule_cases.h"

namespace imaging {
namespace {

// The cases every row's layout makes: each gets its verdict from the walk and from the
// whole check in front of the decoders.
TEST(MetafileRules, EveryRowsCasesGetTheirVerdict) {
  std::set<std::string> seeded;
  for (const test::RuleCase& c : test::MetafileRuleCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MetafileRecordsSound(c.bytes), c.sound);
    EXPECT_EQ(CheckDeclaredSizes(c.bytes, 96) == DeclaredSizes::Readable, c.sound);
    // One file of each kind starts the fuzzer off in it.
    const std::string kind = c.name.substr(0, c.name.find(':'));
    if (c.sound && seeded.insert(kind).second) test::WriteSeed("declared_size", c.name, c.bytes);
  }
}

// The walk finds a row by its key and reads a row's fields once the record holds its
// fixed part: the tables are in key order, and every field lies inside the fixed part.
TEST(MetafileRules, RowsAreInKeyOrderWithTheirFieldsInTheFixedPart) {
  const auto inside = [](const auto& rule, std::size_t at, std::size_t width) {
    EXPECT_LE(at + width, rule.fixed) << rule.name << " field at " << at;
  };
  std::uint32_t previousType = 0;
  for (const EnhancedRecordRule& rule : EnhancedRecordRules()) {
    EXPECT_GT(rule.type, previousType) << rule.name;
    previousType = rule.type;
    for (const CountField& count : rule.counts) inside(rule, count.at, count.width);
    for (const IndexField& index : rule.indexes) inside(rule, index.at, 4);
    for (const SpanField& span : rule.spans) {
      inside(rule, span.offsetAt, 4);
      inside(rule, span.countAt, 4);
    }
    for (const LimitField& limit : rule.limits) inside(rule, limit.at, 4);
    for (const EnhancedBitmapField& bitmap : rule.bitmaps) {
      inside(rule, bitmap.fields, 16);
      if (bitmap.usageAt) inside(rule, *bitmap.usageAt, 4);
      if (bitmap.linesAt) inside(rule, *bitmap.linesAt, 4);
    }
    if (rule.shape == EnhancedShape::Text) inside(rule, rule.textAt, 40);
  }
  int previousFunction = -1;
  for (const WindowsRecordRule& rule : WindowsRecordRules()) {
    EXPECT_GT(rule.function, previousFunction) << rule.name;
    previousFunction = rule.function;
    for (const CountField& count : rule.counts) inside(rule, count.at, count.width);
    for (const IndexField& index : rule.indexes) inside(rule, index.at, 2);
    if (rule.usageAt) inside(rule, *rule.usageAt, 2);
    if (rule.linesAt) inside(rule, *rule.linesAt, 2);
  }
  EXPECT_EQ(FindEnhancedRule(69), nullptr);
  EXPECT_EQ(FindWindowsRule(0x01F9), nullptr);
}

}  // namespace
}  // namespace imaging
