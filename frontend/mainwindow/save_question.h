// Whether the main window asks before it saves the project, and how: the
// preference saveAlways and the Windows version decide.
#pragma once

#include <cstdint>
#include <string_view>

namespace frontend {

enum class SaveQuestion {
  none,        // save without asking
  taskDialog,  // Windows Vista and 7
  messageBox,  // every other system
};

SaveQuestion saveQuestionFor(std::int32_t saveAlways, std::string_view windowsVersionName);

}  // namespace frontend
