// Command lines that start the system's own tools: each tool by its full path in
// the system folder, so a program of the same name beside a package never runs.
#pragma once

#include <string>

namespace core {

// "<systemFolder>\<program>" in double quotes, ready to start a command line.
std::string systemTool(const std::string& systemFolder, const std::string& program);

// Gives a folder the read-only attribute, without which the shell ignores its desktop.ini.
std::string readOnlyCommand(const std::string& systemFolder, const std::string& folder);

// Runs a batch file through the system's cmd.exe: no AutoRun commands, and the
// batch path stays one quoted argument ("/s /c" strips only the outer quotes).
std::string batchCommand(const std::string& systemFolder, const std::string& batchPath);

}  // namespace core
