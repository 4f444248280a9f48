// The package's list files, one descriptor each: its name, what a line is, how the front end
// fills and shows it, how the installer judges and uses it and how the uninstaller takes it back;
// with the lists' readers as the installer reads them (folders, files, fonts, MSI packages,
// programs and the rows of its settings sets). Every program finds a list by its descriptor.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/project_files.h"

namespace core {

// How the front end fills a list at each save.
enum class ListSource {
  window,         // the author's entries in the main window
  folderEntries,  // rebuilt from the entries of its folder of the project that it accepts
  filesBelow,     // rebuilt from every file below its folder: a folder's before its subfolders'
  foldersBelow,   // rebuilt from every folder below its folder, each before those inside it
  none,           // the front end keeps none: every save writes it empty
};

// How the installer judges each line before anything is written or run.
enum class LineCheck {
  none,           // the uninstaller judges what a line names when it removes it
  insidePackage,  // plain names that stay inside their own folder
  appDataFolder,  // "<>", or a folder below "ALL\", "LOCAL\" or "ROAMING\"
};

// What the installer does with a list's entries.
enum class InstallerUse {
  installFonts,        // copies each font of the package's "fonts" folder into the Fonts folder
  createFolders,       // creates each folder in the install folder
  placeFiles,          // places each file of the payload in the install folder
  installMsiPackages,  // runs msiexec on each package of the "msi" folder
  runExecutables,      // starts each program of the "executables" folder
  keepForUninstaller,  // copies the list into the record folder
};

// How the uninstaller takes back what the installer did with a list.
enum class TakenBack {
  nothing,                     // installed fonts and the programs run stay
  recordCopy,                  // it reads the list's copy in the record folder and removes what it names
  recordCopyUnlessCleanItAll,  // the same, but without the copy when the whole install folder goes
  productCodes,                // the record folder keeps the installed products' codes under the list's name
};

struct PackageList {
  std::string_view file;  // in the project folder and the package root
  std::string_view item;  // what a line names, as the author is told: "font"
  ListSource source;
  std::string_view sourceFolder;          // the project's folder a rebuilt list is taken from
  bool (*listed)(std::string_view name);  // the folder entries it takes; nullptr: all
  EmptyList empty;                        // what a save writes for a list without entries
  bool noneMarker;                        // the installer reads a first line "<>" as no entries
  std::size_t editorLines;                // the lines the front end's loader keeps
  std::size_t installerLines;             // the lines the installer takes
  LineCheck check;
  InstallerUse use;
  TakenBack takenBack;
  int integritySlot;             // its line in the integrity list; -1 for none
  std::string_view loadingStep;  // the start screen's line while the loader reads it
};

// A fonts-folder entry is listed when its last three characters, lower-cased, are "otf", "ttf",
// "fon" or "fnt"; folders count as well.
bool isFontEntry(std::string_view name);

inline constexpr PackageList kFontsList{.file = "fonts.cfg",
                                        .item = "font",
                                        .source = ListSource::folderEntries,
                                        .sourceFolder = "fonts",
                                        .listed = isFontEntry,
                                        .empty = EmptyList::noBytes,
                                        .noneMarker = true,
                                        .editorLines = kEditorShortListLines,
                                        .installerLines = kInstallerFontLines,
                                        .check = LineCheck::insidePackage,
                                        .use = InstallerUse::installFonts,
                                        .takenBack = TakenBack::nothing,
                                        .integritySlot = 1,
                                        .loadingStep = "...reading fonts file"};
inline constexpr PackageList kFoldersList{.file = "folders.cfg",
                                          .item = "application folder",
                                          .source = ListSource::foldersBelow,
                                          .sourceFolder = "files",
                                          .listed = nullptr,
                                          .empty = EmptyList::noBytes,
                                          .noneMarker = false,
                                          .editorLines = kEditorPathListLines,
                                          .installerLines = kInstallerPathListLines,
                                          .check = LineCheck::insidePackage,
                                          .use = InstallerUse::createFolders,
                                          .takenBack = TakenBack::recordCopyUnlessCleanItAll,
                                          .integritySlot = 6,
                                          .loadingStep = "...reading application folders file"};
inline constexpr PackageList kFilesList{.file = "files.cfg",
                                        .item = "application file",
                                        .source = ListSource::filesBelow,
                                        .sourceFolder = "files",
                                        .listed = nullptr,
                                        .empty = EmptyList::noBytes,
                                        .noneMarker = false,
                                        .editorLines = kEditorPathListLines,
                                        .installerLines = kInstallerPathListLines,
                                        .check = LineCheck::insidePackage,
                                        .use = InstallerUse::placeFiles,
                                        .takenBack = TakenBack::recordCopyUnlessCleanItAll,
                                        .integritySlot = 10,
                                        .loadingStep = "...reading application files file"};
inline constexpr PackageList kMsiList{.file = "msi.cfg",
                                      .item = "MSI package",
                                      .source = ListSource::none,
                                      .sourceFolder = {},
                                      .listed = nullptr,
                                      .empty = EmptyList::noBytes,
                                      .noneMarker = false,
                                      .editorLines = kEditorShortListLines,
                                      .installerLines = kInstallerMsiNames,
                                      .check = LineCheck::insidePackage,
                                      .use = InstallerUse::installMsiPackages,
                                      .takenBack = TakenBack::productCodes,
                                      .integritySlot = -1,
                                      .loadingStep = "...reading application msi files"};
inline constexpr PackageList kExecutablesList{.file = "executables.cfg",
                                              .item = "program to run",
                                              .source = ListSource::none,
                                              .sourceFolder = {},
                                              .listed = nullptr,
                                              .empty = EmptyList::noBytes,
                                              .noneMarker = true,
                                              .editorLines = kEditorShortListLines,
                                              .installerLines = kInstallerExecutables,
                                              .check = LineCheck::insidePackage,
                                              .use = InstallerUse::runExecutables,
                                              .takenBack = TakenBack::nothing,
                                              .integritySlot = 4,
                                              .loadingStep = "...reading executables file"};
inline constexpr PackageList kRegistryLocationsList{.file = "registrylocations.cfg",
                                                    .item = "registry key to remove",
                                                    .source = ListSource::window,
                                                    .sourceFolder = {},
                                                    .listed = nullptr,
                                                    .empty = EmptyList::marker,
                                                    .noneMarker = true,
                                                    .editorLines = kEditorShortListLines,
                                                    .installerLines = 0,
                                                    .check = LineCheck::none,
                                                    .use = InstallerUse::keepForUninstaller,
                                                    .takenBack = TakenBack::recordCopy,
                                                    .integritySlot = 8,
                                                    .loadingStep = "...reading uninstall registry locations file"};
inline constexpr PackageList kAppDataLocationsList{.file = "appdatalocations.cfg",
                                                   .item = "application-data location",
                                                   .source = ListSource::window,
                                                   .sourceFolder = {},
                                                   .listed = nullptr,
                                                   .empty = EmptyList::marker,
                                                   .noneMarker = true,
                                                   .editorLines = kEditorShortListLines,
                                                   .installerLines = 0,
                                                   .check = LineCheck::appDataFolder,
                                                   .use = InstallerUse::keepForUninstaller,
                                                   .takenBack = TakenBack::recordCopy,
                                                   .integritySlot = 3,
                                                   .loadingStep = "...reading uninstall appdata settings file"};

// Every list, in the order the installation uses them.
inline constexpr const PackageList* kPackageLists[] = {
    &kFontsList,       &kFoldersList,           &kFilesList,           &kMsiList,
    &kExecutablesList, &kRegistryLocationsList, &kAppDataLocationsList};

// The list of that file name; nullptr for a file that is no list.
const PackageList* packageListNamed(std::string_view file);

// A list as read, with the entries beyond its limit counted rather than kept.
template <class Entry>
struct [[nodiscard]] ListRead {
  std::vector<Entry> entries;
  std::size_t cut = 0;
};

// Folder paths until the first empty line. `endedEarly` is set when an empty
// line was met: the folder stage then creates none of the list's folders.
struct FolderList {
  ListRead<std::string> list;
  bool endedEarly = false;
  std::size_t linesRead = 0;  // up to the empty line when one ends the list
};
FolderList readFolderList(std::string_view bytes);

// The entries the installer takes of a list: up to its limit, and none when its first line is "<>"
// where that means none; a folder list ends at its first empty line, an MSI list at an empty first one.
ListRead<std::string> readPackageList(const PackageList& list, std::string_view bytes);

// True for a list a save rebuilds from the project folder rather than takes from the window.
bool rebuiltAtSave(const PackageList& list);

ListRead<std::string> readFileList(std::string_view bytes);

// A first line "<>" means no fonts; `skipped` then tells the stage to show no caption.
struct FontList {
  ListRead<std::string> list;
  bool skipped = false;
};
FontList readFontList(std::string_view bytes);

// An empty first line (or an empty file) is no package; "<>" is a package name.
ListRead<std::string> readMsiList(std::string_view bytes);

// A first line "<>" means no programs (`skipped`); an empty file still runs the step.
struct ExecutableList {
  ListRead<std::string> list;
  bool skipped = false;
};
ExecutableList readExecutableList(std::string_view bytes);

inline constexpr std::size_t kMaxSettingsSets = 5;

struct SettingsSetRow {
  std::string setCaption;
  std::string setKind;  // "REG", "REGFILE" or "EXE"
  bool setRequired = false;
  bool setCheckedByDefault = false;
};

// "settingsset\settings.cfg": four lines per set, at most five sets; a set the file cuts short
// keeps its missing lines empty.
std::vector<SettingsSetRow> readSettingsSetRows(std::string_view bytes);

// The first line of a "REGFILE" or "EXE" set file; empty when there is none.
std::string setFileName(std::string_view bytes);

// The package entry of the set file of a set counted from 0 ("settingsset\2.cfg").
std::string settingsSetFileEntry(std::size_t set);

}  // namespace core
