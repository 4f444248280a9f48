/*
 * Finds the file offset just past a Windows program image by reading its headers through the
 * ByteSource in order: the DOS header for the PE header's offset, the COFF header, the optional
 * header, then each section header. The end is the furthest of SizeOfHeaders, any section's raw
 * data and a string table that follows COFF symbols, and it is then extended over a certificate
 * table lying within alignment padding of that end. A failed read, a wrong signature or magic, or
 * an end beyond the file gives no value.
 */
#include "sfx/pe_image.h"

#include <algorithm>
#include <array>

namespace sfx {
namespace {

// Both helpers read little-endian values byte by byte, so they work at any alignment.
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kSecurityDirectory = 4;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kSymbolSize = 18;
constexpr uint64_t kCertificateAlignment = 8;

}  // namespace

std::optional<uint64_t> peImageEnd(ByteSource& file) {
  const uint64_t fileSize = file.size();
  std::array<uint8_t, 64> dos{};
  if (!file.readAt(0, dos.data(), dos.size()) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
  // The 32-bit field at 0x3C of the DOS header holds the file offset of the PE signature.
  const uint64_t peOffset = get32(&dos[0x3C]);

  std::array<uint8_t, 24> coff{};
  // The 4-byte signature is followed by the 20-byte file header: section count at 6, symbol table
  // pointer at 12, symbol count at 16, optional header size at 20.
  if (!file.readAt(peOffset, coff.data(), coff.size()) || get32(&coff[0]) != kPeSignature) return std::nullopt;
  const uint16_t sectionCount = get16(&coff[6]);
  const uint64_t symbolTable = get32(&coff[12]);
  const uint64_t symbolCount = get32(&coff[16]);
  const uint16_t optionalSize = get16(&coff[20]);

  std::array<uint8_t, 240> optional{};
  // At least 2 bytes are needed for the magic, and at most 240 so the read fits the buffer.
  if (optionalSize < 2 || optionalSize > optional.size() || !file.readAt(peOffset + 24, optional.data(), optionalSize))
    return std::nullopt;
  const uint16_t magic = get16(&optional[0]);
  size_t directoriesAt;
  // Data directories start at 96 for PE32 and 112 for PE32+; their count sits in the 4 bytes just
  // before.
  if (magic == kPe32Magic)
    directoriesAt = 96;
  else if (magic == kPe32PlusMagic)
    directoriesAt = 112;
  else
    return std::nullopt;
  if (optionalSize < 64) return std::nullopt;
  uint64_t end = get32(&optional[60]);  // SizeOfHeaders

  uint64_t certOffset = 0, certSize = 0;
  const uint64_t directoryCount = optionalSize >= directoriesAt ? get32(&optional[directoriesAt - 4]) : 0;
  // The security directory is entry 4 of 8-byte entries, so for PE32 it sits at 96 + 32 = 128; its
  // address is a file offset.
  const size_t securityAt = directoriesAt + kSecurityDirectory * 8;
  if (directoryCount > kSecurityDirectory && securityAt + 8 <= optionalSize) {
    certOffset = get32(&optional[securityAt]);
    certSize = get32(&optional[securityAt + 4]);
  }

  uint64_t sectionAt = peOffset + 24 + optionalSize;
  // Section headers follow the optional header directly; a section with no raw data is skipped,
  // since its raw offset means nothing.
  for (uint16_t i = 0; i < sectionCount; ++i, sectionAt += kSectionHeaderSize) {
    std::array<uint8_t, kSectionHeaderSize> section{};
    if (!file.readAt(sectionAt, section.data(), section.size())) return std::nullopt;
    const uint64_t rawSize = get32(&section[16]);
    const uint64_t rawOffset = get32(&section[20]);
    if (rawSize != 0) end = std::max(end, rawOffset + rawSize);
  }

  if (symbolTable != 0) {
    // The string table follows the symbols and starts with its own length.
    const uint64_t stringsAt = symbolTable + symbolCount * kSymbolSize;
    std::array<uint8_t, 4> length{};
    if (!file.readAt(stringsAt, length.data(), length.size())) return std::nullopt;
    // The length counts its own 4 bytes, hence at least 4; with the table at 0x1000 and 10
    // symbols, the strings start at 0x1000 + 180.
    end = std::max(end, stringsAt + std::max<uint64_t>(get32(length.data()), 4));
  }

  // A certificate table right after the image signs the module alone. One
  // further on signs the whole package and lies after the archive, so it is
  // not part of the image.
  if (certSize != 0 && certOffset >= end && certOffset - end < kCertificateAlignment) end = certOffset + certSize;

  if (end > fileSize) return std::nullopt;
  return end;
}

}  // namespace sfx
