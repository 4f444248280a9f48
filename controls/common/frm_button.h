// The small borderless window laid over the open folder dialog: a "Create"
// button or an "INCLUDE SUBFOLDERS" check box, following the dialog on a timer.
#pragma once

#include <optional>
#include <string>

#include "controls/common/folder_browser.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace core {

class frmButton : public forms::Form, private BrowseOverlay {
 public:
  frmButton();

  // The chosen folder, or empty text when the user cancelled.
  std::string Browse(HWND owner, bool showCreate, bool showRecurse, const std::optional<Path>& initDir,
                     const std::string& title);

  FORM_CONTROL(forms::CheckBox, Check1,
               {.width = 1095,
                .height = 375,
                .caption = "    INCLUDE SUBFOLDERS",
                .font = forms::Font{.name = "Segoe UI", .size = 6, .bold = false, .italic = false}});
  FORM_CONTROL(forms::CommandButton, Command1, {.width = 1125, .height = 345, .caption = "Create"});
  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 100});

  void Timer1_Timer();
  void Check1_MouseDown(int button, int shift, float x, float y);
  void Check1_MouseUp(int button, int shift, float x, float y);
  void Command1_MouseDown(int button, int shift, float x, float y);
  void Command1_MouseUp(int button, int shift, float x, float y);

 private:
  void prepare(bool showCreate, bool showRecurse) override;
  void hide() override { Hide(); }
  void startTimer() override { Timer1->setEnabled(true); }
  void stopTimer() override { Timer1->setEnabled(false); }
  void lockDialog() override;
  void placeDialogBehind() override;
  void pressEnter() override;
  bool recurseChecked() const override;
  void close() override;

  FolderBrowser browser_{*this};
};

}  // namespace core
