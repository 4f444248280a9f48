/*
 * Writes a package folder straight to disk. An InstallerSettings built from the BenchPackage is
 * formatted into mainsettings.cfg, and every other list is written empty beside a readme and a
 * small uninstall.exe. The integrity list is then written from the folder through
 * WindowsFileSystem, after the files it covers. Last, the given installer is copied in as
 * install.exe.
 */
#include "tests/benchmark/package_folder.h"

#include <windows.h>

#include <filesystem>
#include <utility>

#include "core/formats/integrity_list_file.h"
#include "core/formats/settings_file.h"
#include "core/services/windows_file_system.h"
#include "tests/support/whole_files.h"

namespace velmora::bench {

void writePackageFolder(const std::string& root, const std::string& installer, const BenchPackage& package) {
  core::InstallerSettings s;
  s.appName = package.appName;
  s.appVersion = package.version;
  s.mainExecutable = package.mainExecutable;
  s.anyFileName = "readme.txt";
  // Flags take the settings file's spaced form, " 1 " or " 0 ".
  s.lockInstallPath = s.app32bit = " 1 ";
  s.instantInstall = package.instantInstall ? " 1 " : " 0 ";
  s.runAppWhenFinished = s.offerDesktopShortcut = s.desktopShortcutDefault = s.useRollEffect = " 0 ";
  s.defaultInstallLocation = "<>";
  s.appSize = "1";
  std::filesystem::create_directories(root + "\\settingsset");
  std::filesystem::create_directories(root + "\\packages");
  // Each pair is a path relative to root and its exact contents; an empty string writes an empty
  // file.
  const std::pair<const char*, std::string> files[] = {
      {"mainsettings.cfg", core::formatSettingsFile(s)},
      {"uninstallIntro.cfg", ""},
      {"uninstallEnd.cfg", ""},
      {"intro.cfg", ""},
      {"tips.cfg", ""},
      {"fonts.cfg", ""},
      {"appdatalocations.cfg", ""},
      {"executables.cfg", ""},
      {"registrylocations.cfg", ""},
      {"packages.cfg", ""},
      {"dependencies.cfg", ""},
      {"msi.cfg", ""},
      {"settingsset\\settings.cfg", ""},
      {"readme.txt", "Read me.\r\n"},
      {"uninstall.exe", "MZ shared uninstaller"},
  };
  // The settingsset entry needs the folder created above.
  for (const auto& [file, bytes] : files) velmora::test::writeWholeFile(root + "\\" + file, bytes);
  core::IntegrityListSources sources;
  sources.appVersion = s.appVersion;
  sources.mainExecutable = s.mainExecutable;
  sources.anyFileName = s.anyFileName;
  sources.mainExecutableGiven = true;
  core::WindowsFileSystem disk;
  // The result of Path::from is dereferenced without a check, so root must be a path it accepts.
  core::writeIntegrityList(disk, *core::Path::from(root), sources);
  // FALSE lets the copy replace an existing install.exe; the result is not checked.
  CopyFileA(installer.c_str(), (root + "\\install.exe").c_str(), FALSE);
}

}  // namespace velmora::bench
