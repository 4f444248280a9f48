/*
 * Reads a project folder in a fixed order: mainsettings.cfg first, whose failure ends the read
 * after a message box, then the four text files, the optional license text, the dependencies, each
 * package list in table order and, on one condition, packages.cfg. Each step is labelled on the
 * start screen before it runs. Other missing files yield empty texts or lists rather than errors.
 * LoadedProject keeps the raw results; settingsOver lays the settings over a caller's values
 * later.
 */
#include "frontend/project/project_loader.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/dialogs/prompts.h"
#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/formats/text_lines.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "frontend/project/front_end.h"

namespace frontend {
namespace {

// packages.cfg holds records of 7 lines, read for at most 1001 records, so at most 7007 lines.
constexpr std::size_t kPackageFields = 7;
constexpr std::size_t kPackageRecords = 1001;

// A missing or unreadable file counts as a file without lines.
std::vector<std::string> fileLines(const core::FileSystem& files, const core::Path& path, std::size_t maxLines) {
  const std::optional<std::string> bytes = files.readFile(path).bytes;
  // A missing or unreadable file gives no lines; otherwise the lines are capped at maxLines.
  if (!bytes) return {};
  return core::readLines(*bytes, maxLines).lines;
}

// Why the settings file could not be read, as the author is told: the read's own reason.
std::string readFailureText(const core::FileSystem& files, const core::Path& path, const core::FileRead& read,
                            const std::string& projectArgument) {
  if (!files.fileExists(path)) {
    return "mainsettings.cfg file not found. The mainsettings file stores most of the settings of the project.";
  }
  // The read's error text is followed directly by the project argument, with no separator between
  // them.
  return read.errorText + projectArgument;
}

bool readSettings(LoadedProject& loaded, const core::FileSystem& files, const core::Path& folder,
                  const std::string& projectArgument) {
  const core::Path path = folder / "mainsettings.cfg";
  const core::FileRead read = files.readFile(path);
  if (!read.bytes) {
    core::prompts().messageBox({.text = readFailureText(files, path, read, projectArgument),
                                .caption = "Velmora",
                                .style = MB_OK | MB_ICONSTOP});
    return false;
  }
  const std::string& bytes = *read.bytes;
  // Only the first 49 lines are kept, so lastLine never exceeds 49.
  loaded.settingsLines = core::readLines(bytes, kLoadedSettingsLines).lines;
  loaded.lastLine = static_cast<int>(loaded.settingsLines.size());
  // The whole file is kept for settingsOver, which reads it again over another settings value.
  loaded.settingsFile = bytes;
  return true;
}

void readText(LoadedProject& loaded, const core::FileSystem& files, const core::Path& folder, core::FixedName file) {
  // The text is capped at kEditorTextLines lines before the lines are joined.
  loaded.texts[std::string(file.text())] =
      core::joinEditorText(fileLines(files, folder / file, core::kEditorTextLines));
}

// The lists a save rebuilds from the project's files and folders are added to what the window
// holds; the others replace it, unless the file's first line is the marker for none.
void readList(LoadedProject& loaded, const core::FileSystem& files, const core::Path& folder,
              const core::PackageList& list) {
  const auto file = folder.join(list.file);
  auto lines = file ? fileLines(files, *file, list.editorLines) : std::vector<std::string>{};
  // Files-below and folders-below lists are always stored, even when empty.
  const bool added = list.source == core::ListSource::filesBelow || list.source == core::ListSource::foldersBelow;
  if (added) {
    loaded.addedLists[std::string(list.file)] = std::move(lines);
  } else if (!(list.noneMarker && core::startsWithEmptyMarker(lines))) {
    loaded.replacedLists[std::string(list.file)] = std::move(lines);
  }
}

void readDependencies(LoadedProject& loaded, const core::FileSystem& files, const core::Path& folder) {
  const std::optional<std::string> bytes = files.readFile(folder / core::FixedName(core::kDependenciesFile)).bytes;
  // Without the file the dependencies stay empty; pairs beyond kEditorDependencyPairs are not
  // read.
  if (bytes) loaded.dependencies = core::readDependencies(*bytes, core::kEditorDependencyPairs).dependencies;
}

// Records of seven lines; a short last record keeps empty fields.
void readPackages(LoadedProject& loaded, const core::FileSystem& files, const core::Path& folder) {
  auto& packages = loaded.packages;
  const auto lines = fileLines(files, folder / "packages.cfg", kPackageFields * kPackageRecords);
  for (std::size_t at = 0; at < lines.size(); at += kPackageFields) {
    std::string field[kPackageFields];
    for (std::size_t i = 0; i < kPackageFields && at + i < lines.size(); ++i) field[i] = lines[at + i];
    packages.push_back({field[0], field[1], field[2], field[3], field[4], field[5], field[6]});
  }
}

}  // namespace

core::ProjectSettings LoadedProject::settingsOver(core::ProjectSettings current) const {
  // current is a copy, so the caller's settings are untouched; fields readSettingsForEditor does
  // not set keep their values.
  core::readSettingsForEditor(settingsFile, current);
  return current;
}

void showLoadingStep(StartScreenPort& startScreen, std::string_view text) {
  startScreen.setLoading(std::string(text));
  // Pumping the pending messages lets the new label paint while the reading goes on.
  core::runPendingMessages();
}

std::optional<LoadedProject> readProject(const core::FileSystem& files, const core::Path& folder,
                                         StartScreenPort& startScreen, const std::string& projectArgument) {
  const auto status = [&](std::string_view text) { showLoadingStep(startScreen, text); };
  LoadedProject loaded;

  status("...reading mainsettings file");
  // On failure nothing else is read and no LoadedProject is returned.
  if (!readSettings(loaded, files, folder, projectArgument)) return std::nullopt;

  status("...reading tips file");
  readText(loaded, files, folder, "tips.cfg");
  status("...reading intro file");
  readText(loaded, files, folder, "intro.cfg");
  status("...reading uninstall intro file");
  readText(loaded, files, folder, "uninstallIntro.cfg");
  status("...reading uninstall end file");
  readText(loaded, files, folder, "uninstallEnd.cfg");

  status("...reading license/notes file");
  // The license text is read only when the file exists, so texts has no "slicense.txt" entry
  // otherwise.
  loaded.withLicense = files.fileExists(folder / "slicense.txt");
  if (loaded.withLicense) readText(loaded, files, folder, "slicense.txt");

  status("...reading dependencies file");
  readDependencies(loaded, files, folder);
  for (const core::PackageList* list : core::kPackageLists) {
    // Every list's step is shown, even for lists whose source is none and that are not read.
    status(list->loadingStep);
    // The lists the front end keeps none of fill no field.
    if (list->source != core::ListSource::none) readList(loaded, files, folder, *list);
  }
  // The packs are read with a fonts list that does not start with "<>".
  if (loaded.replacedLists.contains(core::kFontsList.file)) {
    // readList leaves the fonts list out of replacedLists when the list has a none marker and its
    // file starts with it, and then the packs are not read.
    readPackages(loaded, files, folder);
    // Set even when packages.cfg is missing and no pack was read.
    loaded.packagesLoaded = true;
  }
  return loaded;
}

}  // namespace frontend
