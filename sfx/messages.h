// The texts the module shows (or writes in its quiet mode) when a package
// cannot be unpacked or started.
#pragma once

#include <string>

#include "sfx/unpack_problem.h"

namespace sfx {

inline constexpr char kMessageTitle[] = "Setup";

// `entryName` is the problem's entry as the caller can display it;
// `folder` is the temporary folder the package was unpacked into.
std::string messageFor(const UnpackProblem& problem, const std::string& entryName, const std::string& folder);

std::string startFailedMessage(const std::string& folder);

}  // namespace sfx
