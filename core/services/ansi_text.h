// Texts in the ANSI code page, as the programs hand them to Win32, turned into
// UTF-16 where a wide call or a COM interface needs them. Header only, so that the
// prompt layer beneath the services can use it too.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace core {

// The text in the ANSI code page as UTF-16; an empty text, or one the code page
// refuses, gives an empty result.
inline std::wstring AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), size);
  return result;
}

}  // namespace core
