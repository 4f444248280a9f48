/*
 * Pure string helpers for the folder walks: separators in path text are trimmed and folded,
 * pattern lists are split at semicolons, and dot-only names are recognised.
 */
#include "core/services/path_text.h"

namespace core {

std::string NormalizePath(const std::string& path) {
  std::string result = path;
  if (result.size() >= 3) {
    // The folder walks' own text rule, which keeps text that is no path.
    while (!result.empty() && result.back() == '\\') result.pop_back();
    for (char& c : result) {
      if (c == '/') c = '\\';
    }
  }
  // Trimming can leave fewer than three characters, so "C:\" becomes "C:" and returns here.
  if (result.size() < 3) return result;
  std::string folded = result.substr(0, 2);
  for (std::size_t i = 2; i < result.size(); ++i) {
    folded += result[i];
    if (result[i] == '\\' && i + 1 < result.size() && result[i + 1] == '\\') ++i;
  }
  return folded;
}

std::vector<std::string> splitPatterns(const std::string& patterns) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = patterns.find(';', start);
    // When end is npos, substr clamps, so the last piece is kept even when empty: "a;" gives "a"
    // and "".
    pieces.push_back(patterns.substr(start, end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

bool isDotsOnlyName(const std::string& name) {
  return !name.empty() && name.find_first_not_of('.') == std::string::npos;
}

}  // namespace core
