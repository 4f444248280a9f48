/*
 * Pure calculations for the backgrounds manager, with no window or file access: filtering a folder
 * listing down to picture entries, the texts and neighbouring indexes for the current entry,
 * window and preview positions in twips, and PNG detection. The manager passes each of its window
 * tops through topInsideWorkArea.
 */
#include "frontend/windows/themes_rules.h"

#include <algorithm>
#include <array>

namespace frontend {
namespace {

constexpr double kPreviewGap = 2500;      // between the preview's top and this window's
constexpr double kBelowScreenEdge = 100;  // how far the unplaced window's edge lies below the screen

// The test is case-sensitive and ignores dots: "photo.JPG" is left out, while "xjpg" is kept.
bool endsInPictureType(std::string_view name) {
  if (name.size() < 3) return false;
  const std::string_view last = name.substr(name.size() - 3);
  return last == "jpg" || last == "png";
}

}  // namespace

std::vector<std::string> backgroundEntries(const std::vector<std::string>& listed) {
  std::vector<std::string> entries;
  for (const auto& name : listed) {
    if (name != "." && name != ".." && endsInPictureType(name)) entries.push_back(name);
  }
  return entries;
}

std::string positionText(int index, int count) { return std::to_string(index + 1) + "/" + std::to_string(count); }

std::string backgroundName(std::string_view entry) {
  // Four characters are cut whatever they are: "sea.jpg" gives "sea", but an accepted "seajpg"
  // gives "se".
  return entry.size() > 4 ? std::string(entry.substr(0, entry.size() - 4)) : std::string();
}

Neighbours neighboursOf(int index, int count) {
  Neighbours around;
  if (index > 0) around.previous = index - 1;
  if (index + 1 < count) around.next = index + 1;
  return around;
}

double topInsideWorkArea(double wantedTop, double windowHeight, WorkArea area) {
  // The lower limit is applied last, so a window taller than the work area keeps its top at
  // area.top. Example: area 0 to 10000, height 4200, wanted 9000 gives min(9000, 5800) = 5800.
  return std::max(area.top, std::min(wantedTop, area.bottom - windowHeight));
}

double topWithPreviewOff(double screenHeight, double windowHeight) {
  return screenHeight - windowHeight + kBelowScreenEdge;
}

double topCentred(double screenHeight, double windowHeight) { return (screenHeight - windowHeight) / 2; }

double previewTop(double screenHeight, double windowHeight) { return screenHeight - windowHeight - kPreviewGap; }

double previewLeft(double screenWidth, double windowWidth) { return (screenWidth - windowWidth) / 2; }

bool isPngData(std::span<const std::uint8_t> bytes) {
  constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size test comes first, so short data never reaches std::equal.
  return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

}  // namespace frontend
