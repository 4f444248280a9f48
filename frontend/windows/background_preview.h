// The installer preview as the background themes manager uses it: a window
// behind which the chosen background is shown live. The front end's program
// hands the real preview in; tests hand in a stand-in window.
#pragma once

namespace forms {
class Form;
class Picture;
class CommandButton;
}  // namespace forms

namespace frontend {

class BackgroundPreview {
 public:
  virtual ~BackgroundPreview() = default;
  // The preview window; showing an unloaded one loads it afresh from the project.
  virtual forms::Form& window() = 0;
  // The picture behind the wizard, its page frames showing the parts under them.
  virtual void showBackground(const forms::Picture& background) = 0;
  virtual forms::CommandButton& exitButton() = 0;
};

}  // namespace frontend
