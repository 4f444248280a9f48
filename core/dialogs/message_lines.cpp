#include "core/dialogs/message_lines.h"

#include <cstddef>

namespace core {
namespace {

bool breaksWords(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The longest start of `word` within the width, at least one letter, ended after a backslash
// where one lies inside it.
std::size_t pieceLength(std::string_view word, int maxWidth, const MessageTextWidth& widthOf) {
  std::size_t fits = 1;
  while (fits < word.size() && widthOf(word.substr(0, fits + 1)) <= maxWidth) ++fits;
  if (fits == word.size()) return fits;
  // not a path join: `rfind('\\')` where a shown message breaks its line
  const std::size_t slash = word.substr(0, fits).rfind('\\');
  return slash != std::string_view::npos && slash > 0 ? slash + 1 : fits;
}

}  // namespace

std::string breakLongWords(const std::string& text, int maxWidth, const MessageTextWidth& widthOf) {
  std::string broken;
  std::size_t i = 0;
  while (i < text.size()) {
    if (breaksWords(text[i])) {
      broken += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !breaksWords(text[end])) ++end;
    std::string_view word(text.data() + i, end - i);
    while (widthOf(word) > maxWidth) {
      const std::size_t length = pieceLength(word, maxWidth, widthOf);
      broken.append(word.substr(0, length));
      broken += '\n';
      word.remove_prefix(length);
    }
    broken.append(word);
    i = end;
  }
  return broken;
}

}  // namespace core
