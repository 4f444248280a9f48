/*
 * Turns the sort settings into a plan of signs and a routine, then compares key texts, key values
 * and positions. planSort picks the plan, and the text and value comparisons answer with the
 * plan's signs, so a descending plan flips each answer.
 */
#include "controls/listview/list_view_sort.h"

namespace core {

SortDecision planSort(int sortType, int sortOrder) {
  SortDecision decision;
  // Keep-the-order always gets ascending signs and the position routine, whatever the sort type.
  if (sortOrder == 0) {
    decision.signs = SortSigns{1, -1};
    decision.plan = SortPlan{*decision.signs, SortRoutine::CompareByPosition};
    return decision;
  }
  // Any other order leaves both signs and plan empty; for example, sortOrder 2 gives neither.
  if (sortOrder != 1 && sortOrder != -1) return decision;
  // sortOrder -1 gives greater -1 and less 1, so the larger key sorts first.
  decision.signs = SortSigns{sortOrder, -sortOrder};
  switch (sortType) {
    case 0:
      decision.plan = SortPlan{*decision.signs, SortRoutine::CompareText};
      break;
    case 1:
      decision.plan = SortPlan{*decision.signs, SortRoutine::CompareBinaryText};
      break;
    case 2:
      decision.plan = SortPlan{*decision.signs, SortRoutine::CompareNumber};
      break;
    case 3:
      decision.plan = SortPlan{*decision.signs, SortRoutine::CompareDate};
      break;
    // An unknown type keeps the signs but gets no plan, so no sort happens.
    default:
      break;
  }
  return decision;
}

int compareKeyTexts(const std::u16string& first, const std::u16string& second, const SortSigns& signs) {
  const int order = first.compare(second);
  if (order > 0) return signs.greater;
  if (order < 0) return signs.less;
  return 0;
}

int compareKeyValues(double first, double second, const SortSigns& signs) {
  if (first > second) return signs.greater;
  if (first < second) return signs.less;
  return 0;
}

// Ignores the signs, because it only keeps the existing order.
int compareByPosition(long long first, long long second) { return first > second ? 1 : first < second ? -1 : 0; }

}  // namespace core
