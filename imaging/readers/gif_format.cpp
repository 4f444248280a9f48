/*
 * Finds the first image of a GIF, copies it with the screen header and the last graphic control
 * into a single-image GIF stream, and decodes its LZW data into 32-bit pixels. Reader throws
 * OutOfData on any read past the end, and ParseGif turns that into a Corrupt result, so parseFrame
 * can index without its own checks. parseFrame records where the frame and its colour table lie in
 * the source. DecodeGifFrame must be given those same bytes; it feeds CodeReader's codes through
 * decodeLzw into PixelWriter.
 */
#include "imaging/readers/gif_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "imaging/image/pixel_limit.h"

namespace imaging {

namespace {

// A read past the data: the walk stops and the GIF counts as corrupt.
struct OutOfData {};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t at(std::size_t position) const {
    if (position >= bytes_.size()) throw OutOfData{};
    return bytes_[position];
  }
  std::uint16_t word(std::size_t position) const {
    return static_cast<std::uint16_t>(at(position) | (at(position + 1) << 8));
  }
  // Steps over a run of data sub-blocks and their terminating 0.
  void skipSubBlocks(std::size_t& position) const {
    while (at(position) != 0) position += 1 + at(position);
    // Steps past the 0 that ends the run; each sub-block is a length byte and that many bytes, so
    // the run 3,a,b,c,0 moves position by 5.
    position += 1;
  }
  std::span<const std::uint8_t> range(std::size_t start, std::size_t end) const {
    if (start > end || end > bytes_.size()) throw OutOfData{};
    return bytes_.subspan(start, end - start);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

bool hasGifSignature(std::span<const std::uint8_t> source) {
  if (source.size() < 6) return false;
  std::string signature;
  for (std::size_t i = 0; i < 6; ++i)
    signature += static_cast<char>(std::tolower(static_cast<unsigned char>(source[i])));
  return signature == "gif89a" || signature == "gif87a";
}

// The low three bits n give 2^(n+1) entries: 0 gives 2, 7 gives 256.
std::size_t tableCount(std::uint8_t packed) { return std::size_t{1} << ((packed & 7) + 1); }

// Any status other than Frame leaves every offset at its default.
GifFrame parseFrame(const Reader& in) {
  GifFrame frame;
  frame.status = GifParseStatus::NotTaken;

  std::size_t colorCount = 0;
  // The header and logical screen descriptor take 13 bytes. A global table, flagged by bit 7 of
  // the packed byte at 10, follows at 3 bytes per entry, so 256 entries end the header at 781.
  std::size_t headerLength = 13;
  const std::uint8_t screenPacked = in.at(10);
  if (screenPacked & 0x80) {
    colorCount = tableCount(screenPacked);
    headerLength = 13 + 3 * colorCount;
  }

  std::size_t position = headerLength;
  std::size_t lastControl = 0;
  bool transparent = false;
  std::int32_t transparentIndex = -1;
  std::uint8_t block = 0;
  for (;;) {
    block = in.at(position);
    if (block == 0x00) {
      position += 1;
    } else if (block == 0x21) {
      const std::size_t label = position + 1;
      switch (in.at(label)) {
        // Application extension: label+1 holds the length of its fixed block, so label + length +
        // 2 is its first data sub-block.
        case 0xFF:
          position = label + in.at(label + 1) + 2;
          in.skipSubBlocks(position);
          break;
        // Graphic control: bit 0 of its packed byte flags transparency and label+5 holds the
        // index. The introducer, label, size byte, 4-byte block and terminator make 8 bytes, so
        // label+7 is the next block. A later control replaces an earlier one.
        case 0xF9:
          transparent = (in.at(label + 2) & 1) != 0;
          if (transparent) transparentIndex = in.at(label + 5);
          lastControl = label - 1;
          position = label + 7;
          break;
        default:
          position = label + 1;
          in.skipSubBlocks(position);
          break;
      }
    } else {
      break;
    }
  }
  if (block != 0x2C) return frame;

  const std::size_t frameStart = position;
  // Image descriptor: 0x2C, then words for left, top, width and height at +1, +3, +5 and +7, then
  // packed flags at +9. After those come any local table, the LZW minimum code size and the data
  // sub-blocks.
  const std::uint8_t framePacked = in.at(frameStart + 9);
  const bool localTable = (framePacked & 0x80) != 0;
  position = frameStart + 9;
  if (localTable) {
    colorCount = tableCount(framePacked);
    position += 3 * colorCount;
  }
  position += 2;
  in.skipSubBlocks(position);
  const std::size_t frameEnd = position - 1;
  if (frameEnd - frameStart < 3 || colorCount == 0) return frame;

  std::vector<std::uint8_t>& out = frame.frameStream;
  const auto header = in.range(0, headerLength);
  out.assign(header.begin(), header.end());
  if (lastControl > 0) {
    const auto control = in.range(lastControl, lastControl + 8);
    out.insert(out.end(), control.begin(), control.end());
  }
  const std::size_t copiedFrame = out.size();
  const auto image = in.range(frameStart, frameEnd + 1);
  out.insert(out.end(), image.begin(), image.end());
  out.push_back(0x3B);
  // The frame becomes the whole picture: its offset goes, its size becomes the screen's.
  std::fill(out.begin() + copiedFrame + 1, out.begin() + copiedFrame + 5, std::uint8_t{0});
  // Both the frame's offset and the screen's size now describe the frame alone. A 20x10 frame at
  // 5,5 on a 100x100 screen becomes a 20x10 screen with the frame at 0,0.
  std::copy(out.begin() + copiedFrame + 5, out.begin() + copiedFrame + 9, out.begin() + 6);

  const std::size_t ownTable = localTable ? frameStart + 10 : 13;
  in.range(ownTable, ownTable + 3 * colorCount);  // the colours must lie in the data
  if (transparent) {
    // The platform decoder then reports colour indices as grey levels.
    const std::size_t ramp = localTable ? copiedFrame + 10 : 13;
    // Entry i becomes (i, i, i); colorCount is at most 256, so every index fits a byte. A global
    // table sits at 13 in both the source and out, while a local one sits ten bytes after the
    // copied 0x2C.
    for (std::size_t i = 0; i < colorCount; ++i)
      std::fill_n(out.begin() + ramp + 3 * i, 3, static_cast<std::uint8_t>(i));
  } else {
    // An earlier transparent control can leave its index behind after a later control without
    // transparency; this clears it.
    transparentIndex = -1;
  }

  frame.status = GifParseStatus::Frame;
  frame.transparentIndex = transparentIndex;
  frame.colorTable = ownTable;
  frame.colorCount = colorCount;
  frame.frameStart = frameStart;
  frame.frameEnd = frameEnd;
  frame.width = in.word(frameStart + 5);
  frame.height = in.word(frameStart + 7);
  return frame;
}

// Where decoded indices land: rows in file order, or in the four interlace passes.
class PixelWriter {
 public:
  // The writer fills a width x height buffer of 4-byte BGRA pixels, with file row 0 in the
  // buffer's last row. Each put advances the column and then the row, so width*height puts fill
  // the buffer and any later ones are ignored.
  PixelWriter(std::span<const std::uint8_t> table, std::int32_t transparentIndex, std::uint8_t* pixels,
              std::int32_t width, std::int32_t height, bool interlaced)
      : table_(table),
        transparent_(transparentIndex),
        pixels_(pixels),
        width_(width),
        height_(height),
        interlaced_(interlaced) {}

  bool full() const { return pass_ >= 4; }

  void put(std::uint8_t index) {
    if (full()) return;
    if (index != transparent_) {
      std::uint8_t* p = pixels_ + ((static_cast<std::size_t>(height_ - 1 - row_) * width_) + column_) * 4;
      const std::size_t entry = std::size_t{index} * 3;
      if (entry + 2 < table_.size()) {
        p[0] = table_[entry + 2];
        p[1] = table_[entry + 1];
        p[2] = table_[entry];
      } else {
        p[0] = p[1] = p[2] = 0;  // an index beyond the table shows black
      }
      p[3] = 255;
    }
    if (++column_ < width_) return;
    column_ = 0;
    nextRow();
  }

 private:
  void nextRow() {
    // Interlaced rows come in four passes that start at 0, 4, 2 and 1 and step by 8, 8, 4 and 2.
    // For height 10 the order is 0, 8; 4; 2, 6; 1, 3, 5, 7, 9. Passes that start past the last row
    // are skipped.
    static constexpr std::array<std::int32_t, 4> kStart{0, 4, 2, 1};
    static constexpr std::array<std::int32_t, 4> kStep{8, 8, 4, 2};
    if (!interlaced_) {
      if (++row_ >= height_) pass_ = 4;
      return;
    }
    row_ += kStep[pass_];
    while (row_ >= height_ && ++pass_ < 4) row_ = kStart[pass_];
  }

  std::span<const std::uint8_t> table_;
  std::int32_t transparent_;
  std::uint8_t* pixels_;
  std::int32_t width_;
  std::int32_t height_;
  bool interlaced_;
  std::int32_t row_ = 0;
  std::int32_t column_ = 0;
  int pass_ = 0;
};

// Bits of the concatenated data sub-blocks, least significant first.
class CodeReader {
 public:
  CodeReader(std::span<const std::uint8_t> data, std::size_t firstBlock) : data_(data), block_(firstBlock) {}

  // -1 when the data ends first.
  std::int32_t read(int size) {
    while (bitCount_ < size) {
      if (left_ == 0) {
        // A 0 length byte ends the data. A sub-block whose length runs past the span also ends it,
        // before any of its bytes are read.
        if (block_ >= data_.size() || data_[block_] == 0) return -1;
        left_ = data_[block_];
        next_ = block_ + 1;
        block_ = next_ + left_;
        if (block_ > data_.size()) return -1;
      }
      buffer_ |= static_cast<std::uint32_t>(data_[next_++]) << bitCount_;
      bitCount_ += 8;
      --left_;
    }
    // The low size bits make the code and the rest stay buffered. Bytes 0x8C, 0x2D read as 3-bit
    // codes give 4, 1, 6.
    const std::int32_t code = static_cast<std::int32_t>(buffer_ & ((1u << size) - 1));
    buffer_ >>= size;
    bitCount_ -= size;
    return code;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t block_;
  std::size_t next_ = 0;
  std::size_t left_ = 0;
  std::uint32_t buffer_ = 0;
  int bitCount_ = 0;
};

// Each code above end stands for a prefix code plus one suffix byte. first holds the string's
// first byte, so adding an entry needs no walk. Decoding stops at the end code, when the data runs
// out, at an invalid code, or once the writer is full.
void decodeLzw(CodeReader& codes, int minCodeSize, PixelWriter& out) {
  constexpr int kMaxCodes = 4096;
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  std::array<std::uint8_t, kMaxCodes> first{};
  std::array<std::uint8_t, kMaxCodes> stack{};

  const std::int32_t clear = 1 << minCodeSize;
  const std::int32_t end = clear + 1;
  for (std::int32_t i = 0; i < clear; ++i) {
    suffix[i] = first[i] = static_cast<std::uint8_t>(i);
    prefix[i] = 0;
  }
  int codeSize = minCodeSize + 1;
  std::int32_t next = end + 1;
  std::int32_t previous = -1;

  while (!out.full()) {
    const std::int32_t code = codes.read(codeSize);
    if (code < 0 || code == end) return;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = end + 1;
      previous = -1;
      continue;
    }
    std::int32_t string = code;
    std::size_t depth = 0;
    if (previous < 0) {
      if (code >= clear) return;
    } else if (code > next || (code == next && next >= kMaxCodes)) {
      return;
    } else {
      // Code next stands for previous's string plus that string's first byte; that byte is pushed
      // first so it comes out last.
      if (code == next) {
        stack[depth++] = first[previous];
        string = previous;
      }
      // Once 4096 codes exist, no entry is added and the width stays 12 until a clear. Below that,
      // the width grows when next reaches 2^codeSize, for example to 4 bits at 8.
      if (next < kMaxCodes) {
        prefix[next] = static_cast<std::uint16_t>(previous);
        first[next] = first[previous];
        suffix[next] = code == next ? first[previous] : first[code];
        ++next;
        if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
      }
    }
    // The walk follows prefixes back to a literal, so the stack holds the string reversed and is
    // popped into the writer in order.
    while (string >= clear) {
      stack[depth++] = suffix[string];
      string = prefix[string];
    }
    stack[depth++] = static_cast<std::uint8_t>(string);
    while (depth > 0) out.put(stack[--depth]);
    previous = code;
  }
}

}  // namespace

GifFrame ParseGif(std::span<const std::uint8_t> source) {
  if (!hasGifSignature(source)) return {};
  try {
    return parseFrame(Reader(source));
  } catch (const OutOfData&) {
    GifFrame corrupt;
    corrupt.status = GifParseStatus::Corrupt;
    return corrupt;
  }
}

bool GifWithinPixelLimit(std::span<const std::uint8_t> source) {
  if (!hasGifSignature(source)) return true;
  const Reader in(source);
  try {
    if (!WithinPixelLimit(in.word(6), in.word(8))) return false;
    const std::uint8_t screenPacked = in.at(10);
    std::size_t position = 13 + ((screenPacked & 0x80) ? 3 * tableCount(screenPacked) : 0);
    for (;;) {
      const std::uint8_t block = in.at(position);
      if (block == 0x00) {
        position += 1;
      } else if (block == 0x21) {
        position += 2;
        in.skipSubBlocks(position);
      } else if (block == 0x2C) {
        if (!WithinPixelLimit(in.word(position + 5), in.word(position + 7))) return false;
        const std::uint8_t packed = in.at(position + 9);
        position += 11 + ((packed & 0x80) ? 3 * tableCount(packed) : 0);  // past the LZW code size
        in.skipSubBlocks(position);
      } else {
        return true;
      }
    }
  } catch (const OutOfData&) {
    return true;  // what could be read declares nothing too large
  }
}

bool DecodeGifFrame(std::span<const std::uint8_t> source, const GifFrame& frame, std::uint8_t* pixels) {
  if (frame.status != GifParseStatus::Frame || frame.width < 1 || frame.height < 1) return false;
  if (frame.frameEnd >= source.size()) return false;
  const std::span<const std::uint8_t> image = source.subspan(frame.frameStart, frame.frameEnd + 1 - frame.frameStart);
  const std::uint8_t packed = image[9];
  const std::size_t codeSizeAt = 10 + ((packed & 0x80) ? 3 * tableCount(packed) : 0);
  const int minCodeSize = image[codeSizeAt];
  if (minCodeSize < 1 || minCodeSize > 8) return false;  // indices are bytes

  // Colours come from the file's own table at colorTable, not from the grey ramp written into
  // frameStream.
  PixelWriter out(source.subspan(frame.colorTable, 3 * frame.colorCount), frame.transparentIndex, pixels, frame.width,
                  frame.height, (packed & 0x40) != 0);
  CodeReader codes(image, codeSizeAt + 1);
  // Whatever the decoder leaves unwritten is filled with index 0 below, so a short or broken
  // stream still gives a whole picture.
  decodeLzw(codes, minCodeSize, out);
  while (!out.full()) out.put(0);
  return true;
}

}  // namespace imaging
