#include "imaging/readers/jpeg_frames.h"

#include "imaging/image/pixel_limit.h"
#include "imaging/readers/byte_fields.h"
#include "imaging/readers/side_data.h"

namespace imaging {

namespace {

constexpr std::uint8_t kMarkerByte = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
// Real encoders write about ten scans to a progressive frame; a decoder passes over
// the whole frame for each one, so a hundred scans already cost it four times what a
// frame of ten does. Three times what encoders write stays within twice that cost.
constexpr std::size_t kMostScansPerFrame = 32;

// SOF0 to SOF15, less the three codes of that range that are not frame headers:
// DHT (C4), JPG (C8) and DAC (CC).
bool isFrameHeader(std::uint8_t code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// TEM and RST0 to RST7 carry no length; a second SOI neither.
bool standsAlone(std::uint8_t code) { return code == 0x01 || (code >= 0xD0 && code <= kStartOfImage); }

}  // namespace

bool JpegFramesWithinBounds(std::span<const std::uint8_t> data) {
  if (data.size() < 2 || data[0] != kMarkerByte || data[1] != kStartOfImage) return true;
  std::size_t at = 2;
  std::size_t scans = 0;
  // Every segment but the scans' headers, its marker counted: tables, comments,
  // application data. The decoders read each table they are given, however many
  // replace one another.
  std::uint64_t sideData = 0;
  for (;;) {
    // Decoders look for the next marker byte by byte, passing over garbage and
    // entropy-coded data, so a frame header after either is found here too. Fill
    // bytes FF repeat; FF 00 is a data byte.
    while (at < data.size() && data[at] != kMarkerByte) ++at;
    while (at < data.size() && data[at] == kMarkerByte) ++at;
    if (at >= data.size()) return true;
    const std::uint8_t code = data[at++];
    if (code == 0 || standsAlone(code)) continue;
    if (code == kEndOfImage || at + 2 > data.size()) return true;
    // The length counts itself; a shorter one stops every decoder.
    const std::size_t length = Big16(data, at);
    if (length < 2) return true;
    // Precision, then the number of lines and the samples per line.
    if (isFrameHeader(code)) {
      if (at + 7 <= data.size() && !WithinPixelLimit(Big16(data, at + 5), Big16(data, at + 3))) return false;
      scans = 0;
    } else if (code == kStartOfScan && ++scans > kMostScansPerFrame) {
      return false;
    }
    if (code != kStartOfScan && (sideData += 2 + length) > kMostSideDataBytes) return false;
    at += length;
  }
}

}  // namespace imaging
