/*
 * Asks the user locale for its decimal separator, and a count of 0 (failure) or 1 (terminator
 * only) gives ".".
 */
#include "core/services/locale_text.h"

#include <windows.h>

namespace core {

std::string UserDecimalSeparator() {
  char separator[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) <= 1) return ".";
  return separator;
}

}  // namespace core
