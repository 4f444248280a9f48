// Finding zlib at run time ("zlib1.dll", else "zlib.dll") and calling its compress2,
// compress, crc32 and uncompress through typed entry points; works without zlib.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/services/handles.h"

namespace imaging {

struct ZlibProbe {
  std::string libraryName = "zlib.dll";
  std::int32_t libraryNumber = 0;  // 2 = "zlib1.dll", 1 = "zlib.dll", 0 = none
  bool hasCompress2 = false;
  bool found() const { return libraryNumber != 0; }
};

// The names zlib is looked for under, the preferred first; the library number counts down
// from the number of names.
inline constexpr const char* kZlibNames[] = {"zlib1.dll", "zlib.dll"};

// Looks for a zlib that exports crc32, and frees it again. Tests name other libraries.
ZlibProbe ProbeZlib(std::span<const char* const> names = kZlibNames);

// True only when the library loads and exports the name; frees the library again.
bool DllExportExists(const std::string& libraryName, const std::string& exportName);

constexpr std::uint32_t kErrDllNotLoaded = 0x80040000;
constexpr std::uint32_t kErrFunctionNotFound = 0x80040001;

// A call that could not reach zlib.
struct ZlibError {
  std::uint32_t number = 0;
  std::string source;
  std::string description;
};

struct ZlibCall {
  std::uint32_t value = 0;  // the CRC, or zlib's status (0 = Z_OK)
  std::optional<ZlibError> error;
  bool succeeded() const { return !error && value == 0; }
};

// zlib bound for the length of one PNG read or write; holds the library loaded until released.
class zlibBinding {
 public:
  static zlibBinding Bind(std::span<const char* const> names = kZlibNames);

  std::int32_t libraryNumber() const { return probe.libraryNumber; }
  const std::string& libraryName() const { return probe.libraryName; }
  bool hasCompress2() const { return probe.hasCompress2; }

  ZlibCall crc32(std::span<const std::uint8_t> bytes) const;
  // destinationLength: in, the room in `destination`; out, the bytes zlib produced.
  ZlibCall uncompress(std::span<std::uint8_t> destination, std::size_t& destinationLength,
                      std::span<const std::uint8_t> source) const;
  ZlibCall compress2(std::span<std::uint8_t> destination, std::size_t& destinationLength,
                     std::span<const std::uint8_t> source, int level) const;
  ZlibCall compress(std::span<std::uint8_t> destination, std::size_t& destinationLength,
                    std::span<const std::uint8_t> source) const;

 private:
  FARPROC entry(const char* name, std::optional<ZlibError>& error) const;
  template <class Fn>
  ZlibCall compressWith(const char* name, std::span<std::uint8_t> destination, std::size_t& destinationLength,
                        std::span<const std::uint8_t> source, Fn call) const;

  ZlibProbe probe;
  core::UniqueModule library;
};

}  // namespace imaging
