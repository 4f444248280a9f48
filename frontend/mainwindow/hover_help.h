// The main window's help texts: what the hover-help line shows for each
// control, and what the toolbar buttons show in the status line.
#pragma once

#include <string_view>
#include <vector>

namespace frontend {

// When a control writes its text: as the pointer moves over it, or, for the
// drop-down lists, when it receives the focus.
enum class HoverEvent { mouseMove, gotFocus };

struct HoverHelp {
  std::string_view control;
  HoverEvent event;
  std::string_view text;
};

// Every control with a help text, one row per control.
const std::vector<HoverHelp>& hoverHelpTexts();
std::string_view hoverHelpText(std::string_view control);

// A toolbar button's name for the status line and its help text, written as
// the pointer enters the button or else while it moves over it.
struct ToolbarHelp {
  std::string_view name;
  std::string_view tips;
  bool tipsOnEntering;
};

inline constexpr ToolbarHelp kSaverHelp{"Save project", "Saves every setting except packages and settings set", false};
inline constexpr ToolbarHelp kFilesFolderHelp{"Open application files folder",
                                              "All of your application files must me copied to this folder.", true};
inline constexpr ToolbarHelp kSimulateHelp{"Simulate installation",
                                           "Attention: The project must be saved before the simulation starts. This "
                                           "simulation may not reflect the final package.",
                                           false};
inline constexpr ToolbarHelp kPackageItHelp{"Package it!", "Creates the final package all-in-one file.", true};

}  // namespace frontend
