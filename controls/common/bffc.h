// The folder-browse control: a small fixed-size picture that opens the folder
// dialog on request, optionally with the create or include-subfolders overlay.
#pragma once

#include <optional>
#include <string>

#include "core/services/path.h"
#include "forms/control.h"

namespace core {

class BFFC : public forms::Control {
 public:
  explicit BFFC(const forms::ControlArgs& args);

  // The dialog with the "Create" button when ShowCreate is set.
  std::string SaveBrowse();
  // The dialog with the "include subfolders" box when ShowRecurse is set.
  std::string OpenBrowse();
  void setShowRecurse(bool show) { showRecurse_ = show; }
  void setShowCreate(bool show) { showCreate_ = show; }
  void setTitle(const std::string& title) { title_ = title; }
  // Without a folder the dialog opens on "c:\".
  void setInitDir(const std::optional<Path>& folder) { initDir_ = folder; }
  void setParentForm(HWND owner) { owner_ = owner; }
  // The check box's state when the last overlay closed.
  bool DoRecurse() const;

  // Every resize returns to 315 x 285 twips.
  void Move(double left, double top, double width, double height) override;
  void paint(HDC dc) override;

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }

 private:
  std::string browse(bool showCreate, bool showRecurse);

  bool showRecurse_ = false;
  bool showCreate_ = false;
  std::string title_;
  std::optional<Path> initDir_;
  HWND owner_ = nullptr;
};

}  // namespace core
