/*
 * Locates zlib by trying names in order and keeping the first that exports crc32, then binds to
 * that library and calls its entry points. ProbeZlib only inspects and frees, while
 * zlibBinding::Bind loads the chosen name again and holds it. Every call first goes through
 * entry(), which turns a missing library or export into a ZlibError. The three buffer calls share
 * compressWith, which clamps and range-checks the sizes before returning zlib's status as the
 * call's value.
 */
#include "imaging/platform/zlib_access.h"

#include <algorithm>
#include <climits>

namespace imaging {

namespace {

// zlib's own prototypes; on 64-bit Windows there is one calling convention, and
// uLong is 32 bits wide.
using Crc32Fn = unsigned long (*)(unsigned long crc, const unsigned char* buf, unsigned int len);
using UncompressFn = int (*)(unsigned char* dest, unsigned long* destLen, const unsigned char* source,
                             unsigned long sourceLen);
using Compress2Fn = int (*)(unsigned char* dest, unsigned long* destLen, const unsigned char* source,
                            unsigned long sourceLen, int level);
using CompressFn = UncompressFn;

// Used as the status when a size cannot be passed to zlib. As a uint32 it reads 0xFFFFFFFB, which
// is nonzero, so succeeded() is false.
constexpr int kZBufError = -5;

// Converts through void* because FARPROC's own signature differs from zlib's. The caller must name
// the Fn that matches the export, since nothing checks it.
template <class Fn>
Fn as(FARPROC proc) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

}  // namespace

// Each library is freed by its UniqueModule at the end of its turn or on return. With two names, a
// hit at index 0 gives 2 - 0 = 2 and a hit at index 1 gives 1. With no names, the default name and
// 0 stay.
ZlibProbe ProbeZlib(std::span<const char* const> names) {
  ZlibProbe probe;
  for (std::size_t i = 0; i < names.size(); ++i) {
    probe.libraryName = names[i];  // when none is found: the last name tried
    core::UniqueModule library(LoadLibraryA(names[i]));
    // A library that loads without crc32 is passed over, even when it has compress2.
    if (library && GetProcAddress(library.get(), "crc32")) {
      probe.libraryNumber = static_cast<std::int32_t>(names.size() - i);
      probe.hasCompress2 = GetProcAddress(library.get(), "compress2") != nullptr;
      return probe;
    }
  }
  return probe;
}

bool DllExportExists(const std::string& libraryName, const std::string& exportName) {
  core::UniqueModule library(LoadLibraryA(libraryName.c_str()));
  return library && GetProcAddress(library.get(), exportName.c_str()) != nullptr;
}

zlibBinding zlibBinding::Bind(std::span<const char* const> names) {
  zlibBinding binding;
  binding.probe = ProbeZlib(names);
  // The probe freed its handle, so the name is loaded again and held here. If nothing was found,
  // or this load fails, library stays empty and every call reports kErrDllNotLoaded.
  if (binding.probe.found()) binding.library.reset(LoadLibraryA(binding.probe.libraryName.c_str()));
  return binding;
}

FARPROC zlibBinding::entry(const char* name, std::optional<ZlibError>& error) const {
  if (!library) {
    error = ZlibError{kErrDllNotLoaded, "cCDECL", "DLL not loaded"};
    return nullptr;
  }
  FARPROC proc = GetProcAddress(library.get(), name);
  if (!proc) error = ZlibError{kErrFunctionNotFound, "cCDECL", std::string("Failed to locate function: ") + name};
  return proc;
}

ZlibCall zlibBinding::crc32(std::span<const std::uint8_t> bytes) const {
  ZlibCall call;
  FARPROC proc = entry("crc32", call.error);
  if (!proc) return call;
  unsigned long crc = 0;
  // zlib takes at most UINT_MAX bytes at a time; the CRC carries over between pieces.
  std::size_t at = 0;
  // A do-while, so an empty span still makes one call of length 0. For UINT_MAX + 10 bytes, a
  // piece of UINT_MAX runs and then one of 10, each starting from the previous CRC.
  do {
    const auto piece = static_cast<unsigned int>(std::min<std::size_t>(bytes.size() - at, UINT_MAX));
    crc = as<Crc32Fn>(proc)(crc, bytes.data() + at, piece);
    at += piece;
  } while (at < bytes.size());
  call.value = static_cast<std::uint32_t>(crc);
  return call;
}

template <class Fn>
ZlibCall zlibBinding::compressWith(const char* name, std::span<std::uint8_t> destination,
                                   std::size_t& destinationLength, std::span<const std::uint8_t> source,
                                   Fn call) const {
  ZlibCall result;
  FARPROC proc = entry(name, result.error);
  if (!proc) return result;
  // zlib may write up to this length, so taking the smaller bound keeps it inside the span even
  // when the caller passes a larger destinationLength.
  const std::size_t room = std::min(destinationLength, destination.size());
  // unsigned long is 32 bits on Windows, as the prototypes note, so larger sizes return here
  // without calling zlib.
  if (room > ULONG_MAX || source.size() > ULONG_MAX) {
    result.value = static_cast<std::uint32_t>(kZBufError);
    return result;
  }
  unsigned long length = static_cast<unsigned long>(room);
  result.value = static_cast<std::uint32_t>(
      call(proc, destination.data(), &length, source.data(), static_cast<unsigned long>(source.size())));
  // Written back whatever the status, so after a failed call the caller still sees whatever length
  // zlib left.
  destinationLength = length;
  return result;
}

ZlibCall zlibBinding::uncompress(std::span<std::uint8_t> destination, std::size_t& destinationLength,
                                 std::span<const std::uint8_t> source) const {
  return compressWith("uncompress", destination, destinationLength, source,
                      [](FARPROC f, unsigned char* d, unsigned long* dl, const unsigned char* s, unsigned long sl) {
                        return as<UncompressFn>(f)(d, dl, s, sl);
                      });
}

ZlibCall zlibBinding::compress2(std::span<std::uint8_t> destination, std::size_t& destinationLength,
                                std::span<const std::uint8_t> source, int level) const {
  // The lambda captures level because compressWith calls every entry point with the same four
  // arguments.
  return compressWith("compress2", destination, destinationLength, source,
                      [level](FARPROC f, unsigned char* d, unsigned long* dl, const unsigned char* s,
                              unsigned long sl) { return as<Compress2Fn>(f)(d, dl, s, sl, level); });
}

ZlibCall zlibBinding::compress(std::span<std::uint8_t> destination, std::size_t& destinationLength,
                               std::span<const std::uint8_t> source) const {
  return compressWith("compress", destination, destinationLength, source,
                      [](FARPROC f, unsigned char* d, unsigned long* dl, const unsigned char* s, unsigned long sl) {
                        return as<CompressFn>(f)(d, dl, s, sl);
                      });
}

}  // namespace imaging
