// Platform picture objects made from bytes or GDI handles, and files opened or deleted
// by name with the wide calls where the system offers them.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>
#include "core/services/com_ptr.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace imaging {

// A picture read by OleLoadPicture from `length` bytes at bytes[startIndex]; null when any step fails.
core::ComPtr<IPicture> PictureFromBytes(std::span<const std::uint8_t> bytes, std::size_t startIndex,
                                        std::size_t length);

// The larger of the screen's two resolutions, in pixels per inch.
std::int32_t ScreenPixelsPerInch();

// A picture that owns `handle` (PICTYPE_BITMAP, _ICON, _METAFILE or _ENHMETAFILE) and destroys it on release.
core::ComPtr<IPicture> PictureFromHandle(HANDLE handle, short pictureType);

// INVALID_HANDLE_VALUE on failure; the caller closes the handle. Writing keeps the file's attributes.
// Pictures are read at offsets and written through handles, the wide calls too: not whole through the file port.
HANDLE OpenFileHandle(const std::string& fileName, bool forReading, bool useWide);

// Fills `bytes` (sized by the caller) from the file at `offset`; false unless all were read.
bool ReadFileAt(HANDLE file, DWORD offset, std::vector<std::uint8_t>& bytes);

// Clears the file's attributes, then deletes it; false, without deleting, when they cannot be cleared.
bool DeleteFileForced(const std::string& fileName, bool useWide);

}  // namespace imaging
