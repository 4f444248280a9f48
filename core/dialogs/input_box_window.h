// A small modal window that asks for one line of text, for the prompt layer.
#pragma once

#include <string>

namespace core {

// The typed text, or empty text when the user cancelled.
std::string showInputBox(const std::string& prompt, const std::string& title);

}  // namespace core
