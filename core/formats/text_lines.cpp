/*
 * Implements the line layer: readLines scans for CR or LF and keeps up to a limit, writeLines puts
 * kLineEnd after every line, singleLine drops line breaks, and startsWithEmptyMarker compares the
 * first line with emptyMarker.
 */
#include "core/formats/text_lines.h"

namespace core {

LinesRead readLines(std::string_view bytes, std::size_t maxLines) {
  LinesRead read;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    std::size_t next;
    if (end == std::string_view::npos) {
      end = bytes.size();
      next = end;
    } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
      next = end + 2;
    } else {
      next = end + 1;
    }
    // Lines past maxLines are still scanned so that cut counts them.
    if (read.lines.size() < maxLines)
      read.lines.emplace_back(bytes.substr(at, end - at));
    else
      ++read.cut;
    at = next;
  }
  return read;
}

std::string writeLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += kLineEnd;
  }
  return bytes;
}

std::string singleLine(std::string_view value) {
  std::string line;
  line.reserve(value.size());
  for (char c : value)
    if (c != '\r' && c != '\n') line += c;
  return line;
}

bool startsWithEmptyMarker(const std::vector<std::string>& lines) {
  return !lines.empty() && lines.front() == emptyMarker;
}

}  // namespace core
