#include "installer/list_entries.h"

#include <vector>

#include "core/formats/packs_file.h"
#include "installer/engine_lists.h"

namespace installer {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i])) continue;
    parts.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

bool dotsAndBlanksOnly(std::string_view name) { return name.find_first_not_of(". ") == std::string_view::npos; }

// The depth below the start after walking the components; nothing when a step
// climbs above the start or a name could be trimmed into a climbing one.
std::optional<int> depthAfter(std::string_view path) {
  int depth = 0;
  for (std::string_view name : components(path)) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (--depth < 0) return std::nullopt;
      continue;
    }
    if (dotsAndBlanksOnly(name)) return std::nullopt;
    ++depth;
  }
  return depth;
}

bool hasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// A pack's location resolves in one of three ways: "<>" and a full path keep the
// text from the fourth character on, a root token the text after its only
// backslash. Both readings must stay inside.
bool packLocationStaysInside(std::string_view location) {
  const std::string_view fromFourth = location.size() > 3 ? location.substr(3) : std::string_view();
  const std::size_t slash = location.find('\\');
  const std::string_view afterToken = slash == std::string_view::npos ? std::string_view() : location.substr(slash + 1);
  return staysInsideBase(fromFourth) && staysInsideBase(afterToken);
}

class Finder {
 public:
  void check(const char* list, const std::string& entry) {
    if (!found && !staysInsideBase(entry)) found = EscapingEntry{list, entry};
  }
  void checkAll(const char* list, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) check(list, entry);
  }
  std::optional<EscapingEntry> found;
};

}  // namespace

bool staysInsideBase(std::string_view entry) {
  if (!entry.empty() && isSeparator(entry.front())) return false;  // rooted, or a UNC or device path
  if (hasDrive(entry)) return false;
  return depthAfter(entry).has_value();
}

std::optional<EscapingEntry> firstEscapingEntry(const PackageListTexts& lists) {
  Finder finder;
  for (const Dependency& dependency : readDependencies(lists.dependencies).entries)
    finder.check("dependencies.cfg", dependency.dependencyFile);
  const FontList fonts = readFontList(lists.fonts);
  if (!fonts.skipped) finder.checkAll("fonts.cfg", fonts.list.entries);
  finder.checkAll("folders.cfg", readFolderList(lists.folders).list.entries);
  finder.checkAll("files.cfg", readFileList(lists.files).entries);
  finder.checkAll("msi.cfg", readMsiList(lists.msi).entries);
  for (const core::PackRecord& pack : core::readPacksFile(lists.packages).records) {
    finder.check("packages.cfg", pack.packageName);
    if (!finder.found && !packLocationStaysInside(pack.packageLocation))
      finder.found = EscapingEntry{"packages.cfg", pack.packageLocation};
  }
  const ExecutableList executables = readExecutableList(lists.executables);
  if (!executables.skipped) finder.checkAll("executables.cfg", executables.list.entries);
  return finder.found;
}

bool isRootFolder(std::string_view path) {
  std::string_view below;
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // "\\server\share": the share is the root.
    const std::vector<std::string_view> parts = components(path.substr(2));
    std::size_t skipped = 0, offset = 2;
    for (std::size_t i = 0; i < parts.size() && skipped < 2; ++i) {
      offset += parts[i].size() + 1;
      skipped += 1;
    }
    below = offset < path.size() ? path.substr(offset) : std::string_view();
  } else if (hasDrive(path)) {
    below = path.substr(2);
  } else {
    return false;
  }
  // A climb above the root stays at the root, as Windows resolves it.
  int depth = 0;
  for (std::string_view name : components(below)) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      depth = depth > 0 ? depth - 1 : 0;
      continue;
    }
    ++depth;
  }
  return depth == 0;
}

}  // namespace installer
