// What the removal may touch, decided from the record's lists and settings alone: which
// registry keys may go (the application-data folders a list line names are judged in core),
// which folder is the publisher's, and which names may complete the system's own keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uninstaller/removal_ports.h"

namespace uninstaller {

struct RegistryValueEntry {
  std::string key;
  std::string valueName;
};

// The entries of "registryvalues.cfg" (at most 101), each split at its first "!"; lines without
// "!" are left out, and a first line "<>" (blanks around it ignored) is an empty list.
std::vector<RegistryValueEntry> registryValueEntries(std::string_view bytes);

// The lines of "registrylocations.cfg" and "appdatalocations.cfg" (at most 51).
std::vector<std::string> removalListLines(std::string_view bytes);

// The application a record is of, as the registry's file classes name it: a class or verb is
// its own when the command of a verb starts a program in its install folder.
struct RegistryOwner {
  std::string appName;
  core::Path installFolder;
};

// False for a hive root, a root other than HKLM, HKCU and HKCR (which stands for Software\Classes
// of both), a path with an empty name in it, and the places Windows and other programs share: the
// SYSTEM hive, Winlogon, Image File Execution Options, Cryptography, the shell folders and the
// policies with everything below them; the Run, RunOnce, App Paths, Uninstall, file-class and
// environment keys themselves; every key above one of them; and a file class or extension, or a
// verb of one, that the application did not register. A Wow6432Node key is judged as its 64-bit
// twin. Every other key the record lists may go.
bool isRemovableRegistryKey(const std::string& registryPath, const RegistryOwner& owner, RegistryReader& registry);

// A value of a key that may go, or an application's own entry in a shared key: its value in a
// Run or RunOnce key (named after the application), its own variable in an environment key (the
// user's or the machine's), never one that every program reads (Path, TEMP, ComSpec...).
bool isRemovableRegistryValue(const std::string& registryPath, const std::string& valueName, const RegistryOwner& owner,
                              RegistryReader& registry);

// A name that completes one of the system's keys as a single key or value name: not empty and
// without a backslash, so it can neither name the parent key nor reach into another one.
bool isSingleRegistryName(const std::string& name);

// The parent of the install folder when its last name is the folder Windows made of the
// publisher folder's name (letter case aside); nothing for "<>", an empty name, or another parent.
std::optional<core::Path> publisherFolderOf(const core::Path& installFolder, const std::string& publisherFolderName);

// True when the path ends in ".lnk" (any letter case): the only files a shortcut entry may delete.
bool isShortcutFile(const core::Path& path);

}  // namespace uninstaller
