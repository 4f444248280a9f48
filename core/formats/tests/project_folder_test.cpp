/*
 * Checks that a whole saved project folder survives the front end's load-and-save cycle byte for
 * byte. sampleProjectFiles builds each file with the writer a save uses and tags it with a Kind.
 * The test writes every file to a scratch folder and reads it back from disk. rewrite then passes
 * it through the matching reader and writer. Settings are read into a copy of the window record,
 * because two of their fields are held by the window rather than restored by the loader.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/formats/packs_file.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/formats/tests/file_bytes.h"
#include "tests/support/test_paths.h"

namespace core {
namespace {

using velmora::test::joinPath;

// How the front end reads a file back.
enum class Kind { settings, project, dependencies, packs, markedList, plainList, text };

// A file's exact bytes together with the reader that loads it.
struct SavedFile {
  std::string bytes;
  Kind kind;
};

// The files a save writes for a small project, by name.
std::map<std::string, SavedFile> sampleProjectFiles() {
  ProjectSettings settings;
  settings.appName = "Round Trip";
  settings.publisherName = "Velmora Tests";
  settings.offerStartMenuShortcut = 1;
  settings.offerDesktopShortcut = 1;
  settings.appSize = "42";
  settings.mainExecutable = "rt.exe";
  settings.appVersion = "2.0";
  settings.defaultInstallLocation = "Program Files\\";
  settings.minWindowsVersion = "Windows Vista";
  settings.licenseTitle = "License";
  settings.fullLicenseButtonCaption = "Read full license";
  settings.uninstallSettingsOption = UninstallSettingsOption::deleteRegistry;
  settings.packageFileName = "setup-%version.exe";
  settings.editionName = "No editions";
  settings.updateMode = UpdateMode::standard;
  settings.runAppWhenFinished = 1;

  // Only Kind chooses the reader in rewrite, never the file name. The empty lists show both empty
  // forms: fonts.cfg as no bytes and registrylocations.cfg as the "<>" line.
  return {
      {"Round Trip.qmproj", {formatProjectFile(settings.appName), Kind::project}},
      {"mainsettings.cfg", {formatSettingsFile(settings), Kind::settings}},
      {"dependencies.cfg",
       {formatDependencies({makeDependency("a.dll", false), makeDependency("b.dll", true)}), Kind::dependencies}},
      {"fonts.cfg", {formatList({}, EmptyList::noBytes), Kind::plainList}},
      {"files.cfg", {formatList({"rt.exe", "data\\x.dat"}, EmptyList::noBytes), Kind::plainList}},
      {"folders.cfg", {formatList({"data"}, EmptyList::noBytes), Kind::plainList}},
      {"registrylocations.cfg", {formatList({}, EmptyList::marker), Kind::markedList}},
      {"appdatalocations.cfg", {formatList({"LOCAL\\Round Trip"}, EmptyList::marker), Kind::markedList}},
      {"executables.cfg", {formatList({}, EmptyList::noBytes), Kind::plainList}},
      {"msi.cfg", {formatList({}, EmptyList::noBytes), Kind::plainList}},
      {"packages.cfg", {formatPacksFile({{"Extras", "<>\\Extras", "More", "1", "0", "100", "1"}}), Kind::packs}},
      {"intro.cfg", {formatTextFile("Welcome.\r\nSecond line."), Kind::text}},
      {"tips.cfg", {formatTextFile(""), Kind::text}},
      {"uninstallIntro.cfg", {formatTextFile("Bye"), Kind::text}},
      {"uninstallEnd.cfg", {formatTextFile("Done.\r\n"), Kind::text}},
      {"slicense.txt", {formatTextFile("License text"), Kind::text}},
  };
}

// Reads a file the way the front end's loader does and writes it again.
std::string rewrite(Kind kind, const std::string& bytes, const ProjectSettings& window) {
  // Each case pairs one reader with its writer and reading limit. A marked list that starts with
  // "<>" is turned into no entries before writing, so the marker is written again as the empty
  // form rather than kept as an entry.
  switch (kind) {
    case Kind::settings: {
      // Starting from window means fields the editor does not read keep the window's values, not
      // defaults.
      ProjectSettings settings = window;
      readSettingsForEditor(bytes, settings);
      return formatSettingsFile(settings);
    }
    case Kind::project:
      // A project file with no readable name is rewritten with an empty name.
      return formatProjectFile(readProjectAppName(bytes).value_or(""));
    case Kind::dependencies:
      return formatDependencies(readDependencies(bytes, kEditorDependencyPairs).dependencies);
    case Kind::packs:
      return formatPacksFile(readPacksFile(bytes).records);
    case Kind::markedList: {
      LinesRead read = readLines(bytes, kEditorShortListLines);
      return formatList(startsWithEmptyMarker(read.lines) ? std::vector<std::string>{} : read.lines, EmptyList::marker);
    }
    case Kind::plainList:
      return formatList(readLines(bytes, kEditorPathListLines).lines, EmptyList::noBytes);
    case Kind::text:
      return formatTextFile(joinEditorText(readLines(bytes, kEditorTextLines).lines));
  }
  // Reached only when kind holds a value outside the enum.
  return {};
}

TEST(ProjectFolder, SavedFolderRoundTripsByteForByte) {
  std::string folder = velmora::test::scratchFolder("formats_round_trip");
  std::map<std::string, SavedFile> files = sampleProjectFiles();
  for (const auto& [name, file] : files) test::writeFileBytes(joinPath(folder, name), file.bytes);

  // The window keeps the two settings the loader does not restore.
  ProjectSettings window;
  window.fullLicenseButtonCaption = "Read full license";
  window.editionName = "No editions";
  for (const auto& [name, file] : files) {
    std::string onDisk = test::readFileBytes(joinPath(folder, name));
    // The disk copy is compared first, so a mismatch here points to writing or reading the file
    // rather than to a reader.
    ASSERT_EQ(onDisk, file.bytes) << name;
    EXPECT_EQ(rewrite(file.kind, onDisk, window), file.bytes) << name;
  }
  // These fix the three empty forms: a plain list as no bytes, a marked list as the marker line,
  // and empty text as one CRLF.
  EXPECT_EQ(files.at("fonts.cfg").bytes, "");
  EXPECT_EQ(files.at("registrylocations.cfg").bytes, "<>\r\n");
  EXPECT_EQ(files.at("tips.cfg").bytes, "\r\n");
}

}  // namespace
}  // namespace core
