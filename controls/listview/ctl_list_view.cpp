/*
 * Hosts a Win32 list view inside its own window: createWindow registers a plain host class, makes
 * the host, then makes the list as a child filling its client area and subclasses both through
 * hooks_. Host messages arrive in filterMessage, which refits the list on resize, passes focus on
 * to it and takes back the image list before destruction. Property setters store their value in a
 * field and then change a list style bit or extended style through setStyleBits or
 * setExtendedStyle; colours and fonts go to the list by message. The small image list and the
 * created font are owned by members, so the list is always made to release or swap them before
 * they are deleted.
 */
#include "controls/listview/ctl_list_view.h"

#include <olectl.h>

#include <cmath>
#include <utility>
#include <vector>

namespace core {
namespace {

constexpr char kHostClass[] = "VelmoraListViewHost";
// The header's string flag, which the list passes on to its header item.
constexpr int kColumnHasText = 0x4000;
// Makes SetWindowPos only recompute the frame after a style change, without moving, sizing or
// reordering the window.
constexpr UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

void registerHostClass() {
  // The static local registers the class once per process; a failed registration shows as
  // makeWindow returning null.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kHostClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

COLORREF translate(OleColor color) {
  COLORREF rgb = 0;
  // A colour that cannot be translated is sent as CLR_NONE.
  if (FAILED(OleTranslateColor(color, nullptr, &rgb))) return CLR_NONE;
  return rgb;
}

}  // namespace

ctlListView::ctlListView(const forms::ControlArgs& args)
    : forms::Control(args),
      // Kept for the control's whole life, for the visual styles of the list.
      shell_(LoadLibraryA("shell32.dll")),
      heldFont_(std::make_shared<ListViewFont>()) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_USEREX_CLASSES};
  InitCommonControlsEx(&icc);  // a failure shows later as a list that cannot be made
  // The callback captures `this`, so the destructor and setFont detach it before the control or
  // the font goes away.
  heldFont_->onChange([this] { applyFont(); });
}

ctlListView::~ctlListView() {
  // Runs while the list still exists; the font callback is detached after, since heldFont_ may
  // outlive this control.
  teardown();
  heldFont_->onChange(nullptr);
}

HWND ctlListView::createWindow(HWND, const RECT& rect) {
  registerHostClass();
  // Clipping children keeps the host from painting over the list.
  HWND own = makeWindow(kHostClass, WS_CLIPCHILDREN, 0, rect, "");
  if (own == nullptr) return nullptr;
  // The runtime learns the handle only when this returns; the list is made
  // inside the window through it.
  RECT client{};
  GetClientRect(own, &client);
  // The host's extended styles are copied without the client edge, so the sunken edge is drawn
  // only by the host.
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(own, GWL_EXSTYLE)) & ~WS_EX_CLIENTEDGE;
  // Starts as single-select with the selection always shown; setMultiSelect and setHideSelection
  // flip these bits.
  list_ = CreateWindowExA(exStyle, WC_LISTVIEWA, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0, 0, client.right,
                          client.bottom, own, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Without a list the host is still returned, and the methods below check list_ before use.
  if (list_ != nullptr) registerHooks(own);
  return own;
}

