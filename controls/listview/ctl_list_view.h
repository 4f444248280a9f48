// The list view control of the forms: a window of its own holding the common
// "SysListView32" list, with columns, items, check boxes, sorting and events.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "controls/listview/list_view_events.h"
#include "controls/listview/list_view_font.h"
#include "controls/listview/list_view_hook.h"
#include "controls/listview/list_view_sort.h"
#include "controls/listview/message_table.h"
#include "core/services/handles.h"
#include "forms/control.h"

namespace core {

struct ImageListTraits {
  using Handle = HIMAGELIST;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { ImageList_Destroy(h); }
};

// Colours are OLE colours: RGB, or a system colour index with the high bit set.
using OleColor = std::uint32_t;

class ctlListView : public forms::Control, private HookRoutine {
 public:
  explicit ctlListView(const forms::ControlArgs& args);
  ~ctlListView() override;

  // Every event also reaches this sink (not owned; null for none). The events
  // the forms know by name reach the form's handlers (List1_ItemCheck) too.
  void setEvents(ListViewEvents* sink) { events_ = sink; }

  void Arrange(int bits);
  std::shared_ptr<ListViewFont> Font() const { return heldFont_; }
  // The list keeps a shared font object; the control's own font setter stays reachable.
  using forms::Control::setFont;
  void setFont(std::shared_ptr<ListViewFont> font);
  int SortType() const { return sortType_; }
  void setSortType(int value) { sortType_ = value; }
  int SortOrder() const { return sortOrder_; }
  void setSortOrder(int value) { sortOrder_ = value; }
  int SortKey() const { return sortKey_; }
  void setSortKey(int value) { sortKey_ = value; }
  bool LabelWrap() const { return labelWrap_; }
  void setLabelWrap(bool value);
  bool MultiSelect() const { return multiSelect_; }
  void setMultiSelect(bool value);
  bool LabelEdit() const { return labelEdit_; }
  void setLabelEdit(bool value);
  bool HoverSelection() const { return hoverSelection_; }
  void setHoverSelection(bool value);
  bool HotTracking() const { return hotTracking_; }
  void setHotTracking(bool value);
  bool HideSelection() const { return hideSelection_; }
  void setHideSelection(bool value);
  bool HideColumnHeaders() const { return hideColumnHeaders_; }
  void setHideColumnHeaders(bool value);
  bool AllowColumnReorder() const { return allowColumnReorder_; }
  void setAllowColumnReorder(bool value);
  bool GridLines() const { return gridLines_; }
  void setGridLines(bool value);
  bool FlatScrollbar() const { return flatScrollbar_; }
  void setFlatScrollbar(bool value);
  void Refresh();
  void AutoSizeLvw();
  bool Sorted() const { return sorted_; }
  void setSorted(bool value);
  void test();
  OleColor TextBackground() const { return textBackground_; }
  void setTextBackground(OleColor color);
  OleColor BackColor() const override { return backColor_; }
  void setBackColor(OleColor color) override;
  OleColor ForeColor() const override { return foreColor_; }
  void setForeColor(OleColor color) override;
  void ColumnHeadersClear();
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int value);
  // Destroys the list window; the control then acts as one without a list.
  void destroy() override;
  int View() const { return view_; }
  void setView(int value);
  int ColumnHeadersCount();
  int ColumnHeadersRemove(int index);
  std::string SubItems(int index, int subItem) const;
  void setSubItems(int index, int subItem, const std::string& value);
  bool FullRowSelect() const { return fullRowSelect_; }
  void setFullRowSelect(bool value);
  bool Checkboxes() const { return checkboxes_; }
  void setCheckboxes(bool value);
  // The inner "SysListView32" window; hwnd() is the control's own window that holds it.
  HWND listHwnd() const { return list_; }
  // Omitting alignment and icon gives a left-aligned text column without image.
  bool ColumnHeadersAdd(int index, const std::string& text, int width, int alignment = 0, int icon = -1);
  int SelectedItemIndex() const;
  std::string SelectedItemText() const;
  std::string ListItemsText(int index) const;
  bool ListItemsSelected(int index) const;
  void setListItemsSelected(int index, bool value);
  void ListItemsClear();
  bool ListItemsRemove(int index);
  int ListItemsAdd(int index, const std::string& text = {}, int indent = 0, int image = 0);
  void setEnabled(bool value) override;
  int ListItemsCount() const;
  bool InitializeImageListSmall(int width, int height);
  static int HiWord(int value) { return core::HiWord(value); }
  static int LoWord(int value) { return core::LoWord(value); }
  static int MakeLong(int low, int high) { return core::MakeLong(low, high); }
  bool ItemChecked(int index) const;
  void setItemChecked(int index, bool value);

