// The host's property store of an image control and the saved settings: names, defaults
// and the rules of which values are written and read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace imaging {

using PropertyValue = std::variant<std::int32_t, bool, float, std::vector<std::uint8_t>>;

// A store that may leave out a value equal to its default; reading a missing name
// gives the default.
class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  virtual void WriteProperty(const std::string& name, const PropertyValue& value,
                             const PropertyValue& defaultValue) = 0;
  virtual PropertyValue ReadProperty(const std::string& name, const PropertyValue& defaultValue) const = 0;
};

// Names with their values in writing order; defaults are not kept.
class KeyValueStore : public PropertyBag {
 public:
  void WriteProperty(const std::string& name, const PropertyValue& value, const PropertyValue& defaultValue) override;
  PropertyValue ReadProperty(const std::string& name, const PropertyValue& defaultValue) const override;
  const std::vector<std::pair<std::string, PropertyValue>>& entries() const { return entries_; }
  // Every name written, defaults included, in writing order.
  const std::vector<std::string>& written() const { return written_; }

 private:
  std::vector<std::pair<std::string, PropertyValue>> entries_;
  std::vector<std::string> written_;
};

enum ControlFlag : std::uint32_t {
  flStretchQuality = 1,
  flAutoSize = 4,
  flAutoRedraw = 8,
  flKeepOriginalFormat = 16,
  flBuffered = 32,
  flInversed = 64,
  flShadow = 128,
  flRotate = 256,
};

constexpr std::uint32_t kDefaultMaskColor = 0x8000000F;

// The saved settings of one control, with the defaults of a saved design.
struct SavedDesign {
  std::vector<std::uint8_t> image;
  std::int32_t scaler = 0;
  std::int32_t opacity = 100;
  std::int32_t mirror = 0;
  std::int32_t angle = 0;
  bool enabled = true;
  std::int32_t mousePointer = 0;
  std::int32_t oleDropMode = 0;
  std::int32_t grayFormula = -1;
  std::int32_t hitTest = 0;
  std::uint32_t props = flStretchQuality;
  bool maskUsed = false;
  std::uint32_t maskColor = kDefaultMaskColor;
  std::int32_t maskSource = 0;
  std::uint32_t mask = kDefaultMaskColor;  // the colour in use; only with maskUsed
  std::uint32_t shadowColor = 0x404040;
  std::int32_t shadowDepth = 2;
  std::int32_t shadowX = 2;
  std::int32_t shadowY = 2;
  std::int32_t shadowOpacity = 50;
  float intensity = 0;
  std::int32_t scaleCx = 0;  // only with scaler 4
  std::int32_t scaleCy = 0;
};

// Writes every value with its default, in the store's fixed order; never writes flBuffered.
void WriteDesign(PropertyBag& bag, const SavedDesign& design);
// Reads the values in loading order, as they were stored (no setter checks).
SavedDesign ReadDesign(const PropertyBag& bag);

}  // namespace imaging
