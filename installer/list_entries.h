// Whether the package's lists keep to their folders: every entry names a path
// below the folder it is read against, so a package cannot write, register or
// run anything elsewhere; and whether an install path is a whole drive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installer {

// True when `entry` stays inside the folder it is joined to: relative, without a
// drive or UNC prefix, never above that folder as "." and ".." resolve, and
// without a name of dots and blanks that Windows could trim into "..".
bool staysInsideBase(std::string_view entry);

// The texts of the package's list files, as read from the package root.
struct PackageListTexts {
  std::string files, folders, dependencies, fonts, executables, msi, packages;
};

struct EscapingEntry {
  std::string list;  // the list file's name, "files.cfg"
  std::string entry;
};

// The first entry, in the order the installation uses the lists, that would
// reach outside its folder; nothing when every entry stays inside.
std::optional<EscapingEntry> firstEscapingEntry(const PackageListTexts& lists);

// True for a path that names a drive or share root itself ("C:\", "C:\a\..",
// "\\server\share"): nothing of an installation may go straight into one.
bool isRootFolder(std::string_view path);

}  // namespace installer
