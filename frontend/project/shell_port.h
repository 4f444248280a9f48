// The front end's windows hand files, folders and web addresses to the shell
// through this port, so tests record the request instead of opening a window.
#pragma once

#include <functional>
#include <string>

namespace frontend {

using ShellOpener = std::function<void(const std::string& file, const std::string& parameters)>;

}  // namespace frontend
