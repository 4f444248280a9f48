/*
 * Tests how the control's saved design round-trips through KeyValueStore. An empty store reads
 * back as the defaults. A design equal to the defaults stores nothing. Names are always written in
 * one fixed order. Mask and the ScaleCx/ScaleCy pair are written and read only under their
 * condition. The buffered flag is dropped on save.
 */
#include "imaging/control/property_store.h"

#include "imaging/control/image_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace imaging {
namespace {

// Looks in entries(), which holds only the values actually stored. written() also lists names that
// were skipped as defaults.
bool stored(const KeyValueStore& store, const std::string& name) {
  const auto& e = store.entries();
  return std::any_of(e.begin(), e.end(), [&](const auto& entry) { return entry.first == name; });
}

TEST(PropertyStore, AnEmptyStoreGivesTheDefaults) {
  const SavedDesign d = ReadDesign(KeyValueStore{});
  EXPECT_TRUE(d.image.empty());
  EXPECT_EQ(d.opacity, 100);
  EXPECT_EQ(d.grayFormula, -1);
  EXPECT_EQ(d.props, flStretchQuality);
  EXPECT_EQ(d.maskColor, 0x8000000Fu);
  EXPECT_EQ(d.shadowColor, 0x404040u);
  EXPECT_EQ(d.shadowDepth, 2);
  EXPECT_EQ(d.shadowOpacity, 50);
  EXPECT_TRUE(d.enabled);

  KeyValueStore store;
  WriteDesign(store, SavedDesign{});
  EXPECT_TRUE(store.entries().empty());  // every value equals its default
}

TEST(PropertyStore, WritesInTheFixedOrderWithConditionalValues) {
  KeyValueStore plain;
  WriteDesign(plain, SavedDesign{});
  const std::vector<std::string> order = {"Image",       "Scaler",   "Opacity",   "Mirror",        "Angle",
                                          "Enabled",     "MPointer", "OLEdrop",   "GrayScale",     "HitTest",
                                          "Props",       "MaskUsed", "MaskColor", "MaskSource",    "ShadowColor",
                                          "ShadowDepth", "ShadowX",  "ShadowY",   "ShadowOpacity", "Intensity"};
  // The default design stores nothing, yet written() lists all twenty names, so every name is
  // passed through in this order.
  EXPECT_EQ(plain.written(), order);

  SavedDesign d;
  d.maskUsed = true;
  d.mask = 0xFF00FF;
  d.scaler = smFixedSize;
  d.scaleCx = 120;
  d.scaleCy = 80;
  KeyValueStore store;
  WriteDesign(store, d);
  const auto& names = store.written();
  // With maskUsed set, Mask follows MaskSource directly. With a fixed-size scaler, ScaleCx and
  // ScaleCy are the last two names.
  EXPECT_EQ(*(std::find(names.begin(), names.end(), "MaskSource") + 1), "Mask");
  EXPECT_EQ(names.end()[-2], "ScaleCx");
  EXPECT_EQ(names.back(), "ScaleCy");
  const SavedDesign back = ReadDesign(store);
  EXPECT_EQ(back.mask, 0xFF00FFu);
  EXPECT_EQ(back.scaleCx, 120);
  EXPECT_EQ(back.scaleCy, 80);
}

TEST(PropertyStore, ConditionalValuesAreReadOnlyUnderTheirCondition) {
  KeyValueStore store;
  // Conditional values are stored directly, without their conditions.
  store.WriteProperty("Mask", std::int32_t{0x123456}, std::int32_t{0});
  store.WriteProperty("ScaleCx", std::int32_t{77}, std::int32_t{0});
  const SavedDesign d = ReadDesign(store);
  EXPECT_EQ(d.mask, 0x8000000Fu);  // "MaskUsed" was not read True
  EXPECT_EQ(d.scaleCx, 0);         // "Scaler" was not 4
}

TEST(PropertyStore, TheBufferedFlagIsNeverSaved) {
  SavedDesign d;
  // flBuffered is set along with three other flags. Only it should vanish after the round trip,
  // while the float intensity and the image bytes come back unchanged.
  d.props = flStretchQuality | flAutoRedraw | flBuffered | flRotate;
  d.intensity = -12.5f;
  d.image = {1, 2, 3};
  KeyValueStore store;
  WriteDesign(store, d);
  EXPECT_TRUE(stored(store, "Props"));
  const SavedDesign back = ReadDesign(store);
  EXPECT_EQ(back.props, flStretchQuality | flAutoRedraw | flRotate);
  EXPECT_FLOAT_EQ(back.intensity, -12.5f);
  EXPECT_EQ(back.image, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace imaging
