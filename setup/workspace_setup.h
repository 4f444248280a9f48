// The documents-folder setup: the workspace folder with its "backgrounds" and
// "myinstallers" subfolders, each given a folder icon by a "desktop.ini".
// The steps run over a port, so tests can watch every effect in order.
#pragma once

#include <optional>
#include <string>

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace setup {

// The attributes a run sets or a write changes; others are left as they are.
struct Attributes {
  bool readOnly = false;
  bool hidden = false;
  bool system = false;
  bool archive = false;
  bool operator==(const Attributes&) const = default;
};

// What the setup asks of the machine beyond its files: each folder, or nothing when the machine
// names none that is a path.
class WorkspaceMachine {
 public:
  virtual ~WorkspaceMachine() = default;
  virtual std::optional<core::Path> documentsFolder() = 0;  // D
  virtual std::optional<core::Path> systemX86Folder() = 0;  // Y
  virtual std::optional<core::Path> frontEndFolder() = 0;   // F, read anew on every call
  // A file's or folder's attributes, or nothing when there is none.
  virtual std::optional<Attributes> attributesOf(const core::Path& path) = 0;
  // Starts the system folder's "attrib" with these arguments in a hidden window and does not wait.
  virtual void startAttrib(const std::string& arguments) = 0;
  // Waits until every "attrib" started so far has ended, at most this long.
  virtual void waitForAttribs(int atMostMilliseconds) = 0;
};

// The three "desktop.ini" texts, lines ending in CR LF. An icon in a folder the machine does not
// name is written from the root alone ("\brindle.exe"), as the shell then finds none.
std::string backgroundsDesktopIni(const std::optional<core::Path>& systemX86Folder);
std::string myInstallersDesktopIni(WorkspaceMachine& machine);
std::string workspaceDesktopIni(WorkspaceMachine& machine);

// The whole program: folders, files, one retry when a file cannot be written
// (an earlier run's file is hidden and system), then the attributes. Without a documents folder
// nothing is done. A run that finds all three files and folders already as it would leave them
// (the same bytes, the files hidden and system, the folders read-only) changes nothing and starts
// no "attrib".
void setUpWorkspace(WorkspaceMachine& machine, core::FileSystem& files);

}  // namespace setup
