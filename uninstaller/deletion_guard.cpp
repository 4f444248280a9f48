/*
 * Decides whether a path may be deleted by splitting it into lower-cased components and comparing
 * those with protected folder lists. A path becomes components only if it is a drive path with no
 * name Windows would read another way. The optional resolver runs only after the raw text passes
 * that test, and its result must pass again. The constructor turns the system trees, user trees
 * and single folders into components once. Each public check then works on the component vector it
 * builds: a path may not be a drive root, a protected folder or any folder above one, nor lie
 * inside a system tree, and for whole folders not inside a user tree either.
 */
#include "uninstaller/deletion_guard.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace uninstaller {
namespace {

// Only ASCII letters are folded, byte by byte, so the result does not depend on the C locale and
// bytes of 128 and up pass unchanged.
std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A name Windows keeps as written: "name." and "name " open "name", wildcards and stream
// separators name something else or several things.
bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // The cast keeps bytes of 128 and up, which are negative as a signed char, from counting as
    // control characters. ':' is refused too, which rules out alternate data streams.
    return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
  });
}

// Compares element by element; an empty prefix matches any path.
bool startsWith(const std::vector<std::string>& whole, const std::vector<std::string>& prefix) {
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

}  // namespace

// Empty text gives one empty part, and "a\" gives "a" and "". The views point into text, so text
// must outlive them.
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
  // Forward slashes count as separators, so "D:/Apps" and "D:\Apps" give the same components.
  std::replace(text.begin(), text.end(), '/', '\\');
  const bool drive =
      text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' && text[2] == '\\';
  // Network shares, "\\?\" and "\\.\" device paths and "\??\" object paths never name a local folder here.
  if (!drive) return std::nullopt;
  // The drive letter is lowered with the rest, so "D:" and "d:" compare equal.
  std::vector<std::string> components{lowered(std::string_view(text).substr(0, 2))};
  std::string_view rest = std::string_view(text).substr(3);
  // One trailing backslash is dropped: "D:\Apps\Tool\" gives {"d:", "apps", "tool"}, and "C:\"
  // gives just {"c:"}. A doubled backslash leaves an empty name, which isPlainName refuses.
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return components;
  for (std::string_view name : backslashSeparated(rest)) {
    if (!isPlainName(name)) return std::nullopt;
    components.push_back(lowered(name));
  }
  return components;
}

// A folder whose text is not a plain drive path, or which the resolver cannot turn into one, is
// left out of its list.
DeletionGuard::DeletionGuard(const ProtectedFolders& protectedFolders, Resolve resolve) : resolve_(std::move(resolve)) {
  const auto add = [&](const std::vector<std::string>& from, std::vector<Components>& to) {
    for (const std::string& folder : from) {
      if (auto parts = components(folder)) to.push_back(std::move(*parts));
    }
  };
  add(protectedFolders.systemTrees, systemTrees_);
  add(protectedFolders.userTrees, userTrees_);
  add(protectedFolders.folders, folders_);
}

// The text is judged before it is resolved, so a share or device path is never opened.
std::optional<DeletionGuard::Components> DeletionGuard::components(const std::string& path) const {
  if (!plainPathComponents(path)) return std::nullopt;
  if (!resolve_) return plainPathComponents(path);
  const auto local = resolve_(path);
  if (!local) return std::nullopt;
  return plainPathComponents(*local);
}

// True when parts is a protected folder itself or lies above one, because the check asks whether
// the protected folder starts with parts.
bool DeletionGuard::keepsOrHolds(const Components& parts) const {
  for (const auto* list : {&systemTrees_, &userTrees_, &folders_}) {
    if (std::any_of(list->begin(), list->end(), [&](const Components& folder) { return startsWith(folder, parts); })) {
      return true;
    }
  }
  return false;
}

// Requires strictly below: for root "c:\data\x", "c:\data\x\app" passes with 4 components against
// 3, and the root itself fails on size.
bool DeletionGuard::below(const Components& parts, const std::string& root) const {
  const auto rootParts = components(root);
  return rootParts && parts.size() > rootParts->size() && startsWith(parts, *rootParts);
}

bool DeletionGuard::wholeFolderMayGo(const Components& parts) const {
  // Fewer than 2 components means a bare drive such as {"c:"}.
  if (parts.size() < 2 || keepsOrHolds(parts)) return false;
  const auto inside = [&](const Components& tree) { return startsWith(parts, tree); };
  return std::none_of(systemTrees_.begin(), systemTrees_.end(), inside) &&
         std::none_of(userTrees_.begin(), userTrees_.end(), inside);
}

bool DeletionGuard::recordedItemMayGo(const Components& parts) const {
  // Unlike wholeFolderMayGo, this check lets a recorded item inside a user tree go, but not the
  // tree itself or anything above it.
  if (parts.size() < 2 || keepsOrHolds(parts)) return false;
  return std::none_of(systemTrees_.begin(), systemTrees_.end(),
                      [&](const Components& tree) { return startsWith(parts, tree); });
}

bool DeletionGuard::allows(const std::string& path) const {
  const auto parts = components(path);
  return parts && wholeFolderMayGo(*parts);
}

bool DeletionGuard::allowsBelow(const std::string& path, const std::string& root) const {
  const auto parts = components(path);
  return parts && below(*parts, root) && wholeFolderMayGo(*parts);
}

bool DeletionGuard::allowsRecorded(const std::string& path) const {
  const auto parts = components(path);
  return parts && recordedItemMayGo(*parts);
}

bool DeletionGuard::allowsRecordedBelow(const std::string& path, const std::string& folder) const {
  const auto parts = components(path);
  return parts && below(*parts, folder) && recordedItemMayGo(*parts);
}

// Also true when path and folder are the same; neither path is checked against the protected
// lists.
bool DeletionGuard::within(const std::string& path, const std::string& folder) const {
  const auto parts = components(path);
  const auto folderParts = components(folder);
  return parts && folderParts && startsWith(*parts, *folderParts);
}

}  // namespace uninstaller