void ctlListView::registerHooks(HWND own) {
  // Both windows are subclassed to this control: the host for activation and notifications, the
  // list for focus, keyboard and mouse.
  hooks_.sc_Subclass(own, 0, this);
  hooks_.sc_Subclass(list_, 0, this);
  for (UINT message : {WM_MOUSEACTIVATE, WM_NOTIFY}) hooks_.AddHookMessage(own, message, kHookBefore);
  for (UINT message : {WM_SETFOCUS, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN,
                       WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}) {
    hooks_.AddHookMessage(list_, message, kHookBefore);
  }
  // TrackMouseEvent is looked up in User32 first; failing that, Comctl32 is checked for
  // _TrackMouseEvent, loading it only for the check when it is not already loaded.
  trackMouse_ = nullptr;
  if (HMODULE user = GetModuleHandleA("User32")) {
    trackMouse_ = reinterpret_cast<TrackMouse>(reinterpret_cast<void*>(GetProcAddress(user, "TrackMouseEvent")));
  }
  if (trackMouse_ == nullptr) {
    HMODULE comctl = GetModuleHandleA("Comctl32");
    const core::UniqueModule loaded(comctl ? nullptr : LoadLibraryA("Comctl32"));
    if (HMODULE lib = comctl ? comctl : loaded.get()) {
      if (GetProcAddress(lib, "_TrackMouseEvent") != nullptr) trackMouse_ = _TrackMouseEvent;
    }
  }
  leaveTracking_ = trackMouse_ != nullptr;
  // Mouse-leave messages are hooked only when they can be requested.
  if (leaveTracking_) hooks_.AddHookMessage(list_, WM_MOUSELEAVE, kHookBefore);
  // -1 means no mouse position has been seen yet.
  lastX_ = lastY_ = -1;
}

void ctlListView::teardown() {
  if (list_ == nullptr) return;
  // Hooks stop before the list is destroyed.
  hooks_.StopAllHooks();
  listFont_.reset();
  destroy();
}

void ctlListView::destroy() {
  if (list_ == nullptr) return;
  takeBackImages();
  // list_ is cleared only when the window was really destroyed.
  if (DestroyWindow(list_)) list_ = nullptr;
}

// A list view destroys the image lists it still holds with its window; ours has its own owner.
void ctlListView::takeBackImages() { send(LVM_SETIMAGELIST, LVSIL_SMALL, 0); }

LRESULT ctlListView::send(UINT message, WPARAM wp, LPARAM lp) const { return SendMessageA(list_, message, wp, lp); }

bool ctlListView::filterMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
  // Only the host's messages are handled here; returning false passes a message on unchanged.
  if (window != hwnd()) return false;
  if (message == WM_SIZE) resized();
  // The host goes before the list inside it, as when its form is destroyed.
  if (message == WM_DESTROY && list_ != nullptr) takeBackImages();
  // Focus given to the host moves to the list, and the message is consumed with result 0.
  if (message == WM_SETFOCUS && list_ != nullptr) {
    ::SetFocus(list_);
    result = 0;
    return true;
  }
  return false;
}

void ctlListView::resized() {
  if (list_ == nullptr) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  // The list always fills the host's whole client area.
  SetWindowPos(list_, nullptr, client.left, client.top, client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOOWNERZORDER);
  // The control's own events get Resize before the form-level event is raised.
  if (events_) events_->Resize();
  raise(forms::Event::Resize);
}

// ---- Styles ----

void ctlListView::setStyleBits(HWND window, LONG_PTR remove, LONG_PTR add) {
  if (window == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  // Removal is applied before addition, so setView can clear all of LVS_TYPEMASK and add one view
  // in a single call.
  SetWindowLongPtrA(window, GWL_STYLE, (style & ~remove) | add);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChanged);
  Refresh();
}

void ctlListView::setExtendedStyle(DWORD bits, bool on) {
  if (list_ == nullptr) return;
  const auto current = static_cast<DWORD>(send(LVM_GETEXTENDEDLISTVIEWSTYLE));
  send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, on ? (current | bits) : (current & ~bits));
}

// Clears LVS_ALIGNLEFT and then adds the given bits.
void ctlListView::Arrange(int bits) { setStyleBits(list_, LVS_ALIGNLEFT, bits); }

void ctlListView::setLabelWrap(bool value) {
  labelWrap_ = value;
  // The stored flag and the style bit are inverse: wrapping on removes LVS_NOLABELWRAP.
  setStyleBits(list_, value ? LVS_NOLABELWRAP : 0, value ? 0 : LVS_NOLABELWRAP);
}

void ctlListView::setMultiSelect(bool value) {
  multiSelect_ = value;
  // Multi-select on removes LVS_SINGLESEL.
  setStyleBits(list_, value ? LVS_SINGLESEL : 0, value ? 0 : LVS_SINGLESEL);
}

