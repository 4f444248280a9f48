#include "forms/text_fit.h"

#include <cstddef>

namespace forms {
namespace {

std::string_view trimmedEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The longest start of `text` (in bytes, at most its size) for which `fits` holds; fitting
// shrinks as the start grows, so a halving search finds it.
std::size_t longestFittingStart(std::string_view text, const std::function<bool(std::size_t)>& fits) {
  std::size_t low = 0, high = text.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

std::string closed(std::string_view start, std::string_view ellipsis, std::string_view tail = {}) {
  std::string shown(trimmedEnd(start));
  shown += ellipsis;
  shown += tail;
  return shown;
}

}  // namespace

FittedText fitLine(const std::string& text, int width, const TextWidth& widthOf, std::string_view ellipsis) {
  if (widthOf(text) <= width) return {text, false};
  const std::string_view whole(text);
  // not a path join: `whole.find('\\')` where a shown caption is cut
  const std::size_t firstFolder = whole.find('\\');
  // not a path join: `whole.rfind('\\')` where a shown caption is cut
  const std::size_t lastFolder = whole.rfind('\\');
  // A path gives up letters between its start and its last folder; the words before it stay.
  // A backslash followed by a space ends no folder name: "disk C:\\ after install".
  if (firstFolder != std::string_view::npos && lastFolder + 1 < whole.size() && whole[lastFolder + 1] != ' ') {
    const std::size_t space = whole.substr(0, firstFolder).rfind(' ');
    const std::size_t pathStart = space == std::string_view::npos ? 0 : space + 1;
    const std::string_view tail = whole.substr(lastFolder);
    const std::string_view head = whole.substr(0, lastFolder);
    const auto fits = [&](std::size_t n) { return widthOf(closed(head.substr(0, n), ellipsis, tail)) <= width; };
    if (lastFolder > pathStart && fits(pathStart)) {
      const std::size_t kept =
          pathStart + longestFittingStart(head.substr(pathStart), [&](std::size_t n) { return fits(pathStart + n); });
      return {closed(head.substr(0, kept), ellipsis, tail), true};
    }
  }
  const std::size_t kept =
      longestFittingStart(whole, [&](std::size_t n) { return widthOf(closed(whole.substr(0, n), ellipsis)) <= width; });
  return {closed(whole.substr(0, kept), ellipsis), true};
}

FittedText fitLines(const std::string& text, int width, const TextWidth& widthOf, std::string_view ellipsis) {
  FittedText fitted;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const bool returned = !line.empty() && line.back() == '\r';
    if (returned) line.pop_back();
    const FittedText one = fitLine(line, width, widthOf, ellipsis);
    fitted.shown += one.shown;
    fitted.cut = fitted.cut || one.cut;
    if (end == std::string::npos) break;
    fitted.shown += returned ? "\r\n" : "\n";
    start = end + 1;
  }
  return fitted;
}

FittedText fitBroken(const std::string& text, const TextFits& fits, std::string_view ellipsis) {
  if (fits(text)) return {text, false};
  const std::string_view whole(text);
  const std::size_t kept =
      longestFittingStart(whole, [&](std::size_t n) { return fits(closed(whole.substr(0, n), ellipsis)); });
  return {closed(whole.substr(0, kept), ellipsis), true};
}

}  // namespace forms
