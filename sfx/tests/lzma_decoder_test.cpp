// Our LZMA decoder at the edges of the format: each stream is decoded whole
// and in one-byte pieces, by our stage and by the reference one, which must
// give the same bytes and the same verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sfx/archive.h"
#include "sfx/byte_source.h"
#include "sfx/lzma_decoder.h"
#include "sfx/tests/lzma_input.h"
#include "sfx/tests/lzma_writer.h"
#include "sfx/tests/test_archives.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/test_paths.h"

namespace sfx::test {
namespace {

// Repeats one line, each copy followed by a digit cycling 0 to 9, then cuts to `size`; 20000 bytes
// end part-way through a line.
std::vector<uint8_t> textBytes(size_t size) {
  const std::string line = "The quick brown fox jumps over the lazy dog, again and again.\n";
  std::vector<uint8_t> bytes;
  for (size_t i = 0; bytes.size() < size; ++i) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back(uint8_t('0' + i % 10));
  }
  bytes.resize(size);
  return bytes;
}

// Takes `a` by value and appends `b`, so calls nest as cat(cat(x, y), z) without touching their
// arguments.
std::vector<uint8_t> cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The properties byte, then the dictionary size little-endian: 1 << 16 gives {p, 0x00, 0x00, 0x01,
// 0x00}.
std::vector<uint8_t> lzmaProperties(const LzmaWriter& writer, uint32_t dictionary) {
  return {writer.properties(), uint8_t(dictionary), uint8_t(dictionary >> 8), uint8_t(dictionary >> 16),
          uint8_t(dictionary >> 24)};
}

// An LZMA2 chunk; `reset` 0-3 is none, state, state and properties, all.
std::vector<uint8_t> lzma2Chunk(unsigned reset, size_t unpacked, const std::vector<uint8_t>& packed,
                                std::optional<uint8_t> properties = std::nullopt) {
  // Sizes are stored less one. Reset 3 with 20000 unpacked gives 19999 = 0x4E1F, so the bytes are
  // 0xE0, 0x4E, 0x1F; the unpacked size keeps 21 bits and the packed size 16.
  std::vector<uint8_t> chunk{uint8_t(0x80 | reset << 5 | (unpacked - 1) >> 16), uint8_t((unpacked - 1) >> 8),
                             uint8_t(unpacked - 1), uint8_t((packed.size() - 1) >> 8), uint8_t(packed.size() - 1)};
  // Only chunks that reset properties carry the properties byte.
  if (properties) chunk.push_back(*properties);
  return cat(chunk, packed);
}

std::vector<uint8_t> storedChunk(bool resetDictionary, const std::vector<uint8_t>& data) {
  // Control 1 resets the dictionary and 2 keeps it; the size less one follows in two bytes, so
  // 5000 bytes give {1, 0x13, 0x87}.
  return cat({uint8_t(resetDictionary ? 1 : 2), uint8_t((data.size() - 1) >> 8), uint8_t(data.size() - 1)}, data);
}

// `complete` says whether both decoders must end cleanly with outSize bytes; an empty `expected`
// leaves the bytes checked only against the reference.
struct Case {
  std::string name;
  std::function<LzmaInput()> make;
  bool complete;
  std::vector<uint8_t> expected;  // checked when complete
};

// Properties are read before finish() takes the stream, so every symbol must already be written.
LzmaInput lzmaStream(LzmaWriter& writer, uint32_t dictionary, uint64_t outSize) {
  LzmaInput input;
  input.properties = lzmaProperties(writer, dictionary);
  input.outSize = outSize;
  input.stream = writer.finish();
  return input;
}

// Every LZMA2 stream here declares the same dictionary; properties and resets travel inside the
// chunks.
LzmaInput lzma2Stream(const std::vector<uint8_t>& stream, uint64_t outSize) {
  LzmaInput input;
  input.lzma2 = true;
  input.properties = {16};  // 2 MiB
  input.outSize = outSize;
  input.stream = stream;
  return input;
}

const std::vector<uint8_t> kText = textBytes(20000);
const std::vector<uint8_t> kMixed = mixedBytes(30000, 7);

std::vector<Case> cases() {
  return {
      {"EndMarkerAtTheDeclaredSize",
       [] {
         // The dictionary of 1 << 16 exceeds the 20000 bytes, so nothing wraps.
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 16);
         w.endMarker();
         return lzmaStream(w, 1 << 16, kText.size());
       },
       true, kText},
      {"NoEndMarkerAtTheDeclaredSize",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kMixed, 1 << 16);
         return lzmaStream(w, 1 << 16, kMixed.size());
       },
       true, kMixed},
      {"EndMarkerBeforeTheDeclaredSize",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 16);
         w.endMarker();
         // One byte more is declared than the marker leaves, so the marker arrives short of the
         // size and the case expects a refusal.
         return lzmaStream(w, 1 << 16, kText.size() + 1);
       },
       false,
       {}},
      {"MoreDataThanDeclared",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 16);
         // A literal beyond the declared size; the case expects this extra symbol to make the
         // stream incomplete.
         w.literal('x');
         return lzmaStream(w, 1 << 16, kText.size());
       },
       false,
       {}},
      {"DistanceToTheLastByteProduced",
       [] {
         LzmaWriter w(3, 0, 2);
         w.literal('a');
         w.literal('b');
         // Distances count from zero. After 'a', 'b', match(1, 5) copies from two back,
         // overlapping itself, which gives abababa.
         w.match(1, 5);
         return lzmaStream(w, 1 << 16, 7);
       },
       true,
       {'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
      {"DistanceBeyondTheDataProduced",
       [] {
         LzmaWriter w(3, 0, 2);
         w.literal('a');
         w.literal('b');
         // Distance 2 reaches three bytes back when only two exist.
         w.match(2, 5);
         return lzmaStream(w, 1 << 16, 7);
       },
       false,
       {}},
      {"RepeatBeforeAnyData",
       [] {
         LzmaWriter w(3, 0, 2);
         // A short repeat as the first symbol has no earlier byte to copy.
         w.shortRepeat();
         return lzmaStream(w, 1 << 16, 1);
       },
       false,
       {}},
      {"RepeatsOfEveryKind",
       [] {
         LzmaWriter w(3, 0, 2);
         for (uint8_t c : std::string_view("abcdefgh")) w.literal(c);
         w.match(3, 2);  // ef
         w.match(7, 3);  // bcd
         w.repeat(1, 2);
         w.repeat(0, 2);
         w.shortRepeat();
         w.match(0, 4);
         w.repeat(3, 3);
         w.repeat(2, 2);
         w.endMarker();
         // The size comes from the writer's own decoding, and `expected` stays empty, so only the
         // two decoders are compared.
         const size_t size = w.decoded().size();
         return lzmaStream(w, 1 << 16, size);
       },
       true,
       {}},
      {"DictionarySmallerThanTheStreamWrapsAround",
       [] {
         LzmaWriter w(3, 0, 2);
         // A 4096-byte dictionary against 30000 bytes makes the buffer wrap about seven times.
         w.compress(kMixed, 4096);
         return lzmaStream(w, 4096, kMixed.size());
       },
       true, kMixed},
      {"DistanceBeyondTheDictionary",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 16);
         // Distance 5000 reaches past the 4096-byte dictionary the stream declares, though the
         // writer compressed with 1 << 16.
         w.match(5000, 10);
         return lzmaStream(w, 4096, kText.size() + 10);
       },
       false,
       {}},
      {"LargestLiteralContextOfLzma",
       [] {
         LzmaWriter w(8, 4, 4);
         w.compress(kMixed, 1 << 16);
         return lzmaStream(w, 1 << 16, kMixed.size());
       },
       true, kMixed},
      {"LzmaCutShort",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kMixed, 1 << 16);
         LzmaInput input = lzmaStream(w, 1 << 16, kMixed.size());
         // Dropping the last three bytes leaves the declared size out of reach.
         input.stream.resize(input.stream.size() - 3);
         return input;
       },
       false,
       {}},
      {"Lzma2StateResetKeepsTheDictionary",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 20);
         // The first chunk resets everything and carries properties.
         const std::vector<uint8_t> first = lzma2Chunk(3, kText.size(), w.finish(), w.properties());
         // The coder state restarts while the writer keeps its history, matching chunk reset 1
         // below.
         w.resetState();
         w.compress(kMixed, 1 << 20);
         // This decodes only if the state reset kept the first chunk in the dictionary.
         w.match(uint32_t(w.decoded().size() - 1), 20);  // back to the very first byte
         const size_t secondSize = w.decoded().size() - kText.size();
         const std::vector<uint8_t> second = lzma2Chunk(1, secondSize, w.finish());
         // The closing 0 control byte ends the LZMA2 stream.
         return lzma2Stream(cat(cat(first, second), {0}), w.decoded().size());
       },
       true,
       {}},
      {"Lzma2NewPropertiesWithoutDictionaryReset",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 20);
         const std::vector<uint8_t> first = lzma2Chunk(3, kText.size(), w.finish(), w.properties());
         // Chunk reset 2 sends new settings but keeps the dictionary, so matches into the first
         // copy of the text must still resolve.
         w.setProperties(0, 2, 0);
         w.compress(kText, 1 << 20);
         const std::vector<uint8_t> second = lzma2Chunk(2, kText.size(), w.finish(), w.properties());
         // There is no closing 0 here, yet the case counts as complete at the declared size.
         return lzma2Stream(cat(first, second), w.decoded().size());
       },
       true, cat(kText, kText)},
      {"Lzma2DictionaryResetForgetsEarlierData",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kText, 1 << 20);
         const std::vector<uint8_t> first = lzma2Chunk(3, kText.size(), w.finish(), w.properties());
         // The writer still holds the first copy while chunk reset 3 tells the decoder to forget
         // it, so matches into it point at nothing.
         w.resetState();
         w.compress(kText, 1 << 20);
         const std::vector<uint8_t> second = lzma2Chunk(3, kText.size(), w.finish(), w.properties());
         return lzma2Stream(cat(first, second), w.decoded().size());
       },
       false,
       {}},
      {"Lzma2StoredDataIsPartOfTheDictionary",
       [] {
         const std::vector<uint8_t> stored(kMixed.begin(), kMixed.begin() + 5000);
         // The stored chunk starts a fresh dictionary.
         const std::vector<uint8_t> chunk1 = storedChunk(true, stored);
         // Written as literals only for the writer to have them as history;
         // its matches into them then reach into the stored chunk.
         LzmaWriter w(3, 0, 2);
         for (uint8_t b : stored) w.literal(b);
         // The literals' encoding is thrown away; the stored chunk gives the decoder the same
         // bytes.
         w.finish();
         w.resetState();
         w.compress(kMixed, 1 << 20);
         // State and properties start fresh while the dictionary keeps the stored bytes.
         const std::vector<uint8_t> chunk2 = lzma2Chunk(2, kMixed.size(), w.finish(), w.properties());
         // Three more stored bytes follow without any reset.
         const std::vector<uint8_t> chunk3 = storedChunk(false, {'e', 'n', 'd'});
         return lzma2Stream(cat(cat(chunk1, chunk2), chunk3), stored.size() + kMixed.size() + 3);
       },
       true, cat(cat(std::vector<uint8_t>(kMixed.begin(), kMixed.begin() + 5000), kMixed), {'e', 'n', 'd'})},
      {"Lzma2LiteralContextBeyondFourBits",
       [] {
         LzmaWriter w(4, 1, 2);
         w.compress(kText, 1 << 20);
         // The first two settings sum to 5, past the 4 that LZMA2 allows for literal context and
         // position bits.
         return lzma2Stream(lzma2Chunk(3, kText.size(), w.finish(), w.properties()), kText.size());
       },
       false,
       {}},
      {"Lzma2LiteralContextOfFourBits",
       [] {
         LzmaWriter w(4, 0, 4);
         w.compress(kText, 1 << 20);
         // These settings sum to exactly 4, which must still decode.
         return lzma2Stream(lzma2Chunk(3, kText.size(), w.finish(), w.properties()), kText.size());
       },
       true, kText},
      {"Lzma2ChunkCutShort",
       [] {
         LzmaWriter w(3, 0, 2);
         w.compress(kMixed, 1 << 20);
         std::vector<uint8_t> stream = lzma2Chunk(3, kMixed.size(), w.finish(), w.properties());
         // Two bytes are cut while the chunk header still declares the full packed size.
         stream.resize(stream.size() - 2);
         return lzma2Stream(stream, kMixed.size());
       },
       false,
       {}},
  };
}

