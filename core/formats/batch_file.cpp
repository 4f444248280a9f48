/*
 * Converts text from the ANSI code page to the OEM one through UTF-16 and writes it as a batch
 * file. Any character without an exact OEM form refuses the whole text.
 */
#include "core/formats/batch_file.h"

#include <windows.h>

namespace core {

std::optional<std::string> oemText(std::string_view ansiText) {
  // An empty text converts to an empty batch at once, without calling the conversion functions.
  if (ansiText.empty()) return std::string();
  const int length = static_cast<int>(ansiText.size());
  // Each conversion runs twice: first with no buffer to measure the length, then to fill a buffer
  // of that length.
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, ansiText.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansiText.data(), length, wide.data(), wideLength);
  BOOL defaultUsed = FALSE;
  const int oemLength =
      WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, &defaultUsed);
  // WC_NO_BEST_FIT_CHARS keeps a look-alike character from standing in, and defaultUsed reports
  // any character that had to be replaced.
  if (oemLength <= 0 || defaultUsed) return std::nullopt;
  std::string oem(static_cast<std::size_t>(oemLength), '\0');
  WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, oem.data(), oemLength, nullptr, nullptr);
  return oem;
}

bool writeBatchFile(FileSystem& files, const Path& path, std::string_view ansiText) {
  const std::optional<std::string> oem = oemText(ansiText);
  // When the conversion fails, the file is never written.
  return oem && files.writeFile(path, *oem);
}

}  // namespace core
