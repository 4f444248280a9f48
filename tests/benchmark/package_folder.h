// A package folder for the first-window benchmark: settings, empty lists, integrity list and install.exe.
// Written on the disk directly, as a test's fixture is: the benchmarks time the programs, not the port.
#pragma once

#include <string>

namespace velmora::bench {

struct BenchPackage {
  std::string appName;
  std::string version;
  std::string mainExecutable;
  bool instantInstall = true;  // else the welcome page waits for the Install button
};

// No shortcuts, application start, fonts, MSI packages or executables to run, installing
// into the default program files folder; files.cfg and folders.cfg are the caller's.
void writePackageFolder(const std::string& root, const std::string& installer, const BenchPackage& package);

}  // namespace velmora::bench
