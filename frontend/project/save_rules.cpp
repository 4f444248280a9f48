/*
 * Works out text a save writes: the package name with its version placeholders replaced, whether
 * an install location is a user-folder root, and the desktop.ini lines.
 */
#include "frontend/project/save_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/formats/text_lines.h"

namespace frontend {
namespace {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  // Each search resumes after the previous match, so inserted text is never searched again;
  // "A_%version_%version" with "2.1" gives "A_2.1_2.1".
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    result.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  return result.append(text.substr(start));
}

}  // namespace

std::string finalPackageNameOf(std::string_view packageFileName, std::string_view version) {
  return replaceAll(packageFileName, "%version", version);
}

bool clearsCleanItAll(std::string_view defaultInstallLocation) {
  static constexpr std::array<std::string_view, 4> kUserRoots = {
      "User Local ApplicationData\\", "Themes\\", "User ApplicationData (Roaming)\\", "User MyDocuments\\"};
  // Exact, case-sensitive match: a folder below one of these roots does not count.
  return std::find(kUserRoots.begin(), kUserRoots.end(), defaultInstallLocation) != kUserRoots.end();
}

std::string desktopIniText(std::string_view mainExecutablePath) {
  const std::string path(mainExecutablePath);
  return core::writeLines({"[.ShellClassInfo]", "IconFile=" + path, "IconIndex = 0", "IconResource=" + path + ",0"});
}

}  // namespace frontend
