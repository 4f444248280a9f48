/*
 * Decides, apart from any window, what the start screen accepts and writes. A typed name is
 * checked against the characters, length and reserved device names that would stop it being one
 * folder inside "myinstallers" or being written unchanged into a batch file, and the verdict then
 * adds whether an entry of that name exists. A stored list position and a project entry are
 * checked the same way. The two batch files are built as text, each path passed through
 * batchArgument so that it is quoted and its percent signs are doubled.
 */
#include "frontend/start/start_rules.h"

#include <cctype>

#include "core/services/file_names.h"
#include "core/services/path.h"

namespace frontend {
namespace {

// These are the characters a Windows file name cannot hold, so a slash or backslash in a name is
// refused here, before projectFolderIn ever joins it.
constexpr std::string_view kForbidden = "\\/:*?\"<>|";

// Capitals byte by byte; the unsigned char cast keeps toupper defined for bytes above 0x7F.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

// The first failing check gives the reason: ".." is told it ends in a dot before its characters
// are looked at, and the per-character checks come before length and device names.
std::string nameRefusal(std::string_view name) {
  // "..", "." and what Windows trims from a folder name.
  if (name.empty() || name.back() == '.' || name.back() == ' ') return "A name cannot end in a dot or a space.";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "A name cannot hold control characters.";
    // A letter outside ASCII may have no form in the OEM code page that
    // the command interpreter reads batch files in.
    if (byte > 0x7F) return "A name can hold ASCII characters only.";
    if (kForbidden.find(c) != std::string_view::npos) return "A name cannot hold \\ / : * ? \" < > |";
  }
  // A name of 256 characters is refused, and one of 255 passes.
  if (name.size() > core::kMaxNameLength) return "A name cannot be longer than 255 characters.";
  // The reserved part is named in capitals without its extension, so "nul.txt" is told that "NUL"
  // is reserved.
  if (core::isDeviceName(name)) return "\"" + upper(name.substr(0, name.find('.'))) + "\" is a name Windows reserves.";
  return {};
}

// Refusal is checked before existence, so an existing ".." entry is still refused.
NameVerdict checkProjectName(std::string_view name, bool entryExists) {
  if (name.empty() || name == kNamePlaceholder) return NameVerdict::none;
  if (!nameRefusal(name).empty()) return NameVerdict::refused;
  return entryExists ? NameVerdict::existing : NameVerdict::valid;
}

std::string nameVerdictText(std::string_view name, bool entryExists) {
  switch (checkProjectName(name, entryExists)) {
    case NameVerdict::refused:
      return nameRefusal(name);
    case NameVerdict::existing:
      return std::string(kProjectExists);
    default:
      return {};
  }
}

std::vector<std::string> projectEntries(const std::vector<std::string>& listed) {
  std::vector<std::string> entries;
  for (const auto& name : listed)
    if (name != "." && name != "..") entries.push_back(name);
  return entries;
}

// For 3 entries, position 2 is selected, while 3 or -1 gives nothing; any position in an empty
// list also gives nothing.
std::optional<int> positionToSelect(int lastproject, int entryCount) {
  if (lastproject < 0 || lastproject >= entryCount) return std::nullopt;
  return lastproject;
}

// For 100% Tool the argument is "100%% Tool", quotes included; the quotes also keep spaces and &
// inside one argument.
std::string batchArgument(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

std::optional<core::Path> projectFolderIn(const core::Path& workspace, std::string_view entry) {
  const core::Path projects = workspace / "myinstallers";
  auto folder = projects.join(entry);
  // An entry that does not land directly in "myinstallers" is turned down: "..\\backgrounds" lands
  // in the workspace, "a\\b" lands inside a, and join itself may give nothing.
  if (!folder || folder->parent() != projects) return std::nullopt;
  return folder;
}

std::string copyFilesBatch(const core::Path& systemFolder, const core::Path& workspace, const core::Path& project,
                           const core::Path& source) {
  // "if errorlevel 2" holds for exit codes 2 and above, so the marker is written only then. The
  // last line deletes the batch file itself.
  return batchArgument((systemFolder / "xcopy.exe").text()) + " /s /d " + batchArgument(source.text()) + " " +
         batchArgument((project / "files").text()) + "\r\n" + "if errorlevel 2 echo failed>" +
         batchArgument((workspace / kCopyFailureMarker).text()) + "\r\n" + "del " +
         batchArgument((workspace / "copyfiles.bat").text()) + "\r\n";
}

std::string copyFailedMessage(std::string_view source) {
  return "Not every file could be copied from \"" + std::string(source) +
         "\" into the project's \"files\" folder. Copy the missing files there, then save the project.";
}

std::string deleteProjectBatch(const core::Path& workspace, const core::Path& project) {
  return "rd /s /q " + batchArgument(project.text()) + "\r\n" + "del " +
         batchArgument((workspace / "deleteproject.bat").text()) + "\r\n";
}

}  // namespace frontend
