// The events a form or control raises, their arguments, and the mapping between
// a handler's name ("Command1_Click", "Form_Load") and the control and event.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace forms {

enum class Event {
  Click,
  DblClick,
  Change,
  GotFocus,
  LostFocus,
  KeyDown,
  KeyUp,
  KeyPress,
  MouseDown,
  MouseMove,
  MouseUp,
  Scroll,
  Timer,
  ItemCheck,
  Initialize,
  Load,
  Activate,
  Deactivate,
  Resize,
  QueryUnload,
  Unload,
  MouseEnter,
  MouseExit,
  FadeTerminated,  // raised by the image control
};

// QueryUnload's UnloadMode values, as the classic form runtime numbers them.
enum UnloadMode : int {
  vbFormControlMenu = 0,  // the user closed the window
  vbFormCode = 1,         // code called unload
  vbAppWindows = 2,       // Windows is ending the session
  vbFormOwner = 5,        // the owner form is unloading
};

// Mouse buttons and shift keys as bit masks.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftKey : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

struct EventArgs {
  int index = -1;  // the element of a control array, -1 for a single control
  int button = 0;
  int shift = 0;
  float x = 0;
  float y = 0;
  int keyCode = 0;  // KeyDown/KeyUp/KeyPress: a handler may change or zero it
  int cancel = 0;   // QueryUnload/Unload: non-zero keeps the form loaded
  int unloadMode = vbFormCode;
  int item = -1;  // ItemCheck: the item whose tick changed; FadeTerminated: the opacity reached
};

const char* eventName(Event event);
std::optional<Event> eventFromName(std::string_view name);

struct HandlerName {
  std::string control;  // "Form" for the form's own events
  Event event;
};

// Splits "Command1_Click" at its last underscore; nothing for an unknown event.
std::optional<HandlerName> parseHandlerName(std::string_view name);

}  // namespace forms
