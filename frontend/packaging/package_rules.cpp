#include "frontend/packaging/package_rules.h"

#include <algorithm>
#include <cctype>

#include "core/services/file_names.h"
#include "core/services/path.h"

namespace frontend {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool batchCannotCarry(const std::string& text) {
  return text.find('"') != std::string::npos ||
         std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 32; });
}

const std::vector<std::string>& stagingFiles() {
  static const std::vector<std::string> names = {"package.7z", "package.exe", "package2.exe", "package.rar"};
  return names;
}

std::optional<std::string> projectFileNameProblem(const std::string& name) {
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
  if (auto problem = projectFileNameProblem(finalPackageName)) return problem;
  for (const std::string& staging : stagingFiles()) {
    if (core::samePathName(core::folderNameOf(finalPackageName), staging))
      return "the final package name \"" + finalPackageName + "\" is used while packaging";
  }
  return std::nullopt;
}

std::optional<std::string> integrityListIn(const std::vector<std::string>& entries) {
  std::optional<std::string> found;
  for (const std::string& entry : entries) {
    if (entry.size() >= 3 && lower(entry.substr(entry.size() - 3)) == "hsh") found = entry;
  }
  return found;
}

int packagerWindowStyle(int verbose) { return verbose == 1 ? 1 : 0; }

std::string buildFailureMessage(const std::string& reason) {
  return "The package could not be built: " + reason + ".\r\nThe previous package, if any, was left in place.";
}

}  // namespace frontend
