#include "core/formats/install_folder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/formats/package_lists.h"
#include "core/services/path.h"

namespace core {
namespace {

// Written by the installer itself into every install folder it dresses.
constexpr std::string_view kFolderSettingsFile = "desktop.ini";

std::size_t longest(const std::vector<std::string>& entries, std::size_t atLeast) {
  std::size_t most = atLeast;
  for (const std::string& entry : entries) most = std::max(most, entry.size());
  return most;
}

void measureBelow(const FileSystem& files, const Path& folder, const std::string& relative, ListedBelow& listed) {
  files.listFolder(folder, [&](const ListedEntry& entry) {
    // not a path join: `relative + "\\" + entry.name` a relative entry measured as the lists write it
    const std::string below = relative.empty() ? entry.name : relative + "\\" + entry.name;
    if (entry.isFolder) {
      listed.longestFolder = std::max(listed.longestFolder, below.size());
      // A listed name no path holds cannot be entered: what it holds is not measured.
      const auto subfolder = below.size() <= kMaxReachablePath ? folder.join(entry.name) : std::nullopt;
      if (subfolder) measureBelow(files, *subfolder, below, listed);
    } else {
      listed.longestFile = std::max(listed.longestFile, below.size());
    }
    return true;
  });
}

}  // namespace

// Each listed entry lies one separator below the folder.
bool withinReach(std::string_view folder, const ListedBelow& listed) {
  const std::size_t below = folder.size() + 1;
  return folder.size() <= kMaxFolderPath &&
         (listed.longestFolder == 0 || below + listed.longestFolder <= kMaxFolderPath) &&
         below + listed.longestFile <= kMaxReachablePath;
}

ListedBelow listedBelowFolder(const FileSystem& files, const Path& folder) {
  ListedBelow listed;
  measureBelow(files, folder, "", listed);
  return listed;
}

ListedBelow longerOf(const ListedBelow& a, const ListedBelow& b) {
  return {std::max(a.longestFile, b.longestFile), std::max(a.longestFolder, b.longestFolder)};
}

ListedBelow listedBelow(std::string_view filesList, std::string_view foldersList) {
  return {.longestFile = longest(readFileList(filesList).entries, kFolderSettingsFile.size()),
          .longestFolder = longest(readFolderList(foldersList).list.entries, 0)};
}

bool inRecordsFolder(const Path& folder, const std::optional<Path>& sharedDataFolder, const FolderGuard& guard) {
  return sharedDataFolder && (guard.within(folder, *sharedDataFolder) || folder.isWithin(*sharedDataFolder));
}

InstallFolderFault installFolderFault(const Path& folder, const InstallFolderPlaces& places) {
  using enum InstallFolderFault;
  // A share is no drive, and the uninstaller removes nothing on one.
  if (folder.isShare()) return notADrivePath;
  if (places.themesFolder && folder.isBelow(*places.themesFolder)) {
    // Windows keeps its own themes there: a folder that is there already is no new one.
    const bool someoneElses = places.probes.isSomeoneElses && places.probes.isSomeoneElses(folder);
    if (someoneElses || places.guard.isProtectedFolderOrAbove(folder)) return protectedPlace;
  } else if (folder.isRoot() || places.guard.isProtectedPlace(folder)) {
    return protectedPlace;
  }
  if (inRecordsFolder(folder, places.sharedDataFolder, places.guard)) return recordFolder;
  if (!withinReach(folder.text(), places.listed)) return tooLong;
  if (places.probes.isLink && places.probes.isLink(folder)) return link;
  return none;
}

JudgedInstallFolder judgeInstallFolder(std::string_view text, const InstallFolderPlaces& places) {
  MadePath made = Path::make(text);
  if (!made.path)
    return {std::nullopt, made.refusal == PathRefusal::kDeviceName ? InstallFolderFault::deviceName
                                                                   : InstallFolderFault::notADrivePath};
  const InstallFolderFault fault = installFolderFault(*made.path, places);
  return {std::move(made.path), fault};
}

std::string_view installFolderFaultText(InstallFolderFault fault) {
  switch (fault) {
    case InstallFolderFault::none:
      return "";
    case InstallFolderFault::notADrivePath:
      return "it is no folder on a drive, such as C:\\Apps";
    case InstallFolderFault::deviceName:
      return "a name in it is a device name, such as CON, NUL or COM1";
    case InstallFolderFault::protectedPlace:
      return "it is a drive root or a folder that Windows or its users need";
    case InstallFolderFault::recordFolder:
      return "it lies in the folder that holds the installed applications' records";
    case InstallFolderFault::tooLong:
      return "its path is too long for the files to be installed in it to be removed again";
    case InstallFolderFault::link:
      return "it is a link to another folder, through which nothing could be removed again";
  }
  // A fault without its words still refuses the folder.
  return "it cannot be judged as a place to install into";
}

}  // namespace core
