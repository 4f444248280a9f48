// Folders the test command hands to every test executable.
#pragma once

#include <string>

namespace velmora::test {

// The value of an environment variable set by the test command; empty if unset.
std::string environment(const char* name);
// A fresh, empty scratch folder for one test, inside the build folder.
std::string scratchFolder(const std::string& name);
// Joins two path pieces with this platform's separator.
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace velmora::test
