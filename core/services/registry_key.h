// A registry key opened by its text path, for the services that work on the open key itself.
#pragma once

#include <windows.h>

#include <string>

#include "core/services/handles.h"

namespace core {

// The key opened with that access; empty when the root is unknown or the key cannot be opened,
// the reason then left for GetLastError (ERROR_BAD_PATHNAME for an unknown root).
UniqueRegKey openRegistryKey(const std::string& path, REGSAM access);

}  // namespace core
