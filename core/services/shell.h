// Hands files, folders and web addresses to the shell's default action, and reports a
// failed request the way the front end and the installer do.
#pragma once

#include <optional>
#include <string>

#include "core/services/path.h"

namespace core {

// The running program's file name without its extension: "brindle" for brindle.exe.
std::string programTitle();

// Receives a ShellExecute result of 32 or less.
using ShellErrorReport = void (*)(int code);

// Shows "File not found." for code 2 on Windows Vista and 7; nothing for other codes or systems.
void ShellErrorMessage(int code);

// Default verb, given parameters, normal window, owner handle 1; does not wait.
void ShellOpen(const std::string& file, const std::string& parameters, ShellErrorReport report = ShellErrorMessage);

// As ShellOpen, with `folder` as the working folder of what starts (the caller's own when none).
void ShellOpenIn(const std::string& file, const std::string& parameters, const std::optional<Path>& folder,
                 ShellErrorReport report = ShellErrorMessage);

// Default verb, hidden window, no parameters; does not wait.
void ShellHidden(const Path& file, ShellErrorReport report = ShellErrorMessage);

}  // namespace core
