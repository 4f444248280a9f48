/*
 * Builds and parses the image-source page's texts: icon entry lines, their sort key and insertion
 * point, the size-and-format line and the file dialog filter. IconEntryText and ParseIconEntry
 * share one fixed layout: the width at offset 0, the height at offset 4 and the depth after the
 * brace.
 */
#include "imaging/control/source_image_text.h"

#include <cstdio>
#include <cstdlib>

namespace imaging {
namespace {

std::string threeDigits(std::int32_t value) {
  char text[16];
  // Pads to at least three digits (16 gives "016"), so ParseIconEntry finds the height at a fixed
  // offset; wider values are not cut.
  std::snprintf(text, sizeof text, "%03d", static_cast<int>(value));
  return text;
}

// The leading number of a text, as a classic Val reads it (0 when none).
std::int32_t valueOf(const std::string& text) {
  // strtol skips leading whitespace and stops at the first non-digit, so "32 " gives 32 and text
  // without digits gives 0.
  return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

std::string IconEntryText(const IconSizeRow& row) {
  std::string colors;
  // Compared as unsigned so that three marker values get named formats; any other value is printed
  // as a colour count.
  switch (static_cast<std::uint32_t>(row[3])) {
    case 0xFF000000u:
      colors = "True Color}";
      break;
    case 0xFFFFFFFFu:
      colors = "True Color Alpha}";
      break;
    case 0xFFFF00u:
      colors = "High Color}";
      break;
    default:
      colors = std::to_string(row[3]) + " colors}";
  }
  return threeDigits(row[0]) + "x" + threeDigits(row[1]) + " {" + std::to_string(row[2]) + " bit, " + colors;
}

// For a 48 x 48 entry at 32 bit, the key is 48 * 48 + 32 = 2336.
std::int32_t IconEntryKey(const IconSizeRow& row) { return row[0] * row[1] + row[2]; }

std::size_t IconEntryInsertIndex(const std::vector<std::int32_t>& keys, std::int32_t key) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The comparison is strictly greater, so an entry with an equal key goes after those already
    // listed; an empty list gives 0.
    if (keys[i] > key) return i;
  }
  return keys.size();
}

IconChoice ParseIconEntry(const std::string& entry) {
  IconChoice choice;
  choice.width = valueOf(entry.substr(0, 3));
  if (entry.size() > 4) choice.height = valueOf(entry.substr(4, 3));
  const auto brace = entry.find('{');
  // From "048x048 {32 bit, True Color Alpha}", this yields width 48, height 48 and depth 32.
  if (brace != std::string::npos) choice.depth = valueOf(entry.substr(brace + 1, 3));
  return choice;
}

std::string SourceInfoLine(std::int32_t width, std::int32_t height, ImageKind kind, bool alpha) {
  std::string format;
  switch (kind) {
    case ikBitmap:
      format = "Bitmap or JPG file";
      break;
    case ikMetafile:
    case ikEnhMetafile:
      format = "Windows Meta File";
      break;
    case ikStraightAlphaBitmap:
    case ikPremultipliedBitmap:
      format = "Alpha Bitmap";
      break;
    case ikGif:
      format = alpha ? "Transparent GIF" : "GIF file";
      break;
    case ikPng:
      format = "PNG file";
      break;
    default:
      break;
  }
  return std::to_string(width) + " x " + std::to_string(height) + " - " + format;
}

std::string ImageOpenFilter(bool gdiPlusEnabled) {
  using namespace std::string_literals;
  // The s suffix makes std::string literals, so the embedded NULs stay in the text instead of
  // ending it.
  std::string filter = "Image Files\0*gif;*.bmp;*.jpg;*.jpeg;*.ico;*.cur;*.wmf;*.emf;*.png"s;
  if (gdiPlusEnabled) filter += ";*.tiff";
  filter +=
      "\0Bitmaps\0*.bmp\0GIFs\0*.gif\0Icons and Cursors\0*.ico;*.cur\0JPGs\0*.jpg;*.jpeg\0"s
      "Meta Files\0*.wmf;*.emf\0PNGs\0*.png\0"s;
  if (gdiPlusEnabled) filter += "Tiff\0*.tiff\0"s;
  filter += "All Files\0*.*\0\0"s;
  return filter;
}

}  // namespace imaging