void ctlListView::setLabelEdit(bool value) {
  labelEdit_ = value;
  setStyleBits(list_, value ? 0 : LVS_EDITLABELS, value ? LVS_EDITLABELS : 0);
}

void ctlListView::setHideSelection(bool value) {
  hideSelection_ = value;
  // Hiding the selection removes LVS_SHOWSELALWAYS.
  setStyleBits(list_, value ? LVS_SHOWSELALWAYS : 0, value ? 0 : LVS_SHOWSELALWAYS);
  Refresh();
}

void ctlListView::setHideColumnHeaders(bool value) {
  hideColumnHeaders_ = value;
  setStyleBits(list_, value ? 0 : LVS_NOCOLUMNHEADER, value ? LVS_NOCOLUMNHEADER : 0);
}

void ctlListView::setView(int value) {
  // Unlike the other setters, nothing is stored when the list does not exist yet.
  if (list_ == nullptr) return;
  view_ = value;
  setStyleBits(list_, LVS_TYPEMASK, value);
}

void ctlListView::setHoverSelection(bool value) {
  hoverSelection_ = value;
  setExtendedStyle(LVS_EX_TRACKSELECT, value);
}

void ctlListView::setHotTracking(bool value) {
  hotTracking_ = value;
  setExtendedStyle(LVS_EX_ONECLICKACTIVATE, value);
}

void ctlListView::setAllowColumnReorder(bool value) {
  allowColumnReorder_ = value;
  setExtendedStyle(LVS_EX_HEADERDRAGDROP, value);
}

void ctlListView::setGridLines(bool value) {
  gridLines_ = value;
  setExtendedStyle(LVS_EX_GRIDLINES, value);
}

void ctlListView::setFlatScrollbar(bool value) {
  flatScrollbar_ = value;
  setExtendedStyle(LVS_EX_FLATSB, value);
}

void ctlListView::setFullRowSelect(bool value) {
  fullRowSelect_ = value;
  setExtendedStyle(LVS_EX_FULLROWSELECT, value);
}

void ctlListView::setCheckboxes(bool value) {
  checkboxes_ = value;
  setExtendedStyle(LVS_EX_CHECKBOXES, value);
}

void ctlListView::setBorderStyle(int value) {
  borderStyle_ = value;
  HWND own = hwnd();
  if (own == nullptr) return;
  // Plain and thick borders are always removed; the edge then comes only from the extended styles
  // below.
  setStyleBits(own, WS_BORDER | WS_THICKFRAME, 0);
  struct Edge {
    LONG_PTR add, remove;
  };
  static constexpr Edge kEdges[] = {
      {0, WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE},
      {WS_EX_STATICEDGE, WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE},
      {WS_EX_CLIENTEDGE, WS_EX_STATICEDGE | WS_EX_WINDOWEDGE},
  };
  // Values 0, 1 and 2 pick no edge, a static edge or a client edge; any other value leaves the
  // extended edges as they were.
  if (value >= 0 && value <= 2) {
    const LONG_PTR ex = GetWindowLongPtrA(own, GWL_EXSTYLE);
    SetWindowLongPtrA(own, GWL_EXSTYLE, (ex & ~kEdges[value].remove) | kEdges[value].add);
    SetWindowPos(own, nullptr, 0, 0, 0, 0, kFrameChanged);
  }
  // The client area changes with the frame, so the list is refitted.
  resized();
}

