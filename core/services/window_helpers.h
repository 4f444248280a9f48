// Small window services: a window's text, the hand pointer over clickable things, dragging a
// borderless window by its body, and the program's icon on a window and its taskbar owner.
#pragma once

#include <windows.h>

#include <string>

namespace core {

// The window's whole text (caption or contents); empty for no window.
std::string WindowText(HWND window);

// Makes the shared system hand cursor current; a cursor that cannot be loaded changes nothing.
void SetHandCursor();

// Lets the window follow the mouse as if its caption were being dragged.
void DragForm(HWND window);

// Sets the program's icon resource of that name, at the large and small icon sizes, on the
// window and, when alsoTopOwner, first on the last window of its owner chain.
void SetWindowIcons(HWND hwnd, const std::string& iconResourceName, bool alsoTopOwner);

}  // namespace core
