/*
 * Wraps the Windows taskbar list so each call answers E_NOINTERFACE when the list could not be
 * created, and subclasses the window given thumbnail buttons so their clicks reach ButtonClicked.
 * The window procedure finds the object through a window property set before the procedure is
 * swapped, and the destructor restores the earlier procedure and removes the property.
 */
#include "installer/taskbar_progress.h"

#include "core/services/ansi_text.h"

namespace installer {
namespace {

// The window property that carries the object to the window procedure.
constexpr const char* kOwnerProperty = "VelmoraTaskbarButtons";

}  // namespace

ITaskBarList3::ITaskBarList3() {
  // Any failure, including COM not being initialised on this thread, leaves list_ empty rather
  // than throwing.
  core::ComPtr<::ITaskbarList3> list;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                              reinterpret_cast<void**>(list.GetAddressOf()))))
    return;
  if (FAILED(list->HrInit())) return;
  list_ = std::move(list);
}

ITaskBarList3::ITaskBarList3(core::ComPtr<::ITaskbarList3> list) : list_(std::move(list)) {}

// Only a window that got buttons was subclassed, so only that window needs its procedure put back.
ITaskBarList3::~ITaskBarList3() {
  if (buttonWindow_ == nullptr) return;
  SetWindowLongPtrA(buttonWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
  RemovePropA(buttonWindow_, kOwnerProperty);
}

HRESULT ITaskBarList3::SetProgressState(HWND window, int flags) {
  if (!list_) return E_NOINTERFACE;
  return list_->SetProgressState(window, static_cast<TBPFLAG>(flags));
}

HRESULT ITaskBarList3::SetProgressValue(HWND window, unsigned long completed, unsigned long total) {
  if (!list_) return E_NOINTERFACE;
  return list_->SetProgressValue(window, completed, total);
}

HRESULT ITaskBarList3::SetOverlayIcon(HWND window, HICON icon, const std::string& description) {
  if (!list_) return E_NOINTERFACE;
  return list_->SetOverlayIcon(window, icon, core::AnsiToWide(description).c_str());
}

HRESULT ITaskBarList3::SetThumbnailClip(HWND window, long left, long top, long right, long bottom) {
  if (!list_) return E_NOINTERFACE;
  RECT clip{left, top, right, bottom};
  return list_->SetThumbnailClip(window, &clip);
}

HRESULT ITaskBarList3::SetThumbnailTooltip(HWND window, const std::string& tooltip) {
  if (!list_) return E_NOINTERFACE;
  return list_->SetThumbnailTooltip(window, core::AnsiToWide(tooltip).c_str());
}

HRESULT ITaskBarList3::ThumbBarAddButtons(HWND window, int count, const std::vector<HICON>& icons) {
  if (!list_) return E_NOINTERFACE;
  // Buttons are added once per object and only for a count from 1 to kMaxThumbnailButtons; other
  // calls succeed without doing anything. Button ids are indices, and a missing icon is null.
  if (count < 1 || count > kMaxThumbnailButtons || buttonWindow_ != nullptr) return S_OK;
  std::vector<THUMBBUTTON> buttons(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    buttons[i].dwMask = THB_ICON;
    buttons[i].iId = static_cast<UINT>(i);
    buttons[i].hIcon = static_cast<std::size_t>(i) < icons.size() ? icons[i] : nullptr;
  }
  const HRESULT result = list_->ThumbBarAddButtons(window, static_cast<UINT>(count), buttons.data());
  buttonWindow_ = window;
  // The property goes on first, so the first message reaching buttonsWindowEntry already finds
  // this object.
  SetPropA(window, kOwnerProperty, this);
  previousProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ITaskBarList3::buttonsWindowEntry)));
  return result;
}

LRESULT ITaskBarList3::ButtonsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == THBN_CLICKED && ButtonClicked) {
    try {
      // The low word carries the id, which is the button's index from ThumbBarAddButtons.
      ButtonClicked(static_cast<short>(LOWORD(wParam)));
    } catch (...) {
      // Nothing may cross the window procedure; the message still goes on.
    }
  }
  return CallWindowProcA(previousProcedure_, window, message, wParam, lParam);
}

LRESULT CALLBACK ITaskBarList3::buttonsWindowEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* owner = static_cast<ITaskBarList3*>(GetPropA(window, kOwnerProperty));
  // A window without the property gets the default procedure.
  if (owner == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return owner->ButtonsWindowProc(window, message, wParam, lParam);
}

}  // namespace installer
