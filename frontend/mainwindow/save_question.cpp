/*
 * Chooses how the window asks before saving: not at all unless saveAlways is exactly 1, otherwise
 * by the Windows version name.
 */
#include "frontend/mainwindow/save_question.h"

namespace frontend {

SaveQuestion saveQuestionFor(std::int32_t saveAlways, std::string_view windowsVersionName) {
  if (saveAlways != 1) return SaveQuestion::none;
  // Names must match exactly; any other name gets a message box.
  if (windowsVersionName == "Windows 7" || windowsVersionName == "Windows Vista") return SaveQuestion::taskDialog;
  return SaveQuestion::messageBox;
}

}  // namespace frontend
