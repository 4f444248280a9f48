// Packages for the benchmarks, made as an author makes them: a project set in the
// main window, saved and packaged by the real package build with the distribution's
// 7z.exe, module, installer and pictures.
#pragma once

#include <optional>
#include <string>

namespace velmora::bench {

struct FrontEndProject {
  std::string distFolder;  // the distribution, used as the front end's own folder
  std::string workspace;   // the author's workspace; the project is myinstallers\<appName> in it
  std::string appName;
  std::string version;
  std::string mainExecutable;  // in the project's "files" folder
  bool instantInstall = true;  // else the welcome page waits for the Install button
};

// The project's folder; its "files" folder is the caller's to fill before packaging.
std::string projectFolder(const FrontEndProject& project);

// Saves and packages the project through the main window, as "Package it!" does. The
// package installs into the default folder of the program files folder. Nothing when
// the build made no package.
std::optional<std::string> packageWithFrontEnd(const FrontEndProject& project);

// Runs a batch file as "Package it!" runs its batch files without a console window: the same
// start, the output read through the same pipe. False when it did not start.
bool runBatchAsPackageIt(const std::string& batch);

}  // namespace velmora::bench