void ctlListView::Refresh() {
  if (list_ == nullptr) return;
  RECT r{};
  GetWindowRect(list_, &r);
  // Moves the window rectangle to the list's own origin so the whole list is invalidated.
  OffsetRect(&r, -r.left, -r.top);
  // RDW_UPDATENOW repaints at once instead of waiting for the next paint message.
  RedrawWindow(list_, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---- Colours and font ----

void ctlListView::setTextBackground(OleColor color) {
  textBackground_ = color;
  send(LVM_SETTEXTBKCOLOR, 0, translate(color));
  Refresh();
}

void ctlListView::setBackColor(OleColor color) {
  backColor_ = color;
  send(LVM_SETBKCOLOR, 0, translate(color));
  // The text background follows the back colour too, so cells match; setTextBackground can then
  // override only the text background.
  send(LVM_SETTEXTBKCOLOR, 0, translate(color));
  Refresh();
}

void ctlListView::setForeColor(OleColor color) {
  foreColor_ = color;
  send(LVM_SETTEXTCOLOR, 0, translate(color));
  Refresh();
}

void ctlListView::setFont(std::shared_ptr<ListViewFont> font) {
  // A null font is ignored; the same font is simply reapplied.
  if (!font) return;
  if (font != heldFont_) {
    // The callback moves from the old font to the new one so only the font in use notifies this
    // control.
    heldFont_->onChange(nullptr);
    heldFont_ = std::move(font);
    heldFont_->onChange([this] { applyFont(); });
  }
  applyFont();
}

void ctlListView::applyFont() {
  if (list_ == nullptr) return;
  const ListViewFont& f = *heldFont_;
  LOGFONTA lf{};
  // lstrcpynA cuts the face name to LF_FACESIZE characters including the NUL.
  lstrcpynA(lf.lfFaceName, f.Name().c_str(), LF_FACESIZE);
  int dpi = 96;
  // Falls back to 96 when no device context is available.
  if (const core::WindowDc dc(hwnd()); dc) dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
  // Points to pixels, rounded: 8.25 pt becomes 8, and at 96 dpi -MulDiv(8, 96, 72) = -11; a
  // negative height asks for that character height.
  lf.lfHeight = -MulDiv(static_cast<int>(std::nearbyint(f.Size())), dpi, 72);
  lf.lfWeight = f.Bold() ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.Italic();
  lf.lfUnderline = f.Underline();
  lf.lfStrikeOut = f.Strikethrough();
  lf.lfCharSet = static_cast<BYTE>(f.Charset());
  // The list still holds the old font until WM_SETFONT, so the old one goes after it.
  core::UniqueFont font(CreateFontIndirectA(&lf));
  send(WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  listFont_ = std::move(font);
}

// ---- Columns ----

HWND ctlListView::header() const { return reinterpret_cast<HWND>(send(LVM_GETHEADER)); }

bool ctlListView::ColumnHeadersAdd(int index, const std::string& text, int width, int alignment, int icon) {
  LVCOLUMNA column{};
  column.mask = LVCF_FMT | LVCF_TEXT;
  column.fmt = LVCFMT_BITMAP_ON_RIGHT;
  // An empty text sets only the format, with no width or text.
  if (!text.empty()) {
    column.mask |= LVCF_WIDTH;
    column.fmt |= kColumnHasText;
    column.pszText = const_cast<char*>(text.c_str());
    column.cchTextMax = static_cast<int>(text.size()) + 1;
    column.cx = width;
  }
  // Alignment is applied only to columns after the first.
  if (index != 0) column.fmt |= alignment;
  if (icon >= 0) column.fmt |= LVCFMT_IMAGE;
  send(LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
  // Always reports false.
  return false;
}

int ctlListView::ColumnHeadersCount() {
  if (list_ == nullptr) return 0;
  HWND h = header();
  return h ? static_cast<int>(SendMessageA(h, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void ctlListView::ColumnHeadersClear() {
  // Always deletes column 0, once for each column counted.
  for (int n = ColumnHeadersCount(); n > 0; --n) send(LVM_DELETECOLUMN, 0);
}

int ctlListView::ColumnHeadersRemove(int index) { return static_cast<int>(send(LVM_DELETECOLUMN, index)); }

void ctlListView::AutoSizeLvw() {
  const int count = ColumnHeadersCount();
  // Each column is sized to the wider of its content and its header.
  for (int i = 0; i < count; ++i) send(LVM_SETCOLUMNWIDTH, i, LVSCW_AUTOSIZE_USEHEADER);
}

// ---- Items ----

int ctlListView::ListItemsAdd(int index, const std::string& text, int indent, int image) {
  if (list_ == nullptr) return 0;
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text.c_str());
  item.cchTextMax = static_cast<int>(text.size()) + 1;
  item.iImage = image;
  // The item data holds the index asked for at insertion, not one updated when items move.
  item.lParam = index;
  item.iIndent = indent;
  // Returns the new item's index, or 0 when there is no list.
  return static_cast<int>(send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

int ctlListView::ListItemsCount() const { return static_cast<int>(send(LVM_GETITEMCOUNT)); }

void ctlListView::ListItemsClear() { send(LVM_DELETEALLITEMS); }

bool ctlListView::ListItemsRemove(int index) { return send(LVM_DELETEITEM, index) != 0; }

std::string ctlListView::readItemText(int index, int subItem, int bufferSize, int textMax) const {
  if (list_ == nullptr) return {};
  // One more byte than the list is offered, zero-filled, so a NUL always follows the text.
  std::vector<char> buffer(static_cast<size_t>(bufferSize) + 1, '\0');
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.iSubItem = subItem;
  item.pszText = buffer.data();
  item.cchTextMax = textMax;
  if (!send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return {};
  // The list may answer with a text of its own instead of filling the buffer.
  const char* text = item.pszText ? item.pszText : buffer.data();
  // At most textMax - 1 characters are kept: 253 for SubItems, 1023 for ListItemsText.
  return std::string(text, strnlen(text, static_cast<size_t>(textMax - 1)));
}

std::string ctlListView::ListItemsText(int index) const { return readItemText(index, 0, 1024, 1024); }

std::string ctlListView::SubItems(int index, int subItem) const {
  // The list writes at most the buffer's 254 characters, NUL included.
  return readItemText(index, subItem, 254, 254);
}

void ctlListView::setSubItems(int index, int subItem, const std::string& value) {
  if (list_ == nullptr) return;
  // A copy gives pszText the non-const char* it needs.
  std::string text = value;
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.iSubItem = subItem;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size()) + 1;
  send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int ctlListView::SelectedItemIndex() const {
  if (list_ == nullptr) return -1;
  // Searching from -1 starts before the first item, so this returns the first selected item or -1.
  return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string ctlListView::SelectedItemText() const {
  const int index = SelectedItemIndex();
  return index < 0 ? std::string() : SubItems(index, 0);
}

bool ctlListView::ListItemsSelected(int index) const {
  return send(LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED) != 0;
}

void ctlListView::setListItemsSelected(int index, bool value) {
  LVITEMA item{};
  item.mask = LVIF_STATE;
  // Clearing only touches the selection bit; index -1 applies the change to every item.
  if (!value) {
    item.state = 0;
    item.stateMask = LVIS_SELECTED;
  } else if (index == -1) {
    item.state = item.stateMask = LVIS_SELECTED;
  } else {
    // Selecting one item also focuses it; selecting all does not.
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  }
  send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

bool ctlListView::ItemChecked(int index) const {
  if (list_ == nullptr) return false;
  // State image 2 (0x2000) is the checked box and 1 (0x1000) the empty one.
  return (send(LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) & 0x2000) != 0;
}

void ctlListView::setItemChecked(int index, bool value) {
  if (list_ == nullptr) return;
  LVITEMA item{};
  item.mask = LVIF_STATE;
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = value ? 0x2000 : 0x1000;
  send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void ctlListView::test() {
  LVITEMA item{};
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  item.iImage = 0;
  send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ctlListView::setEnabled(bool value) {
  // The list is a separate child window, so it is enabled on its own.
  forms::Control::setEnabled(value);
  EnableWindow(list_, value);
}

bool ctlListView::InitializeImageListSmall(int width, int height) {
  if (list_ == nullptr) return false;
  // 32-bit colour with a mask, starting empty with no growth step.
  core::UniqueHandle<ImageListTraits> images(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 0, 0));
  send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.get()));
  // The list no longer holds the one it replaced: that goes now.
  smallImages_ = std::move(images);
  // True only when the image list was created.
  return static_cast<bool>(smallImages_);
}

}  // namespace core
