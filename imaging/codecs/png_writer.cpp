// PNG writer: binds zlib, encodes the image's pixels in place, and writes the
// stream to a file (removed again on failure) or returns it as bytes.
#include "imaging/codecs/png_writer.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <new>

#include "core/services/handles.h"
#include "imaging/codecs/bound_zlib.h"
#include "imaging/codecs/png_encoder.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/picture_helpers.h"

namespace imaging {
namespace {

// A short write is a failure.
bool writeAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD length, so the bytes go out in pieces of at most 1 << 30.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written != piece) return false;
    done += written;
  }
  return true;
}

}  // namespace

bool cPNGwriter::WritePngImage(const c32bppDIB& image, const std::string& fileName,
                               std::vector<std::uint8_t>& output) const {
  if (!image.Handle()) return false;
  const zlibBinding binding = zlibBinding::Bind();
  // Without a bound zlib nothing can be deflated, so this returns false before any file is opened.
  if (binding.libraryNumber() == 0) return false;
  core::UniqueKernelHandle file;
  if (!fileName.empty()) {
    // The file is opened before encoding, so a name that cannot be opened fails without the work
    // of encoding.
    HANDLE handle = OpenFileHandle(fileName, false, false);
    if (handle == INVALID_HANDLE_VALUE) return false;
    file.reset(handle);
  }

  BoundZlib zlib(binding);
  std::vector<std::uint8_t> png;
  bool written = false;
  try {
    // The view points at the image's own pixels and bottom-up rows, which EncodePngImage reads
    // directly.
    written = EncodePngImage({image.BitsPointer(), image.Width(), image.Height(), image.Alpha()}, zlib, png);
  } catch (const std::bad_alloc&) {
    written = false;
  }
  if (fileName.empty()) {
    if (written) {
      // Moved rather than copied, so the PNG bytes are not duplicated.
      output = std::move(png);
    } else {
      output.clear();
    }
    return written;
  }
  written = written && writeAll(file.get(), png);
  // The handle is given up before a failed file is deleted and before returning.
  file.reset();
  if (!written) DeleteFileForced(fileName, false);
  return written;
}

}  // namespace imaging
