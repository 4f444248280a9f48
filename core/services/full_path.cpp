/*
 * Windows makes the text full against the current folder, and the result must still read as a
 * path.
 */
#include "core/services/full_path.h"

#include <windows.h>

#include <string>

namespace core {

std::optional<Path> fullPathOf(std::string_view text) {
  const std::string written(text);
  char full[MAX_PATH * 4] = {};
  const DWORD length = GetFullPathNameA(written.c_str(), sizeof full, full, nullptr);
  // A length at or above the buffer size is the size Windows needs, so the text is too long.
  if (length == 0 || length >= sizeof full) return std::nullopt;
  return Path::from(std::string_view(full, length));
}

}  // namespace core
