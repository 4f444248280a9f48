// Fuzz input turned into a 7z archive whose two checksums are right, so that
// mutations reach the header parser instead of stopping at the signature
// header. Input: packed-data length (4 bytes, little-endian), packed data, header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sfx::test {

// Signature header, packed data, header; a length past the input takes all of it.
std::vector<uint8_t> archiveWithChecksums(const uint8_t* data, size_t size);

// The input that gives back a real archive (a seed); nothing for other bytes.
std::optional<std::vector<uint8_t>> checksummedInputOf(const std::vector<uint8_t>& archive);

}  // namespace sfx::test
