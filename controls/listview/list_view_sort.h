// How the list view sorts: the plan chosen from the sort settings and the
// comparisons of key texts and key values, free of the window system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace core {

// Key texts are read into a buffer of this many characters, so longer texts
// compare on their beginning only.
constexpr std::size_t kSortKeyLimit = 260;

enum class SortRoutine { CompareByPosition, CompareText, CompareBinaryText, CompareNumber, CompareDate };

struct SortSigns {
  int greater = 1;  // the answer when the first item sorts after the second
  int less = -1;
};

struct SortPlan {
  SortSigns signs;
  SortRoutine routine;
};

// Signs that a sort leaves behind even when it stops for want of a routine.
struct SortDecision {
  std::optional<SortSigns> signs;  // none: the order alone was unknown
  std::optional<SortPlan> plan;    // none: no sort happens
};

// SortOrder 1/-1 with SortType 0..3, or SortOrder 0 (keep the order).
SortDecision planSort(int sortType, int sortOrder);

// Code-unit order; a text that is a prefix of the other sorts first.
int compareKeyTexts(const std::u16string& first, const std::u16string& second, const SortSigns& signs);
int compareKeyValues(double first, double second, const SortSigns& signs);
int compareByPosition(long long first, long long second);

}  // namespace core
