// The one rule for file and folder names that the front end, the installer and the uninstaller
// share, so a name one accepts the others accept too; and the paths made of such names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The longest name the file system takes for one file or folder, in characters; a name is
// judged by its bytes in the ANSI code page, never fewer than its characters.
inline constexpr std::size_t kMaxNameLength = 255;

// A character no file name may hold: a control character, a separator, or one of <>:"|?*.
bool isForbiddenInName(char c);

// A name Windows opens as a device, whatever follows it: CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM and LPT with a digit or a superscript one, two or three, in any case, with or without
// an extension or blanks before it ("com1.txt", "NUL ", "LPT\xB3.log").
bool isDeviceName(std::string_view name);

// One file or folder name: not empty, no more than kMaxNameLength characters, no forbidden
// character, no device name, not dots and blanks only. Trailing dots and blanks are allowed:
// Windows drops them (folderNameOf).
bool isPlainName(std::string_view name);

// An application's name: a plain name with no blank at its start or end. The shortcuts made of
// it drop such blanks, so "Foo " would take the shortcuts of an installed "Foo".
bool isApplicationName(std::string_view name);

// The name Windows gives a file or folder made under `name`: its trailing dots and blanks
// dropped ("Acme, Inc." makes "Acme, Inc").
std::string folderNameOf(std::string_view name);

// What the disk's file port names a file it places whole until it takes its own name ("vlm1A2B.tmp",
// made by GetTempFileName in the target's folder): a run killed meanwhile leaves it there.
inline constexpr const char kPlacingPrefix[] = "vlm";
// A name of that form, letter case aside: the prefix, one to four hexadecimal digits and ".tmp".
bool isPlacingName(std::string_view name);

// Whether the text ends in `ending`, ASCII letter case aside (".LNK", "Setup.EXE").
bool endsWithIgnoringCase(std::string_view text, std::string_view ending);

// Whether two names are the same, ASCII letter case aside (switch, pack and registry names).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The names of a path between its separators, "\\" and "/" alike, empty ones included.
std::vector<std::string_view> pathNames(std::string_view path);

// True when `entry` stays inside the folder it is joined to: relative, without a drive or UNC
// prefix, never above that folder as "." and ".." resolve, and without a name of dots and
// blanks that Windows could trim into "..".
bool staysInsideBase(std::string_view entry);

// A list entry joined to its folder: it stays inside (staysInsideBase) and each of its names is
// a plain name; empty names and "." and ".." steps are no names.
bool isEntryInside(std::string_view entry);

// A folder below its folder: an entry inside it, at least one name deep. A trailing separator
// is allowed, as a folder is often written ("Road Data\\").
bool isFolderInside(std::string_view path);

// A file below its folder: an entry inside it, at least one name deep, that names no folder.
bool isFileInside(std::string_view path);

}  // namespace core
