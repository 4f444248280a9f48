#include "core/services/registration_folders.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/services/file_names.h"
#include "core/services/path.h"

namespace core {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view unquoted(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return trimmed(text.substr(1, text.size() - 2));
  return text;
}

// The extensions of what a command line starts without naming an interpreter.
bool namesRunnable(std::string_view program) {
  constexpr std::array<std::string_view, 4> kExtensions = {".exe", ".com", ".bat", ".cmd"};
  return std::any_of(kExtensions.begin(), kExtensions.end(),
                     [&](std::string_view extension) { return endsWithIgnoringCase(program, extension); });
}

// The folder of a file named by a path. A bare name lies on the search path; a file whose path
// cannot be made keeps the text before its last separator, for the guard to judge as written.
void addFolderOf(std::string_view file, std::vector<RegisteredFolder>& folders) {
  // not a path join: `file.find_last_of("\\/")` a registered text that may be no path is judged as written
  const std::size_t separator = file.find_last_of("\\/");
  if (separator == std::string_view::npos) {
    if (file.find(':') != std::string_view::npos) folders.push_back({std::string(file), false});
    return;
  }
  if (const auto path = Path::from(file)) {
    const auto parent = path->parent();
    folders.push_back({parent ? parent->text() : path->text(), true});
  } else if (separator > 0) {
    folders.push_back({std::string(file.substr(0, separator)), true});
  } else {
    folders.push_back({std::string(file), false});
  }
}

// True when the last name of the path has an extension: it names a file.
bool namesFile(std::string_view path) {
  // not a path join: `path.find_last_of("\\/")` a registered text, judged as written
  const std::size_t separator = path.find_last_of("\\/");
  const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size() && name.size() - dot <= 5;
}

// A drive's root ("C:\") or a share ("\\host") begins at the character: an absolute path.
bool absolutePathAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("\\\\")) return true;
  return rest.size() >= 3 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':' &&
         (rest[2] == '\\' || rest[2] == '/');
}

// A file named by an argument goes with its folder; a path without an extension names a folder.
void addNamedPlace(std::string_view path, std::vector<RegisteredFolder>& folders) {
  if (namesFile(path)) {
    addFolderOf(path, folders);
  } else if (const auto folder = Path::from(path)) {
    folders.push_back({folder->text(), true});
  }
}

// Every absolute path among a command's arguments, where an argument may start one: after a blank,
// a quote, "=" or ",". rundll32's "C:\x\plug.dll",Entry, msiexec's /x "C:\x\plug.msi", cmd's
// /c "C:\x\remove.bat", /log=C:\x\log.txt. A quoted path ends at its quote; an unquoted one at the
// first blank, comma or quote after which it names a file ("C:\a b\x.dll,Run"), else at its first.
void addArgumentPlaces(std::string_view arguments, std::vector<RegisteredFolder>& folders) {
  constexpr std::string_view kStarts = " \t\"=,";
  constexpr std::string_view kEnds = ",\"";
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    if ((at > 0 && kStarts.find(arguments[at - 1]) == std::string_view::npos) || !absolutePathAt(arguments, at))
      continue;
    std::size_t end = std::string_view::npos;
    if (at > 0 && arguments[at - 1] == '"') {
      end = std::min(arguments.find('"', at), arguments.size());
    } else {
      const std::size_t word = std::min(arguments.find_first_of(" \t,\"", at), arguments.size());
      for (std::size_t blank = at; blank != std::string_view::npos && end == std::string_view::npos;) {
        blank = arguments.find_first_of(kBlanks, blank + 1);
        const std::size_t stop = std::min(blank, arguments.size());
        const std::string_view candidate = arguments.substr(at, stop - at);
        const std::size_t cut = std::min(candidate.find_first_of(kEnds), candidate.size());
        if (namesFile(candidate.substr(0, cut))) end = at + cut;
        if (blank == std::string_view::npos) break;
      }
      if (end == std::string_view::npos) end = word;
    }
    addNamedPlace(trimmed(arguments.substr(at, end - at)), folders);
    at = end;
  }
}

// As a command line is started: a quoted program ends at its closing quote, an unquoted one at
// the first blank after which it names a program, or at the end. A first word that is a bare name
// is looked for on the search path; a text with blanks in which no program ends is not placed.
// Whatever the program, the places its arguments name count too.
void addCommandFolder(std::string_view command, std::vector<RegisteredFolder>& folders) {
  if (command.front() == '"') {
    const std::size_t closing = command.find('"', 1);
    const std::string_view program =
        closing == std::string_view::npos ? std::string_view{} : trimmed(command.substr(1, closing - 1));
    if (program.empty()) {
      folders.push_back({std::string(command), false});
      return;
    }
    addFolderOf(program, folders);
    addArgumentPlaces(command.substr(closing + 1), folders);
    return;
  }
  const std::size_t firstBlank = command.find_first_of(kBlanks);
  const std::string_view firstWord = command.substr(0, firstBlank);
  // not a path join: `firstWord.find_first_of("\\/:")` a program named without a place
  if (firstWord.find_first_of("\\/:") == std::string_view::npos) {
    // A program by its name alone, as "rundll32.exe" or "cmd": only its arguments name places.
    if (firstBlank != std::string_view::npos) addArgumentPlaces(command.substr(firstBlank), folders);
    return;
  }
  for (std::size_t blank = firstBlank; blank != std::string_view::npos;
       blank = command.find_first_of(kBlanks, blank + 1)) {
    if (namesRunnable(command.substr(0, blank))) {
      addFolderOf(command.substr(0, blank), folders);
      addArgumentPlaces(command.substr(blank), folders);
      return;
    }
  }
  if (firstWord.size() == command.size() || namesRunnable(command)) {
    addFolderOf(command, folders);
  } else {
    folders.push_back({std::string(command), false});
  }
}

// "C:\x\a.exe,0", "C:\x\a.dll,-101": the index after the last comma is no part of the file.
std::string_view withoutIconIndex(std::string_view icon) {
  const std::size_t comma = icon.rfind(',');
  if (comma == std::string_view::npos) return icon;
  std::string_view index = trimmed(icon.substr(comma + 1));
  if (!index.empty() && index.front() == '-') index.remove_prefix(1);
  if (index.empty() || !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return icon;
  return trimmed(icon.substr(0, comma));
}

}  // namespace

std::vector<RegisteredFolder> registeredFolders(RegistrationValue kind, std::string_view value) {
  std::vector<RegisteredFolder> folders;
  const std::string_view text = trimmed(value);
  if (text.empty()) return folders;
  switch (kind) {
    case RegistrationValue::folder:
      if (!unquoted(text).empty()) folders.push_back({std::string(unquoted(text)), true});
      break;
    case RegistrationValue::folderList:
      for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view folder = unquoted(trimmed(text.substr(start, end - start)));
        if (!folder.empty()) folders.push_back({std::string(folder), true});
        start = end + 1;
      }
      break;
    case RegistrationValue::command:
      addCommandFolder(text, folders);
      break;
    case RegistrationValue::file:
    case RegistrationValue::icon: {
      const std::string_view file = unquoted(kind == RegistrationValue::icon ? withoutIconIndex(text) : text);
      if (!file.empty()) addFolderOf(file, folders);
      break;
    }
  }
  return folders;
}

}  // namespace core
