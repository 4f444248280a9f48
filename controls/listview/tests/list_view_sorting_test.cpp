// Sorting a real list by the control's settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/listview/tests/list_view_form.h"

namespace core {
namespace {

using test::PacksForm;
using Texts = std::vector<std::string>;

// Each call uses its own TestSession and form, sets the type, order and key before turning sorting
// on, and reads the texts back before the form is discarded.
Texts sortedBy(const Texts& items, int type, int order, int key = 0) {
  forms::TestSession session;
  PacksForm form;
  form.fill(items, false);
  ctlListView& list = *form.List1;
  list.setSortType(type);
  list.setSortOrder(order);
  list.setSortKey(key);
  list.setSorted(true);
  EXPECT_TRUE(list.Sorted());
  Texts result = test::itemTexts(list);
  form.discard();
  return result;
}

TEST(ListViewSorting, ByTypeAndOrder) {
  struct Case {
    Texts items;
    int type, order;
    Texts expected;
  };
  // Type 2 sorts by number, so "9", "10", "100"; type 0 compares characters, so "10" < "100" <
  // "9". An empty text counts as 0 and lands between -3 and 5. Order 0, order 2 and type 7 all
  // leave the items as filled.
  const Case cases[] = {
      {{"b", "B", "a"}, 1, -1, {"b", "a", "B"}},
      {{"10", "9", "100"}, 2, 1, {"9", "10", "100"}},
      {{"10", "9", "100"}, 0, 1, {"10", "100", "9"}},
      {{"10", "9", "100"}, 2, -1, {"100", "10", "9"}},
      {{"5", "", "-3"}, 2, 1, {"-3", "", "5"}},  // an empty text is 0
      {{"c", "a", "b"}, 0, 0, {"c", "a", "b"}},  // keep the order
      {{"c", "a", "b"}, 0, 2, {"c", "a", "b"}},  // no such order
      {{"c", "a", "b"}, 7, 1, {"c", "a", "b"}},  // no such type
      {{"1/2/2000", "no date", "5/6/1890"}, 3, 1, {"5/6/1890", "no date", "1/2/2000"}},
  };
  for (const Case& c : cases) {
    // The first item tells apart the cases that share a type and an order.
    SCOPED_TRACE(testing::Message() << "type " << c.type << " order " << c.order << " first " << c.items[0]);
    EXPECT_EQ(sortedBy(c.items, c.type, c.order), c.expected);
  }
}

TEST(ListViewSorting, CaseInsensitiveTextPutsEqualKeysTogether) {
  // Type 0 finds "b" and "B" equal, so only the place of "a" is fixed; the two equal keys may come
  // out in either order.
  const Texts result = sortedBy({"b", "B", "a"}, 0, 1);
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0], "a");
  EXPECT_EQ(Texts(result.begin() + 1, result.end()) == (Texts{"b", "B"}) ||
                Texts(result.begin() + 1, result.end()) == (Texts{"B", "b"}),
            true);
}

TEST(ListViewSorting, BinaryTextPutsUpperCaseBeforeLowerCase) {
  forms::TestSession session;
  PacksForm form;
  form.fill({"b", "B", "a"}, false);
  ctlListView& list = *form.List1;
  list.setSortType(1);
  list.setSortOrder(1);
  list.setSorted(true);
  const Texts now = test::itemTexts(list);
  // The compare methods take list indexes as their first two arguments, so this maps a text to its
  // place in the already sorted list.
  const auto at = [&](const char* text) {
    return static_cast<LPARAM>(std::find(now.begin(), now.end(), text) - now.begin());
  };
  const auto window = reinterpret_cast<LPARAM>(list.listHwnd());
  // Binary text compares code units, so 'B' (0x42) is before 'a' (0x61). Plain text ignores case,
  // so "b" equals "B" and "B" comes after "a".
  EXPECT_EQ(list.CompareBinaryText(at("B"), at("a"), window), -1);
  EXPECT_EQ(list.CompareBinaryText(at("b"), at("a"), window), 1);
  EXPECT_EQ(list.CompareText(at("b"), at("B"), window), 0);
  EXPECT_EQ(list.CompareText(at("B"), at("a"), window), 1);
  form.discard();
}

TEST(ListViewSorting, KeysAreCutAt260Characters) {
  // Equal in their first 260 characters: the list keeps them as they are.
  const std::string head(260, 'k');
  // In the second pair the shorter text has 259 'k's and then 'a', so its 260th character 'a' is
  // below 'k' and it moves first.
  EXPECT_EQ(sortedBy({head + "z", head + "a"}, 1, 1), (Texts{head + "z", head + "a"}));
  EXPECT_EQ(sortedBy({head + "z", head.substr(1) + "a"}, 1, 1), (Texts{head.substr(1) + "a", head + "z"}));
}

TEST(ListViewSorting, SecondColumnKeyWithMissingSubItemsAsEmpty) {
  forms::TestSession session;
  PacksForm form;
  form.fill({"x", "y", "z"}, false);
  ctlListView& list = *form.List1;
  // Item "z" gets no subitem in column 1, so its key is empty and sorts before "a" and "b", giving
  // z, y, x.
  list.ColumnHeadersAdd(1, "size", 80);
  list.setSubItems(0, 1, "b");
  list.setSubItems(1, 1, "a");
  list.setSortType(0);
  list.setSortOrder(1);
  list.setSortKey(1);
  list.setSorted(true);
  EXPECT_EQ(test::itemTexts(list), (Texts{"z", "y", "x"}));
  // Turning sorting off keeps the sorted order rather than the filled one.
  list.setSorted(false);
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(test::itemTexts(list), (Texts{"z", "y", "x"}));  // not restored
  form.discard();
}

}  // namespace
}  // namespace core
