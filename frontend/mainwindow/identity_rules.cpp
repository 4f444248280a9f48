#include "frontend/mainwindow/identity_rules.h"

#include <algorithm>

namespace frontend {
namespace {

bool containsRootPrefix(std::string_view location) {
  return std::any_of(std::begin(kRootPrefixes), std::end(kRootPrefixes),
                     [&](std::string_view prefix) { return location.find(prefix) != std::string_view::npos; });
}

bool isRootPrefix(std::string_view location) {
  return std::find(std::begin(kRootPrefixes), std::end(kRootPrefixes), location) != std::end(kRootPrefixes);
}

std::string withApplication(std::string_view base, std::string_view publisher, std::string_view appName,
                            int authorFolder) {
  std::string path(base);
  if (authorFolder == 1) path.append(publisher).append("\\");
  return path.append(appName);
}

}  // namespace

std::string installPathPreview(std::string_view location, std::string_view publisher, std::string_view appName,
                               std::string_view programFiles, int authorFolder) {
  if (location == "<>") return withApplication(programFiles, publisher, appName, authorFolder);
  if (containsRootPrefix(location)) return withApplication(location, publisher, appName, authorFolder);
  return std::string(location);
}

CleanItAllState cleanItAllFor(std::string_view location) {
  if (location.find("<>") != std::string_view::npos) return {1, true};
  if (isRootPrefix(location)) return {0, false};
  if (containsRootPrefix(location)) return {0, true};
  return {0, false};
}

std::string mainExecutableFromChoice(std::string_view fullPath) {
  constexpr std::string_view kFilesFolder = "\\files\\";
  const size_t at = fullPath.find(kFilesFolder);
  const size_t start = at == std::string_view::npos ? 6 : at + kFilesFolder.size();
  if (start >= fullPath.size()) return {};
  return std::string(fullPath.substr(start, 255));
}

std::string introCounterCaption(std::string_view text) {
  return "Start description (2 paragraphs max) " + std::to_string(text.size()) + "/500 chars:";
}

std::string tipsCounterCaption(std::string_view text) {
  return "Tips during installation " + std::to_string(text.size()) + "/420 chars:";
}

}  // namespace frontend
