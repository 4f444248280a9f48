#include "uninstaller/deletion_guard.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace uninstaller {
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
bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
  });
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
  std::vector<std::string> components;
  std::string_view rest;
  const bool drive =
      text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' && text[2] == '\\';
  if (drive) {
    components.push_back(lowered(std::string_view(text).substr(0, 2)));
    rest = std::string_view(text).substr(3);
  } else if (text.rfind("\\\\", 0) == 0) {
    // \\server\share: "\\?\" and "\\.\" device paths fail the name test of their server.
    const auto parts = backslashSeparated(std::string_view(text).substr(2));
    if (parts.size() < 2 || !isPlainName(parts[0]) || !isPlainName(parts[1])) return std::nullopt;
    components.push_back("\\\\" + lowered(parts[0]) + "\\" + lowered(parts[1]));
    const std::size_t skipped = 2 + parts[0].size() + 1 + parts[1].size();
    rest = std::string_view(text).substr(std::min(text.size(), skipped + 1));
  } else {
    return std::nullopt;
  }
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return components;
  for (std::string_view name : backslashSeparated(rest)) {
    if (!isPlainName(name)) return std::nullopt;
    components.push_back(lowered(name));
  }
  return components;
}

DeletionGuard::DeletionGuard(const std::vector<std::string>& protectedFolders, Resolve resolve)
    : resolve_(std::move(resolve)) {
  for (const std::string& folder : protectedFolders) {
    if (auto parts = components(folder)) protected_.push_back(std::move(*parts));
  }
}

std::optional<std::vector<std::string>> DeletionGuard::components(const std::string& path) const {
  return plainPathComponents(resolve_ ? resolve_(path) : path);
}

bool DeletionGuard::allows(const std::string& path) const {
  const auto parts = components(path);
  if (!parts || parts->size() < 2) return false;
  return std::none_of(protected_.begin(), protected_.end(),
                      [&](const std::vector<std::string>& folder) { return startsWith(folder, *parts); });
}

bool DeletionGuard::allowsBelow(const std::string& path, const std::string& root) const {
  const auto parts = components(path);
  const auto rootParts = components(root);
  if (!parts || !rootParts || parts->size() <= rootParts->size() || !startsWith(*parts, *rootParts)) return false;
  return allows(path);
}

}  // namespace uninstaller
