// The design of one control: its place, look and starting values in one struct,
// written as a designated initializer in a form's control table. Fields a kind
// does not use are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/services/path.h"
#include "forms/scale.h"

namespace forms {

// Colours are 0x00BBGGRR; values with the high bit set name a system colour.
using Color = std::uint32_t;
constexpr Color kDefaultColor = 0xFFFFFFFFu;
constexpr Color vbButtonFace = 0x8000000Fu;
constexpr Color vbWindowBackground = 0x80000005u;
constexpr Color vbWindowText = 0x80000008u;
constexpr Color vbButtonText = 0x80000012u;

struct Font {
  std::string name{};  // empty: "MS Sans Serif"
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
};

enum class Alignment { Left, Right, Center };
enum class ScrollBars { None, Horizontal, Vertical, Both };
enum class ComboStyle { DropDownCombo, SimpleCombo, DropDownList };
enum class ShapeKind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };

struct ControlDesign {
  std::string container{};  // the Frame or PictureBox holding it; empty for the form
  int containerIndex = -1;  // that container's array index
  double left = 0, top = 0, width = 0, height = 0;
  std::string caption{};  // Caption, or the initial Text of text and combo boxes
  bool visible = true;
  bool enabled = true;
  std::optional<Font> font{};  // none: the form's font
  Color foreColor = kDefaultColor;
  Color backColor = kDefaultColor;
  std::string toolTipText{};

  // Label
  Alignment alignment = Alignment::Left;
  bool wordWrap = false;
  bool opaque = false;  // labels are transparent unless opaque
  // TextBox
  bool multiLine = false;
  ScrollBars scrollBars = ScrollBars::None;
  bool locked = false;
  int maxLength = 0;
  // CheckBox 0/1/2, OptionButton 0/1, scroll bar and progress bar positions
  int value = 0;
  int min = 0, max = 100;
  int smallChange = 1, largeChange = 1;
  // ListBox (check style) and ComboBox
  bool checkStyle = false;
  ComboStyle comboStyle = ComboStyle::DropDownCombo;
  std::vector<std::string> items{};  // list items, or the captions of a tab strip's tabs
  // Timer
  int interval = 0;
  // Frame, PictureBox, Image
  ScaleMode scaleMode = ScaleMode::Twips;
  bool border = true;
  std::optional<core::Path> picture{};  // a file to load
  bool stretch = false;
  // Line (in the container's scale) and Shape
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ShapeKind shape = ShapeKind::Rectangle;
  Color fillColor = kDefaultColor;  // default: not filled
  int borderWidth = 1;
};

// Helpers for control tables laid out by page: a place (and caption) in a
// container, and a design changed to start hidden or disabled.
inline ControlDesign placed(std::string container, int containerIndex, double left, double top, double width,
                            double height, std::string caption = {}, std::optional<Font> font = {}) {
  return {.container = std::move(container),
          .containerIndex = containerIndex,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = std::move(caption),
          .font = std::move(font)};
}

inline ControlDesign hidden(ControlDesign design) {
  design.visible = false;
  return design;
}

inline ControlDesign disabled(ControlDesign design) {
  design.enabled = false;
  return design;
}

}  // namespace forms
