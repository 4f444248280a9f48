// Decides whether an archive entry's name is a plain relative path that stays
// inside the unpack folder, and gives it with backslashes as separators.
#pragma once

#include <optional>
#include <string>

namespace sfx {

// Empty for names that are absolute, carry a drive, a ".." or an empty part,
// characters or device names Windows would reinterpret, or trailing dots and
// spaces that Windows would strip: any of these could land elsewhere.
std::optional<std::u16string> safeRelativePath(const std::u16string& name);

// The name as Windows compares names, letters of either case made alike
// (Latin, Greek, Cyrillic and the full-width Latin letters).
std::u16string caseFolded(const std::u16string& name);

// UTF-8 form of a UTF-16 name, for messages and for non-Windows file systems.
std::string toUtf8(const std::u16string& text);

}  // namespace sfx
