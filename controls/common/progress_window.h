// The real "msctls_progress32" window inside the progress-bar control's own
// window: created, restyled and sized as the control's rules ask.
#pragma once

#include <windows.h>

#include "controls/common/progress_bar_model.h"

namespace core {

class Win32ProgressWindow final : public ProgressWindowPort {
 public:
  explicit Win32ProgressWindow(HWND host = nullptr) : host_(host) {}
  ~Win32ProgressWindow() override { destroy(); }
  Win32ProgressWindow(const Win32ProgressWindow&) = delete;
  Win32ProgressWindow& operator=(const Win32ProgressWindow&) = delete;

  bool create(std::uint32_t style) override;
  void destroy() override;
  bool exists() const override { return window_ != nullptr; }
  std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void changeStyles(std::uint32_t add, std::uint32_t remove, std::uint32_t addExtended) override;
  void fitToHost() override;
  void refresh() override;
  HWND hwnd() const { return window_; }
  void setHost(HWND host) { host_ = host; }

 private:
  HWND host_;
  HWND window_ = nullptr;
};

// True only on Windows XP (NT 5.1).
bool IsWindowsXP();

}  // namespace core
