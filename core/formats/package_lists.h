// The package's lists as the installer reads them (folders, files, fonts, MSI packages, programs
// and the rows of its settings sets), shared by its engine and the check of what a package names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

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

}  // namespace core
