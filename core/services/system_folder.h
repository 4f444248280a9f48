// The system folder as the only source of the system's libraries and tools, so
// that a DLL or program planted where a program runs is never taken instead.
#pragma once

#include <initializer_list>
#include <optional>

#include "core/services/path.h"

namespace core {

// The system folder (GetSystemDirectory); nothing when Windows names none that is a path.
std::optional<Path> systemFolder();

// Called first thing in every program: libraries load from the system folder
// only. The program's own libraries named here, when present beside it, load
// now by full path and stay loaded, so a later load by name takes that copy.
// Windows 7 without its loader update lacks the call; leaving out the current
// folder is what it can do then.
void restrictLibrarySearch(std::initializer_list<const char*> ownLibraries = {});

}  // namespace core
