// The system's own description of a Win32 error code, for messages that name
// what went wrong.
#pragma once

#include <string>

namespace core {

// The description without its closing line break; empty for an unknown code.
std::string SystemErrorText(unsigned long error);

}  // namespace core
