// What the user's locale says about writing numbers.
#pragma once

#include <string>

namespace core {

// The user's decimal separator; "." where the locale gives none.
std::string UserDecimalSeparator();

}  // namespace core
