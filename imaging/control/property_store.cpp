/*
 * Saves a control's settings into a name-keyed property bag and reads them back. WriteDesign
 * passes each field with its default to PropertyBag::WriteProperty, and KeyValueStore keeps only
 * values that differ from their default, so ReadDesign falls back to the same defaults for missing
 * names. Values come back as whatever variant alternative was stored, so the reader converts each
 * one through asInt, asBool or asFloat. Mask is read only after MaskUsed, and ScaleCx and ScaleCy
 * only after Scaler, because those later names depend on the earlier values.
 */
#include "imaging/control/property_store.h"

#include <algorithm>

namespace imaging {
namespace {

// Converts any stored alternative to int32: true gives -1 and false gives 0, a float is truncated
// toward zero (2.9f gives 2), and a byte vector gives 0.
std::int32_t asInt(const PropertyValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? -1 : 0;
  if (const auto* f = std::get_if<float>(&v)) return static_cast<std::int32_t>(*f);
  return 0;
}

bool asBool(const PropertyValue& v) { return asInt(v) != 0; }

float asFloat(const PropertyValue& v) {
  if (const auto* f = std::get_if<float>(&v)) return *f;
  return static_cast<float>(asInt(v));
}

// Reinterprets unsigned colour or flag bits as int32, so a value with the top bit set, such as
// kDefaultMaskColor, is stored as a negative number; ReadDesign casts it back to uint32, which
// restores the same bits.
std::int32_t bits(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

void KeyValueStore::WriteProperty(const std::string& name, const PropertyValue& value,
                                  const PropertyValue& defaultValue) {
  // The name is logged before the default check, so written() also lists values that are never
  // stored.
  written_.push_back(name);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
  // std::variant equality needs the same alternative as well as the same value, so an int32 0
  // against a bool false default is still stored. An equal value also erases an earlier entry, so
  // a later read returns the default.
  if (value == defaultValue) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  // Overwriting keeps the entry where it was, so entries() stays in the order of each name's first
  // stored write.
  if (it != entries_.end()) {
    it->second = value;
  } else {
    entries_.emplace_back(name, value);
  }
}

PropertyValue KeyValueStore::ReadProperty(const std::string& name, const PropertyValue& defaultValue) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
  // The stored alternative is returned as it is, even when it differs from the default's type.
  return it == entries_.end() ? defaultValue : it->second;
}

void WriteDesign(PropertyBag& bag, const SavedDesign& d) {
  using Bytes = std::vector<std::uint8_t>;
  bag.WriteProperty("Image", d.image, Bytes{});
  bag.WriteProperty("Scaler", d.scaler, 0);
  bag.WriteProperty("Opacity", d.opacity, 100);
  bag.WriteProperty("Mirror", d.mirror, 0);
  bag.WriteProperty("Angle", d.angle, 0);
  bag.WriteProperty("Enabled", d.enabled, true);
  bag.WriteProperty("MPointer", d.mousePointer, 0);
  bag.WriteProperty("OLEdrop", d.oleDropMode, 0);
  bag.WriteProperty("GrayScale", d.grayFormula, -1);
  bag.WriteProperty("HitTest", d.hitTest, 0);
  // flBuffered is cleared before saving, so a design with only flStretchQuality equals the default
  // and is not stored.
  bag.WriteProperty("Props", bits(d.props & ~flBuffered), bits(flStretchQuality));
  bag.WriteProperty("MaskUsed", d.maskUsed, false);
  bag.WriteProperty("MaskColor", bits(d.maskColor), bits(kDefaultMaskColor));
  bag.WriteProperty("MaskSource", d.maskSource, 0);
  if (d.maskUsed) bag.WriteProperty("Mask", bits(d.mask), bits(kDefaultMaskColor));
  bag.WriteProperty("ShadowColor", bits(d.shadowColor), 0x404040);
  bag.WriteProperty("ShadowDepth", d.shadowDepth, 2);
  bag.WriteProperty("ShadowX", d.shadowX, 2);
  bag.WriteProperty("ShadowY", d.shadowY, 2);
  bag.WriteProperty("ShadowOpacity", d.shadowOpacity, 50);
  bag.WriteProperty("Intensity", d.intensity, 0.0f);
  if (d.scaler == 4) {
    bag.WriteProperty("ScaleCx", d.scaleCx, 0);
    bag.WriteProperty("ScaleCy", d.scaleCy, 0);
  }
}

SavedDesign ReadDesign(const PropertyBag& bag) {
  SavedDesign d;
  // Only a stored byte vector is taken; any other alternative leaves image empty.
  if (const auto bytes = bag.ReadProperty("Image", std::vector<std::uint8_t>{});
      std::holds_alternative<std::vector<std::uint8_t>>(bytes)) {
    d.image = std::get<std::vector<std::uint8_t>>(bytes);
  }
  d.scaler = asInt(bag.ReadProperty("Scaler", 0));
  d.opacity = asInt(bag.ReadProperty("Opacity", 100));
  d.mirror = asInt(bag.ReadProperty("Mirror", 0));
  d.angle = asInt(bag.ReadProperty("Angle", 0));
  d.grayFormula = asInt(bag.ReadProperty("GrayScale", -1));
  d.hitTest = asInt(bag.ReadProperty("HitTest", 0));
  d.props = static_cast<std::uint32_t>(asInt(bag.ReadProperty("Props", bits(flStretchQuality))));
  d.maskUsed = asBool(bag.ReadProperty("MaskUsed", false));
  d.maskColor = static_cast<std::uint32_t>(asInt(bag.ReadProperty("MaskColor", bits(kDefaultMaskColor))));
  d.maskSource = asInt(bag.ReadProperty("MaskSource", 0));
  // Depends on the MaskUsed value read just before; without it, d.mask keeps the struct default.
  if (d.maskUsed) d.mask = static_cast<std::uint32_t>(asInt(bag.ReadProperty("Mask", bits(kDefaultMaskColor))));
  d.enabled = asBool(bag.ReadProperty("Enabled", true));
  d.mousePointer = asInt(bag.ReadProperty("MPointer", 0));
  d.oleDropMode = asInt(bag.ReadProperty("OLEdrop", 0));
  // Scaler was read earlier, which lets this test choose whether to read ScaleCx and ScaleCy.
  if (d.scaler == 4) {
    d.scaleCx = asInt(bag.ReadProperty("ScaleCx", 0));
    d.scaleCy = asInt(bag.ReadProperty("ScaleCy", 0));
  }
  d.shadowColor = static_cast<std::uint32_t>(asInt(bag.ReadProperty("ShadowColor", 0x404040)));
  d.shadowDepth = asInt(bag.ReadProperty("ShadowDepth", 2));
  d.shadowX = asInt(bag.ReadProperty("ShadowX", 2));
  d.shadowY = asInt(bag.ReadProperty("ShadowY", 2));
  d.shadowOpacity = asInt(bag.ReadProperty("ShadowOpacity", 50));
  d.intensity = asFloat(bag.ReadProperty("Intensity", 0.0f));
  return d;
}

}  // namespace imaging
