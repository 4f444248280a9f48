// Reads a project folder into the records the main window shows: the
// settings, the texts, the lists and the dependencies, and the project's packs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/path.h"
#include "frontend/project/project_record.h"
#include "frontend/project/start_screen_port.h"

namespace frontend {

// The settings lines the front end reads back.
inline constexpr int kLoadedSettingsLines = 49;

// One record of "packages.cfg": an optional pack of the project.
struct PackageRecord {
  std::string name, location, description, installFlag, mandatoryFlag, size, uninstallFlag;
};

struct LoadedProject {
  std::string settingsFile;                // "mainsettings.cfg" as read
  int lastLine = 0;                        // the last settings line the file has
  std::vector<std::string> settingsLines;  // as written, for the rules beyond each line's own field
  FileTexts texts;                         // every text file; a missing one is empty
  bool withLicense = false;                // "slicense.txt" exists (and is among the texts)
  FileLines replacedLists;                 // the lists that replace the window's: none for a file of "<>"
  FileLines addedLists;                    // the rebuilt application files and folders, added to the window's
  std::vector<core::Dependency> dependencies;
  bool packagesLoaded = false;          // read with the fonts, into packages
  std::vector<PackageRecord> packages;  // the project's packs

  // The settings file's lines read over `current`: lines the file does not
  // have, and values that fit no field, keep what `current` holds.
  core::ProjectSettings settingsOver(core::ProjectSettings current) const;
};

// Reads the folder, showing each step on the start screen. Nullopt when
// "mainsettings.cfg" cannot be opened: the author was told, the reason
// followed by the project named on the command line.
std::optional<LoadedProject> readProject(const core::FileSystem& files, const core::Path& folder,
                                         StartScreenPort& startScreen, const std::string& projectArgument);

// Shows a step on the start screen and lets its label paint.
void showLoadingStep(StartScreenPort& startScreen, std::string_view text);

}  // namespace frontend
