/*
 * Asks the system for an error code's text in the default language; the system allocates the
 * buffer and UniqueLocal frees it.
 */
#include "core/services/system_error.h"

#include <windows.h>

#include "core/services/handles.h"

namespace core {

std::string SystemErrorText(unsigned long error) {
  UniqueLocal text;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(text.put()), 0, nullptr);
  // A failed lookup leaves a null buffer and zero length, giving empty text.
  std::string result(text ? static_cast<const char*>(text.get()) : "", length);
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n')) result.pop_back();
  return result;
}

}  // namespace core
