// The sort plan chosen from the settings and the comparisons of keys.
#include "controls/listview/list_view_sort.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ListViewSort, SettingsChooseRoutineAndSigns) {
  struct Case {
    int type, order;
    bool sorts;
    SortRoutine routine;
    int greater;
  };
  const Case cases[] = {
      {0, 1, true, SortRoutine::CompareText, 1},
      {1, 1, true, SortRoutine::CompareBinaryText, 1},
      {2, -1, true, SortRoutine::CompareNumber, -1},
      {3, 1, true, SortRoutine::CompareDate, 1},
      {7, 0, true, SortRoutine::CompareByPosition, 1},  // keeping the order ignores the type
      {7, 1, false, {}, 1},
      {0, 2, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " order " << c.order);
    const SortDecision d = planSort(c.type, c.order);
    ASSERT_EQ(d.plan.has_value(), c.sorts);
    if (c.sorts) {
      EXPECT_EQ(d.plan->routine, c.routine);
      EXPECT_EQ(d.plan->signs.greater, c.greater);
      EXPECT_EQ(d.plan->signs.less, -c.greater);
    }
  }
  // An unknown type still leaves the signs of the order behind; an unknown order sets none.
  EXPECT_EQ(planSort(7, -1).signs->greater, -1);
  EXPECT_FALSE(planSort(0, 2).signs.has_value());
}

TEST(ListViewSort, TextsCompareByCodeUnitWithPrefixFirst) {
  const SortSigns up{1, -1}, down{-1, 1};
  EXPECT_EQ(compareKeyTexts(u"B", u"a", up), -1);  // upper case before lower case
  EXPECT_EQ(compareKeyTexts(u"ab", u"abc", up), -1);
  EXPECT_EQ(compareKeyTexts(u"ab", u"abc", down), 1);
  EXPECT_EQ(compareKeyTexts(u"x", u"x", down), 0);
  // Code units, not a locale's collation: U+00E9 sorts after every ASCII letter.
  EXPECT_EQ(compareKeyTexts(u"\u00e9", u"z", up), 1);
  EXPECT_EQ(compareKeyValues(9, 10, up), -1);
  EXPECT_EQ(compareKeyValues(9, 10, down), 1);
  EXPECT_EQ(compareKeyValues(0, 0, down), 0);
  EXPECT_EQ(compareByPosition(1LL << 40, 1), 1);
}

}  // namespace
}  // namespace core
