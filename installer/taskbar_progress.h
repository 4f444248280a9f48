// The installation's progress mirrored on the installer's taskbar button (Windows 7
// and later): one taskbar-list object, created when the installation starts.
#pragma once

#include <windows.h>

struct ITaskbarList3;

namespace installer {

class ITaskBarList3 {
 public:
  // Without the shell's object every member returns a failure and calls nothing.
  ITaskBarList3();
  ~ITaskBarList3();
  ITaskBarList3(const ITaskBarList3&) = delete;
  ITaskBarList3& operator=(const ITaskBarList3&) = delete;

  bool created() const { return list_ != nullptr; }
  HRESULT SetProgressState(HWND window, int flags);
  HRESULT SetProgressValue(HWND window, unsigned long completed, unsigned long total);

 private:
  ::ITaskbarList3* list_ = nullptr;
};

}  // namespace installer
