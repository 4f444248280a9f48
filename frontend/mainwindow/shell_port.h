// The front end's windows hand files, folders and web addresses to the shell
// through this port, so tests record the request instead of opening a window.
#pragma once

#include <functional>
#include <string>

namespace frontend {

using ShellOpener = std::function<void(const std::string& file, const std::string& parameters)>;

// core::ShellOpen unless a test installed a recorder.
void shellOpen(const std::string& file, const std::string& parameters);
// An empty opener restores the shell.
void setShellOpener(ShellOpener opener);

}  // namespace frontend
