// The installation's progress mirrored on the installer's taskbar button (Windows 7
// and later): one taskbar-list object, created when the installation starts, with
// the rest of the interface wrapped beside the progress: overlay icon, thumbnail
// clip and tooltip, and up to seven thumbnail-toolbar buttons whose clicks it reports.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <functional>
#include <string>
#include <vector>

#include "core/services/com_ptr.h"

namespace installer {

inline constexpr int kMaxThumbnailButtons = 7;

class ITaskBarList3 {
 public:
  // The shell's taskbar list; without it every member returns a failure and calls nothing.
  ITaskBarList3();
  // An interface the caller already holds (another implementation of it).
  explicit ITaskBarList3(core::ComPtr<::ITaskbarList3> list);
  ~ITaskBarList3();
  ITaskBarList3(const ITaskBarList3&) = delete;
  ITaskBarList3& operator=(const ITaskBarList3&) = delete;

  // Raised with the clicked thumbnail-toolbar button's 0-based position.
  std::function<void(short button)> ButtonClicked;

  bool created() const { return list_ != nullptr; }
  LRESULT ButtonsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HRESULT SetProgressState(HWND window, int flags);
  HRESULT SetProgressValue(HWND window, unsigned long completed, unsigned long total);
  HRESULT SetOverlayIcon(HWND window, HICON icon, const std::string& description);
  HRESULT SetThumbnailClip(HWND window, long left, long top, long right, long bottom);
  HRESULT SetThumbnailTooltip(HWND window, const std::string& tooltip);
  // Nothing (result 0) for fewer than one or more than seven buttons, or once
  // buttons were added through this object; button i carries the icon icons[i].
  HRESULT ThumbBarAddButtons(HWND window, int count, const std::vector<HICON>& icons);

 private:
  static LRESULT CALLBACK buttonsWindowEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  core::ComPtr<::ITaskbarList3> list_;
  HWND buttonWindow_ = nullptr;
  WNDPROC previousProcedure_ = nullptr;
};

}  // namespace installer
