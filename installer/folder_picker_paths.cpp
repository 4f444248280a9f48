#include <vector>

#include "core/services/path.h"
#include "installer/folder_picker.h"

namespace installer {

namespace {

std::vector<std::string> parts(const std::string& path) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('\\', start);
    result.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return result;
    start = slash + 1;
  }
}

}  // namespace

std::string PathDifference(const std::string& base, const std::string& path) {
  if (!core::samePathName(base.substr(0, 2), path.substr(0, 2))) return path;
  const std::vector<std::string> baseParts = parts(base);
  const std::vector<std::string> pathParts = parts(path);
  std::size_t common = 0;
  while (common < baseParts.size() && common < pathParts.size() &&
         core::samePathName(baseParts[common], pathParts[common]))
    ++common;
  std::string result;
  if (baseParts.size() > common) {
    for (std::size_t i = common; i < baseParts.size(); ++i) result += (i == common ? "" : "\\") + std::string("..");
  } else {
    result = ".";
  }
  for (std::size_t i = common; i < pathParts.size(); ++i) result += (result.empty() ? "" : "\\") + pathParts[i];
  return result;
}

std::string joinedPath(const std::string& base, const std::string& path) {
  if ((path.size() > 1 && path[1] == ':') || path.rfind("\\\\", 0) == 0) return path;
  if (path.rfind('\\', 0) == 0) return base.substr(0, 2) + path;
  return base + (base.empty() ? "" : "\\") + path;
}

}  // namespace installer
