/*
 * Turns path text into one written form and answers questions about it with plain string work.
 * make swaps slashes for backslashes, strips a "\\?\" or "\\.\" prefix, and takes a drive or share
 * root. It then passes the rest to walkNames, which resolves "." and ".." and refuses forbidden,
 * emptied or device names. Later methods use only the stored text and the root length. compare,
 * key and startsFolded all fold through pathFolded, so equality, ordering and keys agree.
 */
#include "core/services/path.h"

#include <algorithm>

#include "core/services/file_names.h"

namespace core {
namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The size test comes first, so std::equal never reads past the end of text.
bool startsFolded(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return pathFolded(a) == pathFolded(b); });
}

// The names of `rest` walked onto `names` as Windows resolves them; ".." never climbs below
// `floor` names. Nothing when they all hold, else the first refusal.
std::optional<PathRefusal> walkNames(std::string_view rest, std::vector<std::string>& names, std::size_t floor,
                                     bool* climbedOut = nullptr) {
  // Empty names and "." add nothing. A ".." at the floor is dropped, and it is reported through
  // climbedOut only when the caller passes one.
  for (std::string_view name : pathNames(rest)) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (names.size() > floor) {
        names.pop_back();
      } else if (climbedOut != nullptr) {
        *climbedOut = true;
      }
      continue;
    }
    if (std::any_of(name.begin(), name.end(), isForbiddenInName)) return PathRefusal::kForbiddenCharacter;
    // The device test looks at the made form, and a name whose made form is empty is refused.
    std::string made = folderNameOf(name);
    if (made.empty()) return PathRefusal::kDotsAndBlanksName;
    if (isDeviceName(made)) return PathRefusal::kDeviceName;
    names.push_back(std::move(made));
  }
  return std::nullopt;
}

// "\\server\share\" of a share path's text after its leading "\\"; the rest follows it.
std::optional<PathRefusal> shareRoot(std::string_view afterSlashes, std::string& root, std::string_view& rest) {
  // For "srv\sh\x", serverEnd is 3 and shareEnd is 6. Without a second separator, shareEnd is
  // npos, substr clamps, and the share runs to the end.
  const std::size_t serverEnd = afterSlashes.find('\\');
  if (serverEnd == std::string_view::npos) return PathRefusal::kIncompleteShare;
  const std::size_t shareEnd = afterSlashes.find('\\', serverEnd + 1);
  const std::string_view server = afterSlashes.substr(0, serverEnd);
  const std::string_view share = afterSlashes.substr(serverEnd + 1, shareEnd - serverEnd - 1);
  for (std::string_view name : {server, share}) {
    // A server or share made of dots only counts as missing, like an empty one.
    if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return PathRefusal::kIncompleteShare;
    if (std::any_of(name.begin(), name.end(), isForbiddenInName)) return PathRefusal::kForbiddenCharacter;
  }
  // "srv\sh\x" gives root "\\srv\sh\" with rest "x", and "srv\sh" gives the same root with an
  // empty rest.
  root = "\\\\" + std::string(server) + "\\" + std::string(share) + "\\";
  rest = shareEnd == std::string_view::npos ? std::string_view() : afterSlashes.substr(shareEnd + 1);
  return std::nullopt;
}

}  // namespace

