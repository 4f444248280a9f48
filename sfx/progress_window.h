// The small window that shows unpacking progress; it appears only once
// unpacking has taken half a second, so small packages never flash it.
#pragma once

#include <windows.h>

#include <atomic>

#include "sfx/extractor.h"
#include "sfx/handle.h"

namespace sfx {

// The window lives on a thread of its own, which paints and moves it while the unpacking
// thread only posts the bar's position: the unpacking never waits for the window.
class ProgressWindow : public ProgressListener {
 public:
  explicit ProgressWindow(bool enabled);
  ~ProgressWindow() override;
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void unpacked(uint64_t done, uint64_t total) override;

 private:
  static DWORD WINAPI windowThread(void* self);
  void create();

  bool enabled_;
  ULONGLONG started_;
  ULONGLONG lastUpdate_ = 0;
  UniqueHandle thread_;                 // the window's thread, once started
  UniqueHandle created_;                // set once the window thread has made its window or failed
  std::atomic<HWND> window_ = nullptr;  // owned by the window thread
  std::atomic<HWND> bar_ = nullptr;     // child of window_
};

}  // namespace sfx
