// Command lines that start the system's own tools: each tool by its full path in
// the system folder, so a program of the same name beside a package never runs.
#pragma once

#include <string>
#include <string_view>

#include "core/services/path.h"

namespace core {

// "<systemFolder>\<program>" in double quotes, ready to start a command line.
std::string systemTool(const Path& systemFolder, FixedName program);

// Gives a folder the read-only attribute, without which the shell ignores its desktop.ini.
std::string readOnlyCommand(const Path& systemFolder, const Path& folder);

// Runs a batch file through the system's cmd.exe: no AutoRun commands, and the
// batch path stays one quoted argument ("/s /c" strips only the outer quotes).
std::string batchCommand(const Path& systemFolder, const Path& batch);

// As batchCommand for a batch named alone, started in its own folder: that folder's name never
// reaches cmd's command line, which would expand a pair of "%" in it. The name is one the caller
// made of letters, digits and dots, which cmd takes as they stand.
std::string workingFolderBatchCommand(const Path& systemFolder, std::string_view batch);

}  // namespace core
