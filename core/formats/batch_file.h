// Batch files as the command interpreter reads them. Paths reach us in the
// ANSI code page, but cmd reads a batch file in the OEM one, where a letter
// such as "ü" has another byte: written unconverted, it names another folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/file_system.h"

namespace core {

// The ANSI text in the OEM code page; nothing when a character has no OEM form
// (a stand-in character would make the line name another file).
std::optional<std::string> oemText(std::string_view ansiText);

// Creates or truncates the batch file with the text in the OEM code page;
// false when a character has no OEM form or the file cannot be written.
bool writeBatchFile(FileSystem& files, const Path& path, std::string_view ansiText);

}  // namespace core
