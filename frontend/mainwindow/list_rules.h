// The decisions behind the main window's lists: which dependency is ticked,
// which uninstall choices are offered and which names the any-file may not take.
#pragma once

#include <string>

namespace frontend {

// A new dependency is ticked for the system folder when its name ends in
// "ocx" or "OCX" (exactly these two spellings).
bool ticksAsSystemDependency(const std::string& name);

// The enabled states of "delete all settings files" and "delete registry
// settings only"; "None" is always enabled.
struct UninstallOptionStates {
  bool deleteAll = false;
  bool registryOnly = false;
  bool operator==(const UninstallOptionStates&) const = default;
};
UninstallOptionStates uninstallOptionStates(bool hasRegistryKeys, bool hasAppDataFolders);

// True for a name the project keeps in its own folder (its settings, lists,
// texts and pictures), whatever its case: an any-file of that name would
// replace it, and removing the any-file would delete it.
bool isProjectFileName(const std::string& name);

}  // namespace frontend
