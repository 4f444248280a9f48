#include "core/services/folder_guard.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "core/services/file_names.h"

namespace core {
namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A name Windows keeps as written: "name." and "name " open "name", wildcards and stream
// separators name something else or several things.
bool keptAsWritten(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  return std::none_of(name.begin(), name.end(), isForbiddenInName);
}

bool startsWith(const std::vector<std::string>& whole, const std::vector<std::string>& prefix) {
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

}  // namespace

std::vector<std::string_view> backslashSeparated(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('\\', start);
    parts.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

std::optional<std::vector<std::string>> plainPathComponents(const std::string& path) {
  std::string text = path;
  std::replace(text.begin(), text.end(), '/', '\\');
  const bool drive =
      text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' && text[2] == '\\';
  // Network shares, "\\?\" and "\\.\" device paths and "\??\" object paths never name a local folder here.
  if (!drive) return std::nullopt;
  std::vector<std::string> components{lowered(std::string_view(text).substr(0, 2))};
  std::string_view rest = std::string_view(text).substr(3);
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return components;
  for (std::string_view name : backslashSeparated(rest)) {
    if (!keptAsWritten(name)) return std::nullopt;
    components.push_back(lowered(name));
  }
  return components;
}

bool liesWithin(const std::string& path, const std::string& folder) {
  const auto parts = plainPathComponents(path);
  const auto folderParts = plainPathComponents(folder);
  return parts && folderParts && startsWith(*parts, *folderParts);
}

std::optional<std::string> windowsNormalPath(std::string_view path) {
  if (path.size() < 2 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':') return std::nullopt;
  if (path.size() > 2 && path[2] != '\\' && path[2] != '/') return std::nullopt;  // drive-relative
  std::vector<std::string> names;
  std::size_t start = 3;
  while (start < path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    std::string folderName = folderNameOf(name);
    if (folderName.empty() || std::any_of(name.begin(), name.end(), isForbiddenInName)) return std::nullopt;
    names.push_back(std::move(folderName));
  }
  std::string normal(path.substr(0, 2));
  normal += '\\';
  for (std::size_t i = 0; i < names.size(); ++i) normal += (i ? "\\" : "") + names[i];
  return normal;
}

std::string normalOrAsWritten(std::string_view path) { return windowsNormalPath(path).value_or(std::string(path)); }

FolderGuard::FolderGuard(const ProtectedFolders& protectedFolders, Resolve resolve) : resolve_(std::move(resolve)) {
  // Many folders are named twice (a known folder by its number and by its place in the profile);
  // each is resolved once.
  std::vector<std::string> seen;
  const auto add = [&](const std::vector<std::string>& from, std::vector<Components>& to) {
    for (const std::string& folder : from) {
      std::string key = lowered(folder);
      while (key.size() > 3 && key.back() == '\\') key.pop_back();
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(std::move(key));
      if (auto parts = components(folder)) to.push_back(std::move(*parts));
    }
  };
  add(protectedFolders.systemTrees, systemTrees_);
  add(protectedFolders.userTrees, userTrees_);
  add(protectedFolders.folders, folders_);
  add(protectedFolders.ownFolders, ownFolders_);
  for (const std::string& folder : protectedFolders.otherInstallFolders) {
    auto parts = components(folder);
    if (parts && !isProtected(*parts)) otherInstallFolders_.emplace_back(folder, std::move(*parts));
  }
}

// The text is judged before it is resolved, so a share or device path is never opened.
std::optional<FolderGuard::Components> FolderGuard::components(const std::string& path) const {
  if (!plainPathComponents(path)) return std::nullopt;
  if (!resolve_) return plainPathComponents(path);
  const auto local = resolve_(path);
  if (!local) return std::nullopt;
  return plainPathComponents(*local);
}

bool FolderGuard::keepsOrHolds(const Components& parts) const {
  for (const auto* list : {&systemTrees_, &userTrees_, &folders_}) {
    if (std::any_of(list->begin(), list->end(), [&](const Components& folder) { return startsWith(folder, parts); })) {
      return true;
    }
  }
  return false;
}

bool FolderGuard::below(const Components& parts, const std::string& root) const {
  const auto rootParts = components(root);
  return rootParts && parts.size() > rootParts->size() && startsWith(parts, *rootParts);
}

bool FolderGuard::wholeFolderMayGo(const Components& parts) const {
  if (parts.size() < 2 || keepsOrHolds(parts) || insideSystemTree(parts)) return false;
  return std::none_of(userTrees_.begin(), userTrees_.end(),
                      [&](const Components& tree) { return startsWith(parts, tree); });
}

bool FolderGuard::recordedItemMayGo(const Components& parts) const {
  return parts.size() >= 2 && !keepsOrHolds(parts) && !insideSystemTree(parts);
}

bool FolderGuard::insideSystemTree(const Components& parts) const {
  if (std::any_of(ownFolders_.begin(), ownFolders_.end(),
                  [&](const Components& own) { return startsWith(parts, own); }))
    return false;
  return std::any_of(systemTrees_.begin(), systemTrees_.end(),
                     [&](const Components& tree) { return startsWith(parts, tree); });
}

bool FolderGuard::allows(const std::string& path) const {
  const auto parts = components(path);
  return parts && wholeFolderMayGo(*parts);
}

bool FolderGuard::allowsBelow(const std::string& path, const std::string& root) const {
  const auto parts = components(path);
  return parts && below(*parts, root) && wholeFolderMayGo(*parts);
}

bool FolderGuard::allowsRecorded(const std::string& path) const {
  const auto parts = components(path);
  return parts && recordedItemMayGo(*parts);
}

bool FolderGuard::allowsRecordedBelow(const std::string& path, const std::string& folder) const {
  const auto parts = components(path);
  return parts && below(*parts, folder) && recordedItemMayGo(*parts);
}

bool FolderGuard::isProtected(const Components& parts) const {
  return parts.size() < 2 || keepsOrHolds(parts) || insideSystemTree(parts);
}

// Resolved once: each resolution opens the path and the folders above it.
bool FolderGuard::isProtectedPlace(const std::string& path) const {
  const auto parts = components(path);
  return parts && isProtected(*parts);
}

bool FolderGuard::isProtectedFolderOrAbove(const std::string& path) const {
  const auto parts = components(path);
  return parts && (parts->size() < 2 || keepsOrHolds(*parts));
}

bool FolderGuard::within(const std::string& path, const std::string& folder) const {
  const auto parts = components(path);
  const auto folderParts = components(folder);
  return parts && folderParts && startsWith(*parts, *folderParts);
}

std::optional<std::string> FolderGuard::otherInstallFolderHolding(const std::string& path) const {
  if (otherInstallFolders_.empty()) return std::nullopt;
  const auto parts = components(path);
  if (!parts) return std::nullopt;
  for (const auto& [folder, folderParts] : otherInstallFolders_) {
    if (startsWith(*parts, folderParts)) return folder;
  }
  return std::nullopt;
}

std::vector<std::string> FolderGuard::otherInstallFoldersIn(const std::string& folder) const {
  std::vector<std::string> inside;
  if (otherInstallFolders_.empty()) return inside;
  const auto parts = components(folder);
  if (!parts) return inside;
  for (const auto& [other, otherParts] : otherInstallFolders_) {
    if (startsWith(otherParts, *parts)) inside.push_back(other);
  }
  return inside;
}

}  // namespace core
