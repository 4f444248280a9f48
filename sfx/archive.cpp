/*
 * Parses a 7z archive's signature header and its header block into an Archive. readArchive checks
 * the signature header, reads and CRC-checks the header, and when it is an encoded header,
 * decodeHeader unpacks it through FolderStream as folder 0 and the loop parses the result again. A
 * HeaderCursor walks the bytes. readStreamsInfo fills a StreamsInfo from the pack, unpack and
 * substream sections. readFilesInfo gives each entry that has a stream the next substream's size
 * and CRC in folder order. placePackStreams turns pack positions into absolute offsets checked
 * against the source size. Parsers report damage only by failing the cursor, and callers turn that
 * into UnpackStatus::Damaged.
 */
#include "sfx/archive.h"

#include <array>

#include "sfx/crc32.h"
#include "sfx/folder_stream.h"

namespace sfx {
namespace {

// Ids as the header encodes them, each read with number(). Sections must come in this fixed order,
// and kEnd closes every property list.
enum PropertyId : uint64_t {
  kEnd = 0x00,
  kHeader = 0x01,
  kArchiveProperties = 0x02,
  kAdditionalStreamsInfo = 0x03,
  kMainStreamsInfo = 0x04,
  kFilesInfo = 0x05,
  kPackInfo = 0x06,
  kUnpackInfo = 0x07,
  kSubStreamsInfo = 0x08,
  kSize = 0x09,
  kCrc = 0x0A,
  kFolder = 0x0B,
  kCodersUnpackSize = 0x0C,
  kNumUnpackStream = 0x0D,
  kEmptyStream = 0x0E,
  kEmptyFile = 0x0F,
  kAnti = 0x10,
  kName = 0x11,
  kLastWriteTime = 0x14,
  kWinAttributes = 0x15,
  kEncodedHeader = 0x17,
};

// Compared with the first six bytes at the archive's offset by hasSignatureHeader.
constexpr uint8_t kSignature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
// 1 << 28 is 268,435,456 bytes. It caps both the stored and the decoded header, so a damaged size
// cannot drive a huge allocation.
constexpr uint64_t kMaxHeaderSize = uint64_t(1) << 28;
// With at most 32 coders of at most 32 streams each, stream totals stay at or below 1024, so the
// uint32 sums and indexes cannot overflow.
constexpr uint64_t kMaxCoders = 32;
constexpr uint64_t kMaxCoderStreams = 32;
// Bounds how many encoded headers may wrap one another before readArchive gives up.
constexpr int kMaxHeaderNesting = 4;

// Little-endian reads; get64 takes the low word first.
uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t get64(const uint8_t* p) { return get32(p) | uint64_t(get32(p + 4)) << 32; }

// Cursor over header bytes. Any read past the end marks it failed and yields
// zeros, so parsing code checks `failed` once per structure.
class HeaderCursor {
 public:
  HeaderCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool failed = false;