void saveSeed(const std::string& name, const LzmaInput& input) {
  // Only inputs of at most 64 KiB are written as fuzz seeds.
  const std::vector<uint8_t> bytes = lzmaInputBytes(input);
  if (bytes.size() <= 64 * 1024)
    velmora::test::writeSeed("sfx_lzma", name,
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void expectSameAsReference(LzmaInput input, bool complete, const std::vector<uint8_t>& expected) {
  // Whole, then in one-byte pieces read a few bytes at a time, so that every
  // input and output boundary falls inside symbols and matches.
  for (const auto& [pieceSize, readSize] : {std::pair<size_t, size_t>{0, 1 << 16}, {1, 7}}) {
    SCOPED_TRACE(pieceSize);
    input.pieceSize = pieceSize;
    input.readSize = readSize;
    const Decoded ours = decodeWithOurs(input);
    const Decoded reference = decodeWithReference(input);
    // Both decoders must reach the case's verdict, not only agree with each other.
    EXPECT_EQ(reference.complete, complete);
    EXPECT_EQ(ours.complete, complete);
    if (complete) {
      EXPECT_TRUE(ours.bytes == reference.bytes);
      if (!expected.empty()) {
        EXPECT_TRUE(ours.bytes == expected);
      }
      // A complete decode must give exactly outSize bytes.
      EXPECT_EQ(ours.bytes.size(), input.outSize);
    }
  }
}

TEST(LzmaDecoder, EdgesOfTheFormatDecodeAsTheReferenceDoes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const LzmaInput input = c.make();
    expectSameAsReference(input, c.complete, c.expected);
    saveSeed(c.name, input);
  }
}

// Without a declared size only the end marker ends the data, wherever the
// input is cut.
TEST(LzmaDecoder, EndMarkerEndsDataOfUnknownSize) {
  LzmaWriter writer(3, 0, 2);
  writer.compress(kText, 1 << 16);
  writer.endMarker();
  const std::vector<uint8_t> stream = writer.finish();
  // The stream is fed whole, in pieces of exactly kInputMargin bytes, and one byte at a time.
  for (const size_t piece : {stream.size(), size_t(LzmaDecoder::kInputMargin), size_t(1)}) {
    SCOPED_TRACE(piece);
    LzmaDecoder decoder;
    ASSERT_TRUE(decoder.allocateDictionary(1 << 16));
    ASSERT_TRUE(decoder.setProperties(3, 0, 2));
    decoder.restart(true, true);
    std::vector<uint8_t> held;  // input not yet taken, as a caller keeps it
    size_t given = 0;
    LzmaDecoder::Result result = LzmaDecoder::Result::Ok;
    // Feeding continues while the decoder progresses or asks for more; any other result ends the
    // loop and is checked below.
    while (result == LzmaDecoder::Result::Ok || result == LzmaDecoder::Result::NeedsInput) {
      const size_t more = std::min(piece, stream.size() - given);
      held.insert(held.end(), stream.begin() + ptrdiff_t(given), stream.begin() + ptrdiff_t(given + more));
      given += more;
      size_t consumed = 0;
      // The output limit is the whole buffer, and the last-input flag is set only once every
      // stream byte has been handed over.
      result = decoder.decode(decoder.bufferSize(), held.data(), held.size(), given == stream.size(), false, consumed);
      // Bytes not taken stay at the front of `held` and are offered again with the next piece.
      held.erase(held.begin(), held.begin() + ptrdiff_t(consumed));
    }
    EXPECT_EQ(result, LzmaDecoder::Result::Finished);
    // No input may remain after the end marker.
    EXPECT_TRUE(held.empty());
    ASSERT_EQ(decoder.position(), kText.size());
    // 20000 bytes fit the 1 << 16 dictionary without wrapping, so the text sits at its start.
    EXPECT_TRUE(std::equal(kText.begin(), kText.end(), decoder.dictionary()));
  }
}

TEST(LzmaDecoder, BadPropertiesAreRefusedBeforeDecoding) {
  LzmaInput lzma;
  // Each properties value must be turned down when the stage is created, before any stream byte is
  // read; this is why the LZMA2 stream can be empty.
  lzma.properties = {225, 0, 0, 1, 0};
  lzma.outSize = 10;
  EXPECT_EQ(decodeWithOurs(lzma).created, UnpackStatus::Damaged);
  LzmaInput lzma2 = lzma2Stream({}, 10);
  lzma2.properties = {41};
  EXPECT_EQ(decodeWithOurs(lzma2).created, UnpackStatus::Damaged);
}

// The archiver's own streams, as the module meets them.
TEST(LzmaDecoder, ArchiverStreamsDecodeAsTheReferenceDoes) {
  const fs::path work = velmora::test::scratchFolder("sfx_lzma_streams");
  writeBytes(work / "in" / "data.bin", cat(kMixed, kText));
  for (const std::string method : {"LZMA", "LZMA2"}) {
    SCOPED_TRACE(method);
    const fs::path archiveFile = work / (method + ".7z");
    // Filters off and a 64 KiB dictionary should leave one folder with one coder, as asserted
    // below.
    ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "data.bin"}, "-m0=" + method + ":d=64k -mf=off"));
    const std::vector<uint8_t> bytes = readBytes(archiveFile);
    MemorySource source(bytes);
    Archive archive;
    ASSERT_FALSE(readArchive(source, 0, archive).failed());
    ASSERT_EQ(archive.folders.size(), 1u);
    ASSERT_EQ(archive.folders[0].coders.size(), 1u);
    LzmaInput input;
    input.lzma2 = method == "LZMA2";
    input.properties = archive.folders[0].coders[0].properties;
    input.outSize = archive.folders[0].unpackSize();
    // The single folder's pack stream 0 is cut out of the archive bytes by its offset and size.
    const auto packed = bytes.begin() + ptrdiff_t(archive.packOffsets[0]);
    input.stream.assign(packed, packed + ptrdiff_t(archive.packSizes[0]));
    expectSameAsReference(input, true, cat(kMixed, kText));
    saveSeed("archiver_" + method, input);
  }
}

}  // namespace
}  // namespace sfx::test
