// The background themes manager's decisions: which entries of the backgrounds
// folder are offered, the texts it shows for the current one, where its window
// goes on the screen, and which pictures must be made JPEG on the way in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// An entry whose last three characters are exactly "jpg" or "png" (lower case,
// no dot needed), in the order listed; "." and ".." never.
std::vector<std::string> backgroundEntries(const std::vector<std::string>& listed);

// "3/12": the entry number (index + 1) and the count run together.
std::string positionText(int index, int count);

// The entry's name without its last four characters (the extension and its
// dot); an entry of four characters or fewer leaves nothing to show.
std::string backgroundName(std::string_view entry);

// The entries beside the current one; none before the first or after the last.
struct Neighbours {
  std::optional<int> previous;
  std::optional<int> next;
};
Neighbours neighboursOf(int index, int count);

// Lengths in twips. Where the window goes is first decided as if the whole
// screen were free, then kept inside the work area (above the task bar), since
// a window whose lower edge lies below the screen hides its own buttons.
struct WorkArea {
  double top;
  double bottom;
};
double topInsideWorkArea(double wantedTop, double windowHeight, WorkArea area);

// Tops and left the window and the preview take, before the work area.
double topWithPreviewOff(double screenHeight, double windowHeight);
double topCentred(double screenHeight, double windowHeight);
double previewTop(double screenHeight, double windowHeight);
// The preview is centred by this window's width, not its own.
double previewLeft(double screenWidth, double windowWidth);

// PNG data is recognised by its signature, whatever the file is called.
bool isPngData(std::span<const std::uint8_t> bytes);

}  // namespace frontend
