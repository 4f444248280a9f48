/*
 * Builds the batch that removes folders and then deletes itself, and checks whether a given text
 * is exactly such a batch. cleanerBatch writes the pause line, the whole-folder removals, the
 * if-empty removals and the self-deleting line, in that order. isCleanerBatch splits a text on
 * CRLF and accepts it only when its lines follow that form.
 */
#include "core/formats/cleaner_batch.h"

#include <algorithm>

namespace core {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kPause = "ping localhost -n 2 > nul";
constexpr std::string_view kRemoveWhole = "rd /s /q ";
constexpr std::string_view kRemoveIfEmpty = "rd ";
constexpr std::string_view kDelete = "del ";
// Far more than the few folders a removal hands over.
constexpr std::size_t kMostBytes = 64 * 1024;

// The quoted path after the command, nothing else on the line.
std::optional<std::string_view> quotedAfter(std::string_view line, std::string_view command) {
  if (!line.starts_with(command)) return std::nullopt;
  const std::string_view quoted = line.substr(command.size());
  // Three characters is the least a quoted path can have: two quotes around at least one
  // character.
  if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  const std::string_view inside = quoted.substr(1, quoted.size() - 2);
  if (inside.find('"') != std::string_view::npos) return std::nullopt;
  return inside;
}

}  // namespace

std::string batchQuoted(const Path& path) {
  std::string quoted = "\"";
  for (char c : path.text()) {
    quoted += c;
    // Each '%' is doubled so that cmd reads it as a letter and not as a variable, so 50% is
    // written as 50%%.
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

std::string cleanerBatch(const BatchRemovals& removals, const Path& batchFile) {
  std::string batch = std::string(kPause) + std::string(kLineEnd);
  for (const Path& folder : removals.whole)
    batch += std::string(kRemoveWhole) + batchQuoted(folder) + std::string(kLineEnd);
  for (const Path& folder : removals.ifEmpty)
    batch += std::string(kRemoveIfEmpty) + batchQuoted(folder) + std::string(kLineEnd);
  // The self-deleting line comes last, so the batch removes every folder before it deletes itself.
  return batch + std::string(kDelete) + batchQuoted(batchFile) + std::string(kLineEnd);
}

bool isCleanerBatch(std::string_view text, std::string_view batchName) {
  // Requiring a final CRLF means every find in the loop below succeeds, so no line is cut at npos.
  if (text.size() > kMostBytes || !text.ends_with(kLineEnd)) return false;
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find(kLineEnd, start);
    lines.push_back(text.substr(start, end - start));
    start = end + kLineEnd.size();
  }
  // The shortest accepted batch has two lines, the pause and the del line, with no removals
  // between them.
  if (lines.size() < 2 || lines.front() != kPause) return false;
  const std::optional<std::string_view> deleted = quotedAfter(lines.back(), kDelete);
  const std::optional<Path> deletedPath = deleted ? Path::from(*deleted) : std::nullopt;
  if (!deletedPath || !samePathName(deletedPath->name(), batchName)) return false;
  // Each middle line must be a whole-folder or an if-empty removal of one quoted path. Any other
  // command refuses the text.
  return std::all_of(lines.begin() + 1, lines.end() - 1, [](std::string_view line) {
    return quotedAfter(line, kRemoveWhole) || quotedAfter(line, kRemoveIfEmpty);
  });
}

}  // namespace core
