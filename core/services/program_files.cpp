#include "core/services/program_files.h"

#include <algorithm>
#include <cstdint>

namespace core {
namespace {

constexpr std::string_view kCompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::string_view kPeSignature{"PE\0\0", 4};
constexpr std::size_t kNewHeaderOffsetAt = 0x3C;  // the DOS header's e_lfanew
constexpr std::size_t kMagicAfterSignature = 24;  // past the signature and the file header
constexpr std::size_t kPeHeaderBytes = kMagicAfterSignature + 2;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Where the PE signature lies: nothing for a file that is no "MZ" image.
std::optional<std::size_t> peHeaderOffset(std::string_view start) {
  if (!start.starts_with("MZ") || start.size() < kNewHeaderOffsetAt + 4) return std::nullopt;
  return littleEndian(start, kNewHeaderOffsetAt, 4);
}

}  // namespace

std::optional<std::size_t> programBytesNeeded(std::string_view start, std::size_t limit) {
  const auto header = peHeaderOffset(start);
  if (!header) return kProgramSignatureBytes;
  if (*header > limit || limit - *header < kPeHeaderBytes) return std::nullopt;
  return std::max(kProgramSignatureBytes, *header + kPeHeaderBytes);
}

bool isProgramContent(std::string_view start) {
  if (start.starts_with(kCompoundFileSignature)) return true;
  const auto header = peHeaderOffset(start);
  if (!header || *header < kNewHeaderOffsetAt + 4 || start.size() < *header + kPeHeaderBytes) return false;
  if (start.substr(*header, kPeSignature.size()) != kPeSignature) return false;
  // PE32, PE32+ and ROM images; anything else is no image the loader takes.
  const std::uint32_t magic = littleEndian(start, *header + kMagicAfterSignature, 2);
  return magic == 0x10B || magic == 0x20B || magic == 0x107;
}

}  // namespace core
