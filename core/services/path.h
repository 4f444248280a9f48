// A path is one value: made once from text in the one written form Windows opens, and compared,
// joined, keyed and tested for inside-of only through it. Portable, so every program agrees.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// Why a text is no path; the caller turns it into its own message.
enum class PathRefusal {
  kEmpty,
  kRelative,            // no drive or share: "apps\x", "\apps", "\??\C:\x"
  kDriveRelative,       // "C:apps", read against the drive's current folder
  kIncompleteShare,     // "\\server" without a share, or an empty server or share name
  kDeviceNamespace,     // "\\.\PhysicalDrive0", "\\?\Volume{…}\": no folder of a disk
  kForbiddenCharacter,  // a character no name may hold, a stream separator among them
  kDotsAndBlanksName,   // a name Windows trims to nothing ("...", " ")
  kDeviceName,          // a name Windows opens as a device ("CON", "com1.txt")
};

struct MadePath;

// True for one file or folder name that a join keeps in its folder, whatever the machine: no
// control character, separator or one of <>:"|?*, no trailing dot or blank Windows would drop,
// not dots only, no device name. Checked on the names written in the code when they are compiled.
constexpr bool isFixedName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.back() == '.' || name.back() == ' ') return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      return false;
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const auto stemIs = [&](std::string_view device) {
    if (stem.size() != device.size()) return false;
    for (std::size_t i = 0; i < stem.size(); ++i)
      if (upper(stem[i]) != device[i]) return false;
    return true;
  };
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (stemIs(device)) return false;
  const auto isPortDigit = [](char c) { return (c >= '0' && c <= '9') || c == '\xB9' || c == '\xB2' || c == '\xB3'; };
  if (stem.size() == 4 && isPortDigit(stem[3])) {
    const std::string_view port = stem.substr(0, 3);
    for (std::string_view device : {"COM", "LPT"})
      if (upper(port[0]) == device[0] && upper(port[1]) == device[1] && upper(port[2]) == device[2]) return false;
  }
  return true;
}

// A file or folder name written in the code ("zuvo.exe", "msi"): one that is no fixed name stops
// the build, so joining it below a folder cannot fail and cannot leave the folder.
class FixedName {
 public:
  template <std::size_t N>
  consteval FixedName(const char (&text)[N]) : text_(text, N - 1) {
    if (!isFixedName(text_)) throw "not one plain file or folder name";
  }
  consteval explicit FixedName(std::string_view text) : text_(text) {
    if (!isFixedName(text_)) throw "not one plain file or folder name";
  }
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

class Path {
 public:
  // "/" read as "\", no doubled separator, none trailing but a root's ("C:\", "\\server\share\"),
  // "." and ".." resolved and never above the root, trailing dots and blanks dropped from each
  // name as Windows drops them, "\\?\C:\…" and "\\?\UNC\server\share\…" read as the path they
  // name ("\\.\" alike). Relative text and device names are refused.
  static MadePath make(std::string_view text);
  static std::optional<Path> from(std::string_view text);
  // The root of the drive with this letter ("C:\"); nothing for a character that is no letter.
  static std::optional<Path> driveRoot(char letter);

  // The one written form.
  const std::string& text() const { return text_; }
  // The text every spelling of this path shares: a key for maps and sets.
  std::string key() const;

  bool isRoot() const { return text_.size() == rootLength_; }
  bool isShare() const { return text_.starts_with("\\\\"); }
  // The drive root ("C:\") or share root ("\\server\share\") the path lies on.
  Path root() const;
  // The share's own name on a share ("C$" of "\\host\C$\apps"); empty on a drive.
  std::string_view shareName() const;
  // The names below the root, in order.
  std::vector<std::string_view> names() const;
  // The last name; empty for a root.
  std::string_view name() const;
  // The folder holding this one; nothing for a root.
  std::optional<Path> parent() const;

  // True when this path is folder or lies inside it.
  bool isWithin(const Path& folder) const;
  // True when this path lies inside folder, at least one name deep.
  bool isBelow(const Path& folder) const { return isWithin(folder) && text_.size() > folder.text_.size(); }
  // The names below folder as one relative entry ("Documents\Work"), which join takes back below
  // any folder; nothing when this path does not lie below folder.
  std::optional<std::string> entryBelow(const Path& folder) const;

  // A name or relative entry ("Data\x.cfg", "sub\", "a\..\b") below this folder, each name as
  // Windows makes it; nothing when the entry is absolute, climbs out of this folder, or holds a
  // name no file may have. An empty entry names this folder.
  std::optional<Path> join(std::string_view entry) const;
  // A name written in the code, below this folder: it always stays inside.
  Path operator/(FixedName name) const;

  // Ordinal, letter case aside as Windows compares file names: one rule for every compare.
  friend bool operator==(const Path& a, const Path& b) { return compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Path& a, const Path& b) { return compare(a, b) <=> 0; }

 private:
  Path(std::string text, std::size_t rootLength) : text_(std::move(text)), rootLength_(rootLength) {}
  static int compare(const Path& a, const Path& b);

  std::string text_;
  std::size_t rootLength_;  // the root's characters, its closing separator included
};

// A path, or the reason the text is none.
struct MadePath {
  std::optional<Path> path;
  PathRefusal refusal = PathRefusal::kEmpty;  // read only when there is no path
};

// The byte a path character compares as: ASCII and Western ANSI letters in upper case.
char pathFolded(char c);

// True when two names (or texts of paths already in the one form) are the same to the file
// system: the path value's own compare.
bool samePathName(std::string_view a, std::string_view b);

}  // namespace core
