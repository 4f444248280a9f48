// Shell folders by CSIDL number (Documents 5, roaming application data 26, Program Files 38, ...)
// as paths that end in one backslash.
#pragma once

#include <string>

namespace core {

// The folder's path with exactly one trailing "\", or empty text when the system cannot
// resolve the identifier.
std::string GetSpecialFolder(int csidl);

}  // namespace core
