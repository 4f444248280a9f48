// The installer preview as the background themes manager uses it: a window
// behind which the chosen background is shown live. The front end's program
// hands the real preview in; tests hand in a stand-in window.
#pragma once

namespace forms {
class Form;
class PictureBox;
class CommandButton;
}  // namespace forms

namespace frontend {

class BackgroundPreview {
 public:
  virtual ~BackgroundPreview() = default;
  // The preview window; showing an unloaded one loads it afresh from the project.
  virtual forms::Form& window() = 0;
  // The page frames, 0 to 3: welcome, license, progress and end.
  virtual forms::PictureBox& pageFrame(int index) = 0;
  virtual forms::CommandButton& exitButton() = 0;
};

}  // namespace frontend
