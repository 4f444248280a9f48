// Chunk walk of the PNG reader: IHDR, PLTE, tRNS and IDAT are taken, every
// other chunk is skipped unchecked, and the walk trusts only its length tests.
#include "png_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "imaging/image/pixel_limit.h"
#include "inflate.h"
#include "png_pixels.h"

namespace imaging {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Reads four bytes with the most significant first, which is how PNG stores every length, CRC and
// IHDR dimension; the caller must have four bytes readable at p.
std::uint32_t readBigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// walk gathers the header, palette and transparency into info_ and joins the data of every IDAT
// into idat_; decode follows a successful walk and consumes idat_.
class ChunkWalk {
 public:
  explicit ChunkWalk(PngZlib* zlib) : zlib_(zlib) {}

  // Each chunk takes 12 bytes besides its data (length, type, CRC), so a 13-byte IHDR moves pos on
  // by 25.
  bool walk(std::span<const std::uint8_t> bytes) {
    std::size_t pos = kSignature.size();
    for (;;) {
      // Data that ends where the next chunk would begin lacks only its IEND.
      if (bytes.size() < pos || bytes.size() - pos < 12) return true;
      const std::uint32_t length = readBigEndian(&bytes[pos]);
      // The subtraction cannot wrap, because at least 12 bytes were just found past pos; a length
      // that reaches past the end fails the walk instead of being cut short.
      if (length >= 0x80000000u || bytes.size() - pos - 12 < length) return false;
      const std::uint8_t* typeAndData = &bytes[pos + 4];
      const std::span<const std::uint8_t> data(typeAndData + 4, length);
      // Without zlib the stored CRC is taken as 0, which crcMatches accepts without calling zlib_,
      // so a null zlib_ is never dereferenced.
      const std::uint32_t storedCrc = zlib_ ? readBigEndian(typeAndData + 4 + length) : 0;
      pos += 12 + std::size_t{length};
      if (isType(typeAndData, "IEND")) return true;
      // An empty chunk other than IEND is skipped whole, so a zero-length PLTE or tRNS changes
      // nothing and its CRC is not checked.
      if (length == 0) continue;
      const std::span<const std::uint8_t> checked(typeAndData, length + 4);
      if (isType(typeAndData, "IHDR")) {
        if (!readIHDR(data, checked, storedCrc)) return false;
      } else if (isType(typeAndData, "PLTE")) {
        if (!readPLTE(data, checked, storedCrc)) return false;
      } else if (isType(typeAndData, "tRNS")) {
        readTRNS(data, checked, storedCrc);
      } else if (isType(typeAndData, "IDAT")) {
        // IDAT pieces are appended in file order, so data split over several chunks forms one zlib
        // stream.
        if (!crcMatches(checked, storedCrc)) return false;
        idat_.insert(idat_.end(), data.begin(), data.end());
      }
    }
  }

  PngDecodeResult decode(PngImageSink& sink) {
    PngDecodeResult result;
    const std::size_t size = DecodedDataSize(info_.header);
    if (idat_.empty() || size == 0) return result;
    std::vector<std::uint8_t> decoded(size);
    bool inflated = zlib_ && zlib_->uncompress(decoded, idat_);
    if (!inflated) {
      // InflateData needs a zero-filled output and leaves the bytes it does not reach as they are,
      // while a failed zlib call may have written part of the buffer.
      std::fill(decoded.begin(), decoded.end(), std::uint8_t{0});
      inflated = InflateData(decoded, idat_);
    }
    // Swapping with an empty vector releases idat_'s memory, which clear would keep, before the
    // pixel buffer is made.
    std::vector<std::uint8_t>().swap(idat_);
    if (!inflated) return result;

    PrepareGreyPalette(info_);
    const PngHeader& h = info_.header;
    std::uint8_t* bits = sink.InitializeDIB(h.width, h.height);
    if (!bits) return result;
    const bool converted =
        h.interlaceMethod == 0 ? UnfilterNonInterlaced(decoded, info_, bits) : UnfilterInterlaced(decoded, info_, bits);
    // Destroying the image here means a failed decode leaves the sink holding no image.
    if (!converted) {
      sink.DestroyDIB();
      return result;
    }
    result.decoded = true;
    // Colour types 4 and 6 carry alpha in every pixel; the other types have it only when a tRNS
    // set a transparent key.
    result.hasAlpha = h.colourType == 4 || h.colourType == 6 || info_.transparentKey != -1;
    result.width = h.width;
    result.height = h.height;
    return result;
  }

