/*
 * Checks the themes manager's rules without any window. The rules cover which directory entries
 * are backgrounds, the name shown for one, the position counter and neighbour indices, window
 * placement in twips, and PNG detection.
 */
#include "frontend/windows/themes_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {
namespace {

TEST(ThemesRules, OnlyEntriesEndingInLowerCaseJpgOrPngAreBackgroundsInTheirListedOrder) {
  const std::vector<std::string> listed = {".",      "..",   "b.png", "a.jpg", "c.JPG",
                                           "d.jpeg", "xjpg", "e.gif", "png",   "f.Png"};
  // Only the last three characters matter, in lower case, and no dot is needed. That keeps "xjpg"
  // and "png" but drops "c.JPG", "d.jpeg" and "f.Png", in listed order.
  EXPECT_EQ(backgroundEntries(listed), (std::vector<std::string>{"b.png", "a.jpg", "xjpg", "png"}));
  EXPECT_TRUE(backgroundEntries({".", "..", "notes.txt"}).empty());
}

TEST(ThemesRules, TheNameBoxDropsTheLastFourCharacters) {
  struct Case {
    const char* entry;
    const char* name;
  } cases[] = {{"Default.jpg", "Default"}, {"xjpg", ""}, {"jpg", ""}, {"a.png", "a"}, {"dark.blue.png", "dark.blue"}};
  for (const auto& c : cases) EXPECT_EQ(backgroundName(c.entry), c.name) << c.entry;
}

TEST(ThemesRules, CounterAndNeighbours) {
  EXPECT_EQ(positionText(0, 1), "1/1");
  EXPECT_EQ(positionText(11, 12), "12/12");
  struct Case {
    int index, count;
    std::optional<int> previous, next;
  } cases[] = {{0, 1, {}, {}}, {0, 3, {}, 1}, {1, 3, 0, 2}, {2, 3, 1, {}}};
  for (const auto& c : cases) {
    const Neighbours around = neighboursOf(c.index, c.count);
    EXPECT_EQ(around.previous, c.previous) << c.index << " of " << c.count;
    EXPECT_EQ(around.next, c.next) << c.index << " of " << c.count;
  }
}

TEST(ThemesRules, TheWindowIsKeptInsideTheWorkArea) {
  // Work area bottom 11520 for a 4620-twip window: off-preview top 7480 ends at 12100, and is held
  // at 11520-4620=6900. Centred gives (12000-4620)/2=3690, which already fits.
  const WorkArea area{0, 11520};  // a task bar of 480 twips below, on a 12000-twip screen
  const double height = 4620;
  // With the preview off the window would reach 100 twips below the screen.
  EXPECT_EQ(topWithPreviewOff(12000, height), 7480);
  EXPECT_EQ(topInsideWorkArea(topWithPreviewOff(12000, height), height, area), 6900);
  EXPECT_EQ(topInsideWorkArea(topCentred(12000, height), height, area), 3690);
  EXPECT_EQ(topInsideWorkArea(0, height, WorkArea{600, 12000}), 600);  // a task bar at the top
  EXPECT_EQ(previewTop(12000, height), 4880);
  EXPECT_EQ(previewLeft(19200, 8400), 5400);
}

TEST(ThemesRules, PngIsRecognisedByItsSignature) {
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
  EXPECT_TRUE(isPngData(png));
  EXPECT_FALSE(isPngData(jpeg));
  // Seven bytes are one short of the eight-byte PNG signature, so the check fails.
  EXPECT_FALSE(isPngData(std::vector<std::uint8_t>(png.begin(), png.begin() + 7)));
}

}  // namespace
}  // namespace frontend
