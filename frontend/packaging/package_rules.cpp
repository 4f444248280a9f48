/*
 * Holds the package build's name checks and its helpers for reading build output. Names are
 * lower-cased and compared with the fixed staging list. File and package names are refused when
 * they hold a path separator or a character that a quoted batch argument cannot hold. Batch output
 * is split into lines that hold more than blanks and cut down to its last few. packageNameProblem
 * builds on projectFileNameProblem, which builds on batchCannotCarry, while lastLinesOf and
 * archiverLinesOf share printedLines and lastOf; the only state is the static staging list.
 */
#include "frontend/packaging/package_rules.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/services/file_names.h"
#include "core/services/path.h"

namespace frontend {
namespace {

std::string lower(std::string text) {
  // Each char goes through unsigned char, because std::tolower is undefined for the negative
  // values that bytes above 127 take in a signed char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// Codes below 32 cover CR, LF and tab, so any line break or control character refuses the text.
bool batchCannotCarry(const std::string& text) {
  return text.find('"') != std::string::npos ||
         std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 32; });
}

const std::vector<std::string>& stagingFiles() {
  // A function-local static, built once on the first call; C++ makes that first construction
  // thread-safe.
  static const std::vector<std::string> names = {"package.7z", "package.exe", "package2.exe", "package.rar"};
  return names;
}

bool isStagingLeftover(const std::string& name) {
  const std::string lowered = lower(name);
  // The lowered name is matched against the lowercase list, so "PACKAGE.7Z.TMP3" matches
  // "package.7z" by its ".tmp" prefix.
  for (const std::string& staging : stagingFiles())
    if (lowered == staging || lowered.starts_with(staging + ".tmp")) return true;
  // The file port's own, from copying the self-extractor module in.
  return core::isPlacingName(name);
}

// The ':' check also refuses drive-relative names such as "C:x", and "." and ".." are refused as
// whole names.
std::optional<std::string> projectFileNameProblem(const std::string& name) {
  // not a path join: `name.find_first_of("\\/:")` a name that must name no place
  if (name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..") {
    return "the file name \"" + name + "\" does not name a file of the project folder";
  }
  if (batchCannotCarry(name)) {
    return "the file name \"" + name + "\" cannot be written into the packaging batch file";
  }
  return std::nullopt;
}

std::optional<std::string> packageNameProblem(const std::string& finalPackageName) {
  if (finalPackageName.empty()) return "the final package name is empty";
  // An empty name returns before the shared check, so it gets its own message.
  if (auto problem = projectFileNameProblem(finalPackageName)) return problem;
  for (const std::string& staging : stagingFiles()) {
    if (core::samePathName(core::folderNameOf(finalPackageName), staging))
      return "the final package name \"" + finalPackageName + "\" is used while packaging";
  }
  return std::nullopt;
}

std::optional<std::string> integrityListIn(const std::vector<std::string>& entries) {
  std::optional<std::string> found;
  // Each match overwrites found, so the last "hsh" entry in listing order wins; the size check
  // keeps substr from running below zero, and a bare "hsh" entry still matches.
  for (const std::string& entry : entries) {
    // not a path join: `lower(entry.substr(entry.size() - 3)) == "hsh"` an extension
    if (entry.size() >= 3 && lower(entry.substr(entry.size() - 3)) == "hsh") found = entry;
  }
  return found;
}

// Only exactly 1 shows the window; 2 or any other value hides it.
int packagerWindowStyle(int verbose) { return verbose == 1 ? 1 : 0; }

std::string buildFailureMessage(const std::string& step, const std::string& reason) {
  std::string at = step;
  while (!at.empty() && at.back() == '.') at.pop_back();
  return "The package could not be built" + (at.empty() ? std::string() : " at \"" + at + "\"") + ": " + reason +
         ".\r\nThe previous package, if any, was left in place.";
}

std::optional<MarkedFailure> firstMarkedFailure(const std::string& marker) {
  std::istringstream in(marker);
  std::size_t line = 0;
  std::string code;
  if (!(in >> line >> code)) return std::nullopt;
  return MarkedFailure{line, code};
}

namespace {

// The lines that hold more than blanks.
std::vector<std::string> printedLines(const std::string& output) {
  std::vector<std::string> lines;
  std::string line;
  auto keep = [&] {
    // Lines made only of spaces, tabs or backspaces are dropped, so the empty piece between '\r'
    // and '\n' never becomes a line.
    if (line.find_first_not_of(" \t\b") != std::string::npos) lines.push_back(line);
    line.clear();
  };
  for (const char c : output) {
    if (c == '\r' || c == '\n') {
      keep();
    } else {
      line += c;
    }
  }
  // Flushes text after the last line break.
  keep();
  return lines;
}

std::string lastOf(const std::vector<std::string>& lines, std::size_t begin, std::size_t end, std::size_t count) {
  std::string joined;
  // Starts count lines before end, or at begin when fewer are available: with begin 0, end 5 and
  // count 2, i runs 3 to 4; a count of 0 yields an empty string.
  for (std::size_t i = end - begin > count ? end - count : begin; i < end; ++i)
    joined += (joined.empty() ? "" : " / ") + lines[i];
  return joined;
}

}  // namespace

std::string lastLinesOf(const std::string& output, std::size_t count) {
  const std::vector<std::string> lines = printedLines(output);
  return lastOf(lines, 0, lines.size(), count);
}

std::string archiverLinesOf(const std::string& output, const std::string& program, std::size_t line,
                            std::size_t count) {
  const std::vector<std::string> lines = printedLines(output);
  // An echoed command is the prompt ("C:\folder>") and the command; cmd's own lines never hold ">".
  const auto echoed = [](const std::string& text) {
    const std::size_t prompt = text.find(">");
    // A '>' at index 2 or later with ':' at index 1 matches a prompt such as "C:\folder>".
    return prompt != std::string::npos && prompt >= 2 && text[1] == ':';
  };
  const auto startsArchiver = [&](const std::string& text) {
    // The program must be followed by a closing quote and then the command letter " a " or " k ",
    // as in "\"...\\7z.exe\" a ".
    return echoed(text) &&
           (text.find(program + "\" a ") != std::string::npos || text.find(program + "\" k ") != std::string::npos);
  };
  std::size_t seen = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!startsArchiver(lines[i]) || seen++ != line) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !echoed(lines[end])) ++end;
    return lastOf(lines, i + 1, end, count);
  }
  return lastOf(lines, 0, lines.size(), count);
}

}  // namespace frontend
