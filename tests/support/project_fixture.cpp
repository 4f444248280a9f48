/*
 * Builds a minimal project folder on the real disk for tests. makeProjectFixture gives the sources
 * and the settings the same version, executable and file name, creates the subfolders, then writes
 * every project file, formatting the settings file from those settings. integrityListsIn lists a
 * folder's .hsh files by name, and realDisk supplies the one shared file system.
 */
#include "tests/support/project_fixture.h"

#include <windows.h>

#include <filesystem>

#include "core/formats/folder_on_disk.h"
#include "core/services/windows_file_system.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace velmora::test {

ProjectFixture makeProjectFixture(const std::string& name) {
  ProjectFixture fixture;
  fixture.folder = velmora::test::scratchFolder(name);
  fixture.sources.appVersion = "1.0";
  fixture.sources.mainExecutable = "app.exe";
  fixture.sources.anyFileName = "readme.txt";
  fixture.sources.mainExecutableGiven = true;
  fixture.settings.appName = "Fixture App";
  // The settings copy the sources' values, so the two start out agreeing on version, executable
  // and file name.
  fixture.settings.appVersion = fixture.sources.appVersion;
  fixture.settings.mainExecutable = fixture.sources.mainExecutable;
  fixture.settings.anyFileName = fixture.sources.anyFileName;

  core::FolderOnDisk project(realDisk(), *core::Path::from(fixture.folder));
  // The subfolders must exist before files such as files\app.exe and settingsset\settings.cfg are
  // written into them.
  for (const char* folder : {"files", "packages", "settingsset"})
    CreateDirectoryA(project.path(folder)->text().c_str(), nullptr);
  const std::pair<const char*, std::string> files[] = {
      {"mainsettings.cfg", core::formatSettingsFile(fixture.settings)},
      {"uninstallIntro.cfg", "Thank you for using Fixture App.\r\n"},
      {"uninstallEnd.cfg", "Fixture App was removed.\r\n"},
      {"intro.cfg", "Welcome to Fixture App.\r\n"},
      {"tips.cfg", "Tip one.\r\nTip two.\r\n"},
      {"fonts.cfg", ""},
      {"appdatalocations.cfg", ""},
      {"executables.cfg", ""},
      {"folders.cfg", ""},
      {"registrylocations.cfg", ""},
      {"packages.cfg", ""},
      {"files.cfg", "app.exe\r\n"},
      {"dependencies.cfg", ""},
      {"msi.cfg", ""},
      {"settingsset\\settings.cfg", ""},
      {"files\\app.exe", "MZ fixture program"},
      {"1.jpg", "\xFF\xD8\xFF background"},
      {"logo.png", "\x89PNG logo"},
      {"slicense.txt", "License text.\r\n"},
      {"readme.txt", "Read me.\r\n"},
      {"preview.png", "\x89PNG preview"},
  };
  for (const auto& [file, bytes] : files) velmora::test::writeWholeFile(project.path(file)->text(), bytes);
  // Marked hidden after writing; it is the one hidden file of the fixture.
  SetFileAttributesA(project.path("preview.png")->text().c_str(), FILE_ATTRIBUTE_HIDDEN);
  return fixture;
}

std::vector<std::string> integrityListsIn(const std::string& folder) {
  std::vector<std::string> lists;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The size check leaves out a file named just ".hsh"; the suffix match is case-sensitive.
    if (entry.is_regular_file() && name.size() > 4 && name.substr(name.size() - 4) == ".hsh") lists.push_back(name);
  }
  return lists;
}

core::FileSystem& realDisk() {
  // A function-local static: built on the first call and shared by every caller.
  static core::WindowsFileSystem disk;
  return disk;
}

}  // namespace velmora::test