char pathFolded(char c) {
  const auto u = static_cast<unsigned char>(c);
  // In both ranges handled here, subtracting 32 gives the upper-case byte.
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // The Western ANSI code page's lower-case letters: à…þ (but ÷), š, œ, ž, ÿ.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

// Sizes must match first, because startsFolded alone would also accept b as a prefix of a.
bool samePathName(std::string_view a, std::string_view b) { return a.size() == b.size() && startsFolded(a, b); }

MadePath Path::make(std::string_view text) {
  if (text.empty()) return {.path = std::nullopt, .refusal = PathRefusal::kEmpty};
  std::string slashed(text);
  std::replace(slashed.begin(), slashed.end(), '/', '\\');
  std::string_view s = slashed;

  // "\\?\" and "\\.\" name a path in the system's own namespace: a drive or a share in it is
  // the same folder as the plain path.
  bool share = false;
  // After the prefix, only "UNC\" (matched in any case) or a drive root is taken, so "\\?\C:\x"
  // goes on as "C:\x".
  if (s.starts_with("\\\\?\\") || s.starts_with("\\\\.\\")) {
    s.remove_prefix(4);
    if (startsFolded(s, "UNC\\")) {
      s.remove_prefix(4);
      share = true;
    } else if (!(s.size() >= 3 && isAsciiLetter(s[0]) && s[1] == ':' && s[2] == '\\')) {
      return {.path = std::nullopt, .refusal = PathRefusal::kDeviceNamespace};
    }
  } else if (s.starts_with("\\\\")) {
    s.remove_prefix(2);
    share = true;
  }

  std::string root;
  std::string_view rest;
  if (share) {
    if (const auto refused = shareRoot(s, root, rest)) return {.path = std::nullopt, .refusal = *refused};
  } else if (s.size() >= 2 && isAsciiLetter(s[0]) && s[1] == ':') {
    // "C:" and "C:x" stop here. "c:\x" gives root "c:\" and rest "x", with the letter kept as
    // written.
    if (s.size() == 2 || s[2] != '\\') return {.path = std::nullopt, .refusal = PathRefusal::kDriveRelative};
    root = std::string(s.substr(0, 2)) + "\\";
    rest = s.substr(3);
  } else {
    return {.path = std::nullopt, .refusal = PathRefusal::kRelative};
  }

  std::vector<std::string> names;
  // Floor 0 and no climbedOut mean a ".." at the root is dropped silently, so "C:\.." gives "C:\".
  if (const auto refused = walkNames(rest, names, 0)) return {.path = std::nullopt, .refusal = *refused};
  std::string written = root;
  // The root already ends in "\", so separators go only between names: root "C:\" with names a and
  // b gives "C:\a\b".
  for (std::size_t i = 0; i < names.size(); ++i) written += (i ? "\\" : "") + names[i];
  return {.path = Path(std::move(written), root.size())};
}

std::optional<Path> Path::from(std::string_view text) { return make(text).path; }

// A character that is no ASCII letter fails make's drive test and is refused as relative, so from
// gives nothing.
std::optional<Path> Path::driveRoot(char letter) { return from(std::string{letter, ':', '\\'}); }

std::string Path::key() const {
  std::string key = text_;
  // The same folding as compare, so two paths share a key exactly when they are equal.
  std::transform(key.begin(), key.end(), key.begin(), pathFolded);
  return key;
}

Path Path::root() const { return Path(text_.substr(0, rootLength_), rootLength_); }

std::string_view Path::shareName() const {
  if (!isShare()) return {};
  // For "\\host\C$\apps", the view is "\\host\C$", the separator after the server sits at 6, and
  // the result is "C$".
  const std::string_view root = std::string_view(text_).substr(0, rootLength_ - 1);
  return root.substr(root.find('\\', 2) + 1);
}

std::vector<std::string_view> Path::names() const {
  if (isRoot()) return {};
  return pathNames(std::string_view(text_).substr(rootLength_));
}

std::string_view Path::name() const {
  if (isRoot()) return {};
  return std::string_view(text_).substr(text_.find_last_of('\\') + 1);
}

std::optional<Path> Path::parent() const {
  if (isRoot()) return std::nullopt;
  const std::size_t slash = text_.find_last_of('\\');
  // The max keeps the root's separator: "C:\a" gives max(2, 3) = 3, so "C:\"; "C:\a\b" gives 4, so
  // "C:\a".
  return Path(text_.substr(0, std::max(slash, rootLength_)), rootLength_);
}

bool Path::isWithin(const Path& folder) const {
  if (!startsFolded(text_, folder.text_)) return false;
  // A root's text ends in "\", so its prefix is enough. Otherwise a separator must follow, so
  // "C:\ab" is not within "C:\a".
  return text_.size() == folder.text_.size() || folder.isRoot() || text_[folder.text_.size()] == '\\';
}

std::optional<std::string> Path::entryBelow(const Path& folder) const {
  if (!isBelow(folder)) return std::nullopt;
  // "C:\a\b" gives "b" below "C:\a" and "a\b" below "C:\", since a root has no separator left to
  // skip.
  return text_.substr(folder.isRoot() ? folder.text_.size() : folder.text_.size() + 1);
}

std::optional<Path> Path::join(std::string_view entry) const {
  std::string slashed(entry);
  std::replace(slashed.begin(), slashed.end(), '/', '\\');
  // A leading separator or a colon at index 1 marks an absolute entry.
  if (slashed.starts_with('\\') || (slashed.size() >= 2 && slashed[1] == ':')) return std::nullopt;
  std::vector<std::string> names;
  for (std::string_view name : this->names()) names.emplace_back(name);
  const std::size_t floor = names.size();
  bool climbedOut = false;
  // The walk starts on this folder's names, with the floor at their count. From "C:\x", "a\..\b"
  // ends as [x, b] and gives "C:\x\b", while ".." climbs out and gives nothing.
  if (walkNames(slashed, names, floor, &climbedOut) || climbedOut) return std::nullopt;
  std::string written = text_;
  for (std::size_t i = floor; i < names.size(); ++i) {
    // Only names past the floor are written. A root's text already ends in a separator, so it gets
    // no second one.
    if (written.back() != '\\') written += '\\';
    written += names[i];
  }
  return Path(std::move(written), rootLength_);
}

Path Path::operator/(FixedName name) const {
  std::string written = text_;
  // FixedName was checked at compile time, so no walk is needed. As in join, a root gets no extra
  // separator.
  if (written.back() != '\\') written += '\\';
  written += name.text();
  return Path(std::move(written), rootLength_);
}

int Path::compare(const Path& a, const Path& b) {
  // Ordered by the folded bytes, so the order agrees with equality and with key().
  const std::size_t common = std::min(a.text_.size(), b.text_.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(pathFolded(a.text_[i]));
    const auto y = static_cast<unsigned char>(pathFolded(b.text_[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When the folded bytes agree over the shorter length, the shorter text orders first: "C:\a"
  // comes before "C:\a\b".
  if (a.text_.size() == b.text_.size()) return 0;
  return a.text_.size() < b.text_.size() ? -1 : 1;
}

}  // namespace core
