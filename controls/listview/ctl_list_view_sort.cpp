// Sorting of the list view control: the list calls back into the control's
// comparison routines through a binding of the control and the routine.
#include "controls/listview/ctl_list_view.h"

#include <oleauto.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "controls/listview/list_view_sort_binding.h"
#include "core/dialogs/prompts.h"
#include "core/services/ansi_text.h"

namespace core {
namespace {

// Each slot ties a control to a member comparison routine, because the list's callback is a plain
// function that carries no object.
struct Binding {
  ctlListView* owner = nullptr;
  CompareRoutine routine = nullptr;
};

// The two slots are shared by every control. setSorted uses slot 0, so the control sorted last
// owns it; this is enough because SendMessage finishes the sort before it returns.
std::array<Binding, 2> bindings;

// Each instantiation is a distinct plain function reading its own slot. cb_Callback must have
// filled that slot before the list calls the function.
template <int N>
int CALLBACK callBound(LPARAM first, LPARAM second, LPARAM list) {
  const Binding& b = bindings[N];
  return (b.owner->*b.routine)(first, second, list);
}

void reportBindingError(const char* text) {
  MessageBoxRequest request;
  request.text = text;
  request.caption = "Error in ctlListView.cb_Callback";
  request.style = MB_ICONSTOP;
  prompts().messageBox(request);
}

}  // namespace

// Fills the numbered slot and returns its function. A null routine, or a number other than 0 or 1,
// shows an error box and returns null, and setSorted then sorts nothing.
PFNLVCOMPARE cb_Callback(ctlListView& owner, CompareRoutine routine, int bindingNumber) {
  if (routine == nullptr) {
    reportBindingError("Callback address not found.");
    return nullptr;
  }
  if (bindingNumber != 0 && bindingNumber != 1) {
    reportBindingError("nThunkNo doesn't exist.");
    return nullptr;
  }
  bindings[static_cast<size_t>(bindingNumber)] = {&owner, routine};
  return bindingNumber == 0 ? &callBound<0> : &callBound<1>;
}

void ctlListView::setSorted(bool value) {
  sorted_ = value;
  if (!value || list_ == nullptr) return;
  // The signs are kept even when there is no plan, and no plan means no sort.
  const SortDecision decision = planSort(sortType_, sortOrder_);
  if (decision.signs) signs_ = *decision.signs;
  if (!decision.plan) return;
  // The array is indexed by the integer value of the plan's routine, so this order must follow the
  // order of that enumeration.
  static constexpr CompareRoutine kRoutines[] = {&ctlListView::CompareByPosition, &ctlListView::CompareText,
                                                 &ctlListView::CompareBinaryText, &ctlListView::CompareNumber,
                                                 &ctlListView::CompareDate};
  PFNLVCOMPARE callback = cb_Callback(*this, kRoutines[static_cast<int>(decision.plan->routine)], 0);
  if (callback == nullptr) return;
  // The list window is passed as the sort parameter and comes back as the third argument of each
  // comparison. The first two arguments are item indexes, which are read against that window.
  send(LVM_SORTITEMSEX, reinterpret_cast<WPARAM>(list_), reinterpret_cast<LPARAM>(callback));
}

std::u16string ctlListView::GetSortText(HWND list, LPARAM position) {
  // The buffer holds the limit, the NUL and one spare char; the list is told it has limit + 1.
  char buffer[kSortKeyLimit + 2] = {};
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iSubItem = sortKey_;
  item.pszText = buffer;
  item.cchTextMax = static_cast<int>(kSortKeyLimit) + 1;
  int length = static_cast<int>(
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item)));
  if (length <= 0) return {};
  // Some lists fill the whole buffer, the NUL's place included; the key stays at its limit.
  length = std::min(length, static_cast<int>(kSortKeyLimit));
  const std::wstring wide = AnsiToWide(std::string_view(buffer, static_cast<std::size_t>(length)));
  return std::u16string(wide.begin(), wide.end());
}

double ctlListView::GetSortNumber(HWND list, LPARAM position) {
  const std::u16string text = GetSortText(list, position);
  if (text.empty()) return 0;
  std::wstring wide(text.begin(), text.end());
  double value = 0;
  // A text the conversion refuses counts as 0, as an empty one does.
  if (FAILED(VarR8FromStr(wide.data(), LOCALE_USER_DEFAULT, 0, &value))) return 0;
  return value;
}

double ctlListView::GetSortDate(HWND list, LPARAM position) {
  const std::u16string text = GetSortText(list, position);
  std::wstring wide(text.begin(), text.end());
  DATE value = 0;
  // A failed conversion gives 0 as the date value.
  if (FAILED(VarDateFromStr(wide.data(), LOCALE_USER_DEFAULT, 0, &value))) return 0;
  return value;
}

int ctlListView::CompareByPosition(LPARAM first, LPARAM second, LPARAM) { return compareByPosition(first, second); }

int ctlListView::compareTexts(LPARAM first, LPARAM second, LPARAM list, bool lowerCase) {
  std::u16string a = GetSortText(reinterpret_cast<HWND>(list), first);
  std::u16string b = GetSortText(reinterpret_cast<HWND>(list), second);
  if (lowerCase) {
    // Lower-casing both keys in place makes CompareText ignore case, so 'Apple' and 'apple' give
    // equal keys. CompareBinaryText compares them as read.
    CharLowerBuffW(reinterpret_cast<wchar_t*>(a.data()), static_cast<DWORD>(a.size()));
    CharLowerBuffW(reinterpret_cast<wchar_t*>(b.data()), static_cast<DWORD>(b.size()));
  }
  return compareKeyTexts(a, b, signs_);
}

int ctlListView::CompareText(LPARAM first, LPARAM second, LPARAM list) {
  return compareTexts(first, second, list, true);
}

int ctlListView::CompareBinaryText(LPARAM first, LPARAM second, LPARAM list) {
  return compareTexts(first, second, list, false);
}

int ctlListView::CompareNumber(LPARAM first, LPARAM second, LPARAM list) {
  HWND window = reinterpret_cast<HWND>(list);
  return compareKeyValues(GetSortNumber(window, first), GetSortNumber(window, second), signs_);
}

int ctlListView::CompareDate(LPARAM first, LPARAM second, LPARAM list) {
  HWND window = reinterpret_cast<HWND>(list);
  return compareKeyValues(GetSortDate(window, first), GetSortDate(window, second), signs_);
}

}  // namespace core
