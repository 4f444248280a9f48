// Texts in the ANSI code page, as the programs hand them to Win32, turned into
// UTF-16 where a wide call or a COM interface needs them, and back from what they return. Header only, so that the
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

// UTF-16 as text in the ANSI code page; characters the code page lacks become its
// default character, and an empty text gives an empty result.
inline std::string WideToAnsi(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, result.data(), size, nullptr, nullptr);
  return result;
}

}  // namespace core
