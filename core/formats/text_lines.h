// Line layer shared by every project file: splitting file bytes into lines and
// writing lines back, each ended by CR LF, in the system's ANSI code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::string_view kLineEnd = "\r\n";

// The single first line "<>" that some lists take as an empty list.
inline constexpr std::string_view emptyMarker = "<>";

struct [[nodiscard]] LinesRead {
  std::vector<std::string> lines;
  std::size_t cut = 0;  // lines present in the file beyond the limit, not kept
};

// Reads lines to the end of the bytes, keeping at most maxLines. A line ends at
// CR LF, CR or LF; bytes after the last line end form one more line.
LinesRead readLines(std::string_view bytes, std::size_t maxLines);

// Each line followed by CR LF, the last one included.
std::string writeLines(const std::vector<std::string>& lines);

// The value with every CR and LF removed, so that it occupies exactly one line
// and the lines after it keep their positions.
std::string singleLine(std::string_view value);

// True when the first line is the empty-list marker.
bool startsWithEmptyMarker(const std::vector<std::string>& lines);

}  // namespace core