  size_t remaining() const { return size_ - pos_; }
  uint8_t byte() {
    // fail() moves the position to the end, so every later read also fails and yields zero.
    if (pos_ >= size_) return fail(), 0;
    return data_[pos_++];
  }
  uint32_t u32() {
    if (remaining() < 4) return fail(), 0;
    pos_ += 4;
    return get32(data_ + pos_ - 4);
  }
  uint64_t u64() {
    if (remaining() < 8) return fail(), 0;
    pos_ += 8;
    return get64(data_ + pos_ - 8);
  }
  // The number of leading 1 bits in the first byte tells how many little-endian bytes follow, and
  // the first byte's remaining low bits become the top. For example, 0x85 then 0x34: bit 0x80 is
  // set, so 0x34 is read; bit 0x40 is clear, so the result is 0x34 | (0x85 & 0x3F) << 8 = 0x0534.
  // A first byte of 0xFF takes eight full bytes.
  uint64_t number() {
    const uint8_t first = byte();
    uint8_t mask = 0x80;
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i, mask >>= 1) {
      if ((first & mask) == 0) return value | (uint64_t(first & (mask - 1)) << (8 * i));
      value |= uint64_t(byte()) << (8 * i);
    }
    return value;
  }
  // A count of items that each take at least one bit of what is left; larger
  // counts are damage and must not reach an allocation.
  size_t count(uint64_t bitsPerItem = 8) {
    const uint64_t n = number();
    // The bound uses the bytes left after the count itself. For example, with 10 bytes left, 8
    // bits per item allows at most 10 items and 16 bits allows 5.
    if (n > uint64_t(remaining()) * 8 / bitsPerItem) return fail(), 0;
    return size_t(n);
  }
  const uint8_t* take(uint64_t n) {
    // The size is compared as uint64 before the cast, so an oversized length fails instead of
    // wrapping.
    if (n > remaining()) return fail(), nullptr;
    pos_ += size_t(n);
    return data_ + pos_ - n;
  }
  // Most significant bit first. After a failed read the bytes are zero, so the remaining bits come
  // out false.
  std::vector<bool> bits(size_t n) {
    std::vector<bool> v(n);
    uint8_t current = 0;
    for (size_t i = 0; i < n; ++i) {
      if (i % 8 == 0) current = byte();
      v[i] = (current & (0x80 >> (i % 8))) != 0;
    }
    return v;
  }
  std::vector<bool> definedBits(size_t n) {
    // A nonzero leading byte means "all defined", and no bitmap follows.
    if (byte() != 0) return std::vector<bool>(n, true);
    return bits(n);
  }
  void fail() {
    failed = true;
    pos_ = size_;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The substream sizes and CRCs are flat lists, one per file stream, ordered by folder. Pack sizes
// are laid out one after another from packPos.
struct StreamsInfo {
  uint64_t packPos = 0;
  std::vector<uint64_t> packSizes;
  std::vector<Folder> folders;
  std::vector<uint64_t> substreamSizes;
  std::vector<std::optional<uint32_t>> substreamCrcs;
};

std::vector<std::optional<uint32_t>> readDigests(HeaderCursor& h, size_t n) {
  const std::vector<bool> defined = h.definedBits(n);
  std::vector<std::optional<uint32_t>> crcs(n);
  // Items whose bit is clear get no u32 in the stream and stay empty.
  for (size_t i = 0; i < n && !h.failed; ++i)
    if (defined[i]) crcs[i] = h.u32();
  return crcs;
}

void readPackInfo(HeaderCursor& h, StreamsInfo& info) {
  info.packPos = h.number();
  const size_t n = h.count();
  // Pack CRCs are read only to step past them. Unknown properties are skipped by their declared
  // size.
  for (uint64_t id = h.number(); id != kEnd && !h.failed; id = h.number()) {
    if (id == kSize) {
      info.packSizes.resize(n);
      for (uint64_t& size : info.packSizes) size = h.number();
    } else if (id == kCrc) {
      readDigests(h, n);
    } else {
      h.take(h.number());
    }
  }
  // Fails when kSize never came, unless the count is zero.
  if (info.packSizes.size() != n) h.fail();
}

// The flags' low nibble is the method id's length. 0x10 gives explicit stream counts, and
// otherwise the Coder's defaults of one in and one out stay. 0x20 adds properties.
void readFolder(HeaderCursor& h, Folder& folder) {
  const uint64_t coders = h.number();
  if (coders == 0 || coders > kMaxCoders) return h.fail();
  folder.coders.resize(size_t(coders));
  for (Coder& coder : folder.coders) {
    const uint8_t flags = h.byte();
    if (flags & 0x80) return h.fail();  // alternative methods: never written by 7-Zip
    const uint8_t* id = h.take(flags & 0x0F);
    if (id) coder.methodId.assign(id, id + (flags & 0x0F));
    if (flags & 0x10) {
      const uint64_t in = h.number(), out = h.number();
      if (in > kMaxCoderStreams || out > kMaxCoderStreams) return h.fail();
      coder.inStreams = uint32_t(in);
      coder.outStreams = uint32_t(out);
    }
    if (flags & 0x20) {
      const uint64_t size = h.number();
      const uint8_t* props = h.take(size);
      if (props) coder.properties.assign(props, props + size);
    }
    if (h.failed) return;
  }
  const uint32_t totalOut = folder.totalOutStreams();
  const uint32_t totalIn = folder.totalInStreams();
  // The totalOut == 0 test also keeps totalOut - 1 from wrapping. totalIn must cover every bind
  // pair.
  if (totalOut == 0 || totalIn < totalOut - 1) return h.fail();
  folder.bindPairs.resize(totalOut - 1);
  for (BindPair& pair : folder.bindPairs) {
    pair.inIndex = uint32_t(h.number());
    pair.outIndex = uint32_t(h.number());
    if (pair.inIndex >= totalIn || pair.outIndex >= totalOut) return h.fail();
  }
  // For example, a single coder with one in and one out has no bind pairs and packed = 1, so its
  // unbound in-stream 0 is found by scanning. With more than one packed stream the indexes are
  // listed explicitly, and with none nothing is read.
  const uint32_t packed = totalIn - uint32_t(folder.bindPairs.size());
  if (packed == 1) {
    for (uint32_t i = 0; i < totalIn; ++i) {
      bool bound = false;
      for (const BindPair& pair : folder.bindPairs) bound = bound || pair.inIndex == i;
      if (!bound) {
        folder.packedStreams.push_back(i);
        break;
      }
    }
    if (folder.packedStreams.empty()) h.fail();
  } else {
    for (uint32_t i = 0; i < packed; ++i) {
      const uint64_t index = h.number();
      if (index >= totalIn) return h.fail();
      folder.packedStreams.push_back(uint32_t(index));
    }
  }
}

void readUnpackInfo(HeaderCursor& h, StreamsInfo& info) {
  if (h.number() != kFolder) return h.fail();
  const size_t n = h.count();
  // Only folders stored inline are accepted.
  if (h.byte() != 0) return h.fail();  // folders kept in another stream: not written by 7-Zip
  info.folders.resize(n);
  size_t firstPack = 0;
  for (Folder& folder : info.folders) {
    readFolder(h, folder);
    if (h.failed) return;
    // Each folder's pack streams follow those of the earlier folders, so firstPackStream is a
    // running sum.
    folder.firstPackStream = firstPack;
    firstPack += folder.packedStreams.size();
  }
  if (h.number() != kCodersUnpackSize) return h.fail();
  for (Folder& folder : info.folders) {
    // One size per out-stream, folder by folder, read after all the folders.
    folder.unpackSizes.resize(folder.totalOutStreams());
    for (uint64_t& size : folder.unpackSizes) size = h.number();
  }
  for (uint64_t id = h.number(); id != kEnd && !h.failed; id = h.number()) {
    if (id == kCrc) {
      const auto crcs = readDigests(h, n);
      for (size_t i = 0; i < n && !h.failed; ++i) info.folders[i].crc = crcs[i];
    } else {
      h.take(h.number());
    }
  }
}

void readSubStreamsInfo(HeaderCursor& h, StreamsInfo& info) {
  uint64_t id = h.number();
  if (id == kNumUnpackStream) {
    // When this property is absent, every folder keeps its default of one substream.
    for (Folder& folder : info.folders) folder.substreamCount = h.count(1);
    id = h.number();
  }
  uint64_t total = 0;
  for (const Folder& folder : info.folders) total += folder.substreamCount;
  // Every substream past a folder's first needs at least one bit of what is left. This caps a
  // damaged count before the loops run.
  if (h.failed || total > h.remaining() * 8 + info.folders.size()) return h.fail();
  for (Folder& folder : info.folders) {
    if (folder.substreamCount == 0) continue;
    uint64_t sum = 0;
    // A folder of k substreams stores k - 1 sizes, and the last is what remains. For example,
    // unpack size 100 with sizes 30 and 50 gives a last size of 20. A size past the rest fails,
    // and so do several substreams without kSize.
    for (uint64_t i = 1; i < folder.substreamCount; ++i) {
      const uint64_t size = id == kSize ? h.number() : 0;
      if (id != kSize || size > folder.unpackSize() - sum) return h.fail();
      info.substreamSizes.push_back(size);
      sum += size;
    }
    info.substreamSizes.push_back(folder.unpackSize() - sum);
  }
  // Steps past the sizes to the next property.
  if (id == kSize) id = h.number();

  // A folder holding exactly one file whose folder CRC is known gives that file
  // its CRC; the file check then covers it, so the folder check is dropped.
  size_t unknown = 0;
  for (const Folder& folder : info.folders)
    if (folder.substreamCount != 1 || !folder.crc) unknown += size_t(folder.substreamCount);
  // Left empty when no kCrc follows.
  std::vector<std::optional<uint32_t>> digests(unknown);
  for (; id != kEnd && !h.failed; id = h.number()) {
    if (id == kCrc)
      digests = readDigests(h, unknown);
    else
      h.take(h.number());
  }
  size_t next = 0;
  for (Folder& folder : info.folders) {
    if (folder.substreamCount == 1 && folder.crc) {
      info.substreamCrcs.push_back(folder.crc);
      folder.crc.reset();
      continue;
    }
    // next stays below unknown because it skips exactly the folders excluded from that count.
    for (uint64_t i = 0; i < folder.substreamCount; ++i) info.substreamCrcs.push_back(digests[next++]);
  }
}

void readStreamsInfo(HeaderCursor& h, StreamsInfo& info) {
  // Each section is optional but must keep this order.
  uint64_t id = h.number();
  if (id == kPackInfo) {
    readPackInfo(h, info);
    id = h.number();
  }
  if (id == kUnpackInfo) {
    readUnpackInfo(h, info);
    id = h.number();
  }
  if (id == kSubStreamsInfo) {
    readSubStreamsInfo(h, info);
    id = h.number();
  } else {
    // Without substream info, each folder is one file whose CRC is the folder's. The CRC moves to
    // that file so it is checked once.
    for (Folder& folder : info.folders) {
      info.substreamSizes.push_back(folder.unpackSize());
      info.substreamCrcs.push_back(folder.crc);
      folder.crc.reset();
    }
  }
  if (id != kEnd) h.fail();
}

// Each file property is parsed inside its own declared size.
void readFileProperty(uint64_t id, HeaderCursor& p, std::vector<Entry>& entries, std::vector<bool>& emptyStream,
                      std::vector<bool>& emptyFile, std::vector<bool>& anti) {
  // empties counts the emptyStream bits as they stand before this property, so kEmptyFile and
  // kAnti size their bitmaps by an earlier kEmptyStream.
  const size_t n = entries.size();
  size_t empties = 0;
  for (bool e : emptyStream) empties += e;
  switch (id) {
    case kEmptyStream:
      emptyStream = p.bits(n);
      break;
    case kEmptyFile:
      emptyFile = p.bits(empties);
      break;
    case kAnti:
      anti = p.bits(empties);
      break;
    case kName: {
      // A nonzero leading byte marks names kept elsewhere, which is rejected. Each entry then gets
      // a zero-terminated UTF-16LE name.
      if (p.byte() != 0) return p.fail();
      for (Entry& entry : entries) {
        for (;;) {
          const uint8_t* unit = p.take(2);
          // take has already failed p, so the caller fails the header.
          if (!unit) return;
          const char16_t c = char16_t(unit[0] | unit[1] << 8);
          if (c == 0) break;
          entry.name.push_back(c);
        }
      }
      break;
    }
    case kLastWriteTime:
    case kWinAttributes: {
      const std::vector<bool> defined = p.definedBits(n);
      // After the defined bitmap, a nonzero byte marks values stored elsewhere.
      if (p.byte() != 0) return p.fail();
      for (size_t i = 0; i < n && !p.failed; ++i) {
        if (!defined[i]) continue;
        if (id == kLastWriteTime)
          entries[i].modified = p.u64();
        else
          entries[i].attributes = p.u32();
      }
      break;
    }
    default:
      break;  // times we do not set, padding, and properties of later versions
  }
}

void readFilesInfo(HeaderCursor& h, const StreamsInfo& streams, Archive& archive) {
  // For example, with 100 bytes left the 16-bit bound allows at most 50 entries.
  const size_t n = h.count(16);
  archive.entries.resize(n);
  std::vector<bool> emptyStream(n), emptyFile, anti;
  for (uint64_t id = h.number(); id != kEnd && !h.failed; id = h.number()) {
    const uint64_t size = h.number();
    const uint8_t* body = h.take(size);
    if (!body) return;
    // Each property is parsed in its own sub-cursor over its declared size, so a short or unknown
    // property cannot shift the main cursor.
    HeaderCursor p(body, size_t(size));
    readFileProperty(id, p, archive.entries, emptyStream, emptyFile, anti);
    if (p.failed) return h.fail();
  }
  // empty indexes the emptyFile and anti bits, stream indexes the flat substream lists, and
  // leftInFolder counts the current folder's unused substreams.
  size_t empty = 0, stream = 0;
  size_t folder = 0;
  uint64_t leftInFolder = 0;
  for (size_t i = 0; i < n; ++i) {
    Entry& entry = archive.entries[i];
    entry.hasStream = !emptyStream[i];
    if (!entry.hasStream) {
      // An entry without a stream is a folder unless emptyFile marks it as a file.
      const bool isFile = empty < emptyFile.size() && emptyFile[empty];
      entry.isAnti = empty < anti.size() && anti[empty];
      entry.isFolder = !isFile;
      ++empty;
      continue;
    }
    // Skips folders with zero substreams. For example, with counts 2, 0 and 1, the stream entries
    // land in folders 0, 0 and 2.
    while (leftInFolder == 0 && folder < streams.folders.size())
      leftInFolder = streams.folders[folder++].substreamCount;
    if (leftInFolder == 0 || stream >= streams.substreamSizes.size()) return h.fail();
    --leftInFolder;
    entry.folder = folder - 1;
    entry.size = streams.substreamSizes[stream];
    entry.crc = streams.substreamCrcs[stream];
    ++stream;
  }
  // Every substream must be claimed by an entry.
  if (stream != streams.substreamSizes.size()) h.fail();
}

// Checks that every pack stream lies inside the source and records where.
bool placePackStreams(const StreamsInfo& info, uint64_t dataStart, uint64_t sourceSize, Archive& archive) {
  // Compares against what is left rather than adding, so a huge position or size cannot wrap
  // around.
  if (info.packPos > sourceSize - dataStart) return false;
  uint64_t at = dataStart + info.packPos;
  for (uint64_t size : info.packSizes) {
    if (size > sourceSize - at) return false;
    archive.packOffsets.push_back(at);
    archive.packSizes.push_back(size);
    at += size;
  }
  // Each folder's range of pack streams must lie within the pack list.
  for (const Folder& folder : info.folders)
    if (folder.firstPackStream + folder.packedStreams.size() > info.packSizes.size()) return false;
  return true;
}

// The encoded header is streams info whose folder 0 unpacks to the real header. Its pack streams
// are placed in a temporary Archive that exists only to open that folder.
UnpackProblem decodeHeader(ByteSource& source, uint64_t dataStart, HeaderCursor& h, std::vector<uint8_t>& header) {
  StreamsInfo info;
  readStreamsInfo(h, info);
  if (h.failed || info.folders.empty()) return problem(UnpackStatus::Damaged);
  Archive packed;
  if (!placePackStreams(info, dataStart, source.size(), packed)) return problem(UnpackStatus::Damaged);
  packed.folders = std::move(info.folders);
  const uint64_t size = packed.folders[0].unpackSize();
  // Both an empty header and one over the cap are treated as damage.
  if (size == 0 || size > kMaxHeaderSize) return problem(UnpackStatus::Damaged);
  std::unique_ptr<FolderStream> stream;
  if (UnpackProblem p = FolderStream::open(source, packed, 0, stream); p.failed()) return p;
  header.assign(size_t(size), 0);
  // The header must be exactly the declared size, and the stream must report that it finished
  // intact.
  if (!stream->readExactly(header.data(), header.size()) || !stream->finishedIntact())
    return problem(UnpackStatus::Damaged);
  // The CRC is checked only when the streams info gave exactly one substream CRC.
  if (info.substreamCrcs.size() == 1 && info.substreamCrcs[0] &&
      *info.substreamCrcs[0] != crc32(header.data(), header.size()))
    return problem(UnpackStatus::Damaged);
  return {};
}

}  // namespace

uint32_t Folder::totalInStreams() const {
  uint32_t n = 0;
  // Parsed folders bound this sum at 1024.
  for (const Coder& c : coders) n += c.inStreams;
  return n;
}

uint32_t Folder::totalOutStreams() const {
  uint32_t n = 0;
  for (const Coder& c : coders) n += c.outStreams;
  return n;
}

// Returns the lowest out-stream index that no bind pair names, or nothing when all are bound.
std::optional<uint32_t> Folder::mainOutStream() const {
  for (uint32_t i = 0; i < totalOutStreams(); ++i) {
    bool bound = false;
    for (const BindPair& pair : bindPairs) bound = bound || pair.outIndex == i;
    if (!bound) return i;
  }
  return std::nullopt;
}

uint64_t Folder::unpackSize() const {
  const std::optional<uint32_t> main = mainOutStream();
  // Gives 0 when there is no main stream or its size is missing, which readSubStreamsInfo and
  // decodeHeader treat as damage or an empty folder.
  return main && *main < unpackSizes.size() ? unpackSizes[*main] : 0;
}

bool hasSignatureHeader(ByteSource& source, uint64_t offset) {
  std::array<uint8_t, kSignatureHeaderSize> head{};
  if (!source.readAt(offset, head.data(), head.size())) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (head[i] != kSignature[i]) return false;
  // The byte after the signature must be zero. Bytes 8 to 11 hold the CRC of bytes 12 to 31, which
  // give the header's offset, size and CRC.
  return head[6] == 0 && get32(&head[8]) == crc32(&head[12], 20);
}

UnpackProblem readArchive(ByteSource& source, uint64_t offset, Archive& archive) {
  if (!hasSignatureHeader(source, offset)) return problem(UnpackStatus::NoArchive);
  std::array<uint8_t, kSignatureHeaderSize> head{};
  // Read again because hasSignatureHeader keeps the bytes to itself.
  source.readAt(offset, head.data(), head.size());
  const uint64_t dataStart = offset + kSignatureHeaderSize;
  const uint64_t headerOffset = get64(&head[12]);
  const uint64_t headerSize = get64(&head[20]);
  const uint32_t headerCrc = get32(&head[28]);
  // Cleared before any later return, so a zero header size yields an empty archive and success.
  archive = Archive{};
  if (headerSize == 0) return {};
  const uint64_t available = source.size() - dataStart;
  // Checked by subtraction, so the offset plus the size cannot overflow.
  if (headerOffset > available || headerSize > available - headerOffset || headerSize > kMaxHeaderSize)
    return problem(UnpackStatus::Damaged);
  std::vector<uint8_t> header(static_cast<size_t>(headerSize));
  if (!source.readAt(dataStart + headerOffset, header.data(), header.size()) ||
      crc32(header.data(), header.size()) != headerCrc)
    return problem(UnpackStatus::Damaged);

  // An encoded header replaces the buffer and loops. For example, a decoded header that is itself
  // encoded takes a second pass, and four passes without a plain header give Damaged.
  for (int nesting = 0; nesting < kMaxHeaderNesting; ++nesting) {
    HeaderCursor h(header.data(), header.size());
    const uint64_t kind = h.number();
    if (kind == kEncodedHeader) {
      std::vector<uint8_t> decoded;
      if (UnpackProblem p = decodeHeader(source, dataStart, h, decoded); p.failed()) return p;
      header = std::move(decoded);
      continue;
    }
    if (kind != kHeader) return problem(UnpackStatus::Damaged);
    uint64_t id = h.number();
    if (id == kArchiveProperties) {
      // Archive properties are skipped by their size.
      for (uint64_t type = h.number(); type != kEnd && !h.failed; type = h.number()) h.take(h.number());
      id = h.number();
    }
    if (id == kAdditionalStreamsInfo) {
      StreamsInfo ignored;
      // Additional streams are parsed only to step past them.
      readStreamsInfo(h, ignored);
      id = h.number();
    }
    StreamsInfo streams;
    if (id == kMainStreamsInfo) {
      readStreamsInfo(h, streams);
      id = h.number();
    }
    if (id == kFilesInfo) {
      // Without main streams info the lists are empty, so any entry with a stream fails.
      readFilesInfo(h, streams, archive);
      id = h.number();
    }
    if (h.failed || id != kEnd) return problem(UnpackStatus::Damaged);
    // Pack streams are placed after the whole header has parsed, since files info does not need
    // them.
    if (!placePackStreams(streams, dataStart, source.size(), archive)) return problem(UnpackStatus::Damaged);
    archive.folders = std::move(streams.folders);
    return {};
  }
  return problem(UnpackStatus::Damaged);
}

}  // namespace sfx
