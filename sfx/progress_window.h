// The small window that shows unpacking progress; it appears only once
// unpacking has taken half a second, so small packages never flash it.
#pragma once

#include <windows.h>

#include "sfx/extractor.h"

namespace sfx {

class ProgressWindow : public ProgressListener {
 public:
  explicit ProgressWindow(bool enabled);
  ~ProgressWindow() override;
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void unpacked(uint64_t done, uint64_t total) override;

 private:
  void create();

  bool enabled_;
  ULONGLONG started_;
  ULONGLONG lastUpdate_ = 0;
  HWND window_ = nullptr;  // owned: destroyed with this object
  HWND bar_ = nullptr;     // child of window_
};

}  // namespace sfx