  // Routines bound for the list view's sort callback.
  int CompareByPosition(LPARAM first, LPARAM second, LPARAM list);
  int CompareText(LPARAM first, LPARAM second, LPARAM list);
  int CompareBinaryText(LPARAM first, LPARAM second, LPARAM list);
  int CompareNumber(LPARAM first, LPARAM second, LPARAM list);
  int CompareDate(LPARAM first, LPARAM second, LPARAM list);

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) override;

 private:
  void HookWindowProcedure(bool before, bool& handled, LRESULT& result, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam, LONG& userValue) override;
  void registerHooks(HWND own);
  void teardown();
  LRESULT send(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
  void takeBackImages();
  void setStyleBits(HWND window, LONG_PTR remove, LONG_PTR add);
  void setExtendedStyle(DWORD bits, bool on);
  void applyFont();
  void resized();
  HWND header() const;
  std::string readItemText(int index, int subItem, int bufferSize, int textMax) const;

  // Message-to-event rules.
  void onNotify(const NMHDR& header, LPARAM lParam, bool& handled, LRESULT& result);
  void onKeyDown(WPARAM wParam, LPARAM lParam);
  void onButtonDown(int button);
  void onMouseMove(HWND window);
  int shiftState() const;
  POINT cursorInList() const;
  void cursorUnits(float& x, float& y) const;
  bool listHitsItem(int& item, UINT& flags) const;
  void raiseMouseEvent(forms::Event event, int button);
  void raiseItemCheck(int item);
  void raiseItemClick(int item);
  void raiseKey(forms::Event event, int keyCode);

  // Sorting.
  std::u16string GetSortText(HWND list, LPARAM position);
  double GetSortNumber(HWND list, LPARAM position);
  double GetSortDate(HWND list, LPARAM position);
  int compareTexts(LPARAM first, LPARAM second, LPARAM list, bool lowerCase);

  ListViewEvents* events_ = nullptr;
  HWND list_ = nullptr;
  core::UniqueFont listFont_;
  // Goes with the control, after the list window, which no longer holds it by then.
  core::UniqueHandle<ImageListTraits> smallImages_;
  core::UniqueModule shell_;
  std::shared_ptr<ListViewFont> heldFont_;
  MessageHooks hooks_;

  int sortType_ = 0, sortOrder_ = 0, sortKey_ = 0;
  bool sorted_ = false;
  SortSigns signs_;
  bool labelWrap_ = false, multiSelect_ = false, labelEdit_ = false, hoverSelection_ = false;
  bool hotTracking_ = false, hideSelection_ = false, hideColumnHeaders_ = false, allowColumnReorder_ = false;
  bool gridLines_ = false, flatScrollbar_ = false, fullRowSelect_ = false, checkboxes_ = false;
  OleColor backColor_ = 0, foreColor_ = 0, textBackground_ = 0;
  int borderStyle_ = 0, view_ = 0;

  // Mouse state.
  bool mouseOver_ = false;
  float lastX_ = -1, lastY_ = -1;
  bool leaveTracking_ = false;
  using TrackMouse = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
  TrackMouse trackMouse_ = nullptr;
};

}  // namespace core