 private:
  // A stored CRC of 0 is never checked; a computed 0 or a failed call counts as
  // a mismatch.
  bool crcMatches(std::span<const std::uint8_t> typeAndData, std::uint32_t storedCrc) const {
    if (storedCrc == 0) return true;
    const std::optional<std::uint32_t> crc = zlib_->crc32(typeAndData);
    return crc && *crc != 0 && *crc == storedCrc;
  }

  // A later IHDR replaces an earlier one. An IHDR too short for its fields is
  // refused rather than read past its end.
  bool readIHDR(std::span<const std::uint8_t> data, std::span<const std::uint8_t> checked, std::uint32_t crc) {
    // The 13 bytes are width, height, bit depth, colour type, compression, filter and interlace.
    if (!crcMatches(checked, crc) || data.size() < 13) return false;
    const auto width = static_cast<std::int32_t>(readBigEndian(&data[0]));
    const auto height = static_cast<std::int32_t>(readBigEndian(&data[4]));
    // A dimension of 2^31 or more turns negative in the cast and fails the test against 1; the
    // compression and filter methods must both be 0.
    if (width < 1 || height < 1 || data[10] != 0 || data[11] != 0) return false;
    const std::uint8_t depth = data[8];
    const std::uint8_t colourType = data[9];
    const std::uint8_t interlace = data[12];
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return false;
    if (colourType != 0 && colourType != 2 && colourType != 3 && colourType != 4 && colourType != 6) return false;
    if (interlace > 1) return false;
    if (!WithinPixelLimit(width, height)) return false;
    // Only the header is replaced; a palette or transparency read under an earlier IHDR stays.
    info_.header = {width, height, depth, colourType, interlace};
    return true;
  }

  bool readPLTE(std::span<const std::uint8_t> data, std::span<const std::uint8_t> checked, std::uint32_t crc) {
    const std::uint8_t colourType = info_.header.colourType;
    if (colourType == 0 || colourType == 4) return true;
    if (!crcMatches(checked, crc) || data.size() % 3 != 0) return false;
    info_.palette.assign(data.begin(), data.end());
    return true;
  }

  void readTRNS(std::span<const std::uint8_t> data, std::span<const std::uint8_t> checked, std::uint32_t crc) {
    const std::uint8_t colourType = info_.header.colourType;
    if (colourType == 4 || colourType == 6 || !crcMatches(checked, crc)) return;
    // A grey key needs one 16-bit sample and an RGB key needs three; a chunk too short for that
    // clears the key but keeps any alpha table already stored.
    if ((colourType == 0 && data.size() < 2) || (colourType == 2 && data.size() < 6)) {
      info_.transparentKey = -1;
      return;
    }
    info_.alphaTable.assign(data.begin(), data.end());
    if (colourType == 0) {
      info_.transparentKey = data[1];
    } else if (colourType == 2) {
      // The low bytes of red, green and blue are packed together: samples 0x0012, 0x0034 and
      // 0x0056 give the key 0x123456.
      info_.transparentKey = data[1] * 65536 + data[3] * 256 + data[5];
    } else {
      // For a palette, entries beyond the chunk are padded with 255 (opaque), so the table covers
      // all 256 indices, and key 0 marks that transparency is present.
      if (info_.alphaTable.size() < 256) info_.alphaTable.resize(256, 255);
      info_.transparentKey = 0;
    }
  }

  PngZlib* zlib_;
  PngSampleInfo info_;
  std::vector<std::uint8_t> idat_;
};

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

PngDecodeResult DecodePngImage(std::span<const std::uint8_t> bytes, PngZlib* zlib, PngImageSink& sink) {
  ChunkWalk walk(zlib);
  if (!walk.walk(bytes)) return {};
  return walk.decode(sink);
}

}  // namespace imaging
