/*
 * Builds the paths and command lines the installation engine hands to Windows: the payload and
 * pack folders below the package root, the chain of install folders to create, and silent
 * regsvr32, regedit and msiexec lines with each path in double quotes. Names that come from the
 * package pass through Path::join, and a name that would lead outside its folder gives nothing.
 */
#include "installer/engine_commands.h"

#include <algorithm>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/services/path.h"
#include "core/services/system_tool.h"

namespace installer {

namespace {

std::string quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

std::string payloadFolderName(const core::InstallerSettings& settings) {
  // Example: a versioned payload with appVersion "2.1" gives "v2.1"; otherwise the folder is
  // "files" whatever the version.
  return core::isOn(settings.versionedPayload) ? "v" + settings.appVersion : "files";
}

std::optional<core::Path> payloadFolder(const core::Path& packageRoot, const core::InstallerSettings& settings) {
  return packageRoot.join(payloadFolderName(settings));
}

bool liesInsidePackage(const std::optional<core::Path>& path, const core::Path& packageRoot) {
  return path && path->isBelow(packageRoot);
}

std::vector<core::Path> installPathLevels(const std::optional<core::Path>& installFolder) {
  std::vector<core::Path> levels;
  // Walks up from the install folder, stops before the root and inserts each level at the front,
  // so C:\A\B gives C:\A, then C:\A\B; no folder gives an empty list.
  for (auto level = installFolder; level && !level->isRoot(); level = level->parent())
    levels.insert(levels.begin(), *level);
  return levels;
}

std::string regsvr32Command(const core::Path& systemFolder, const core::Path& dependency) {
  return core::systemTool(systemFolder, "regsvr32.exe") + " /s " + quoted(dependency.text());
}

std::string regeditCommand(const core::Path& windowsFolder, const core::Path& regFile) {
  return core::systemTool(windowsFolder, "regedit.exe") + " /s " + quoted(regFile.text());
}

std::optional<std::string> msiFolderEntry(const core::Path& packageRoot, const std::string& name) {
  const core::Path folder = packageRoot / "msi";
  if (const auto entry = folder.join(name)) return entry->text();
  // Reached only when join refused the name. An empty name counts as dots only, since
  // find_first_not_of finds nothing in it.
  const bool leadsElsewhere =
      // not a path join: `name.find_first_of("\\/:")` a name that must name no place
      name.find_first_of("\\/:") != std::string::npos || name.find_first_not_of('.') == std::string::npos;
  if (leadsElsewhere) return std::nullopt;
  // not a path join: `folder.text() + '\\' + name` one name no file may have, which msiexec reports missing
  return folder.text() + '\\' + name;
}

std::optional<std::string> msiLogPath(const core::Path& packageRoot, const std::string& name) {
  return msiFolderEntry(packageRoot, name + ".log");
}

std::optional<std::string> msiexecCommand(const core::Path& systemFolder, const core::Path& packageRoot,
                                          const std::string& name) {
  const std::optional<std::string> package = msiFolderEntry(packageRoot, name);
  const std::optional<std::string> log = msiLogPath(packageRoot, name);
  // Both the package and its log must stay in the msi folder, or no command is built.
  if (!package || !log) return std::nullopt;
  return core::systemTool(systemFolder, "msiexec.exe") + " /qn /lp " + quoted(*log) + " /i " + quoted(*package);
}

std::optional<core::Path> packFolder(const core::Path& packageRoot, const std::string& packageName) {
  const auto folder = (packageRoot / "packages").join(packageName);
  // Checked again after the join, so a name that joins but does not lie below packages is refused.
  return folder && folder->isBelow(packageRoot / "packages") ? folder : std::nullopt;
}

std::string itemCaption(const std::string& item) { return "... " + item; }

std::string trimmedName(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Only spaces are trimmed, not tabs: "  ab " gives "ab", and text of spaces alone gives an empty
  // name.
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace installer
