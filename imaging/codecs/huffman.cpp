// Static Huffman packing with the tree rules of the stream format; decoding
// checks every count and branch against the bytes it was given.
#include "huffman.h"

#include <array>
#include <cstring>

namespace imaging {
namespace {

// The two signatures mark the coded and the stored form; DecodeData accepts nothing else at the
// start of a stream.
constexpr std::array<std::uint8_t, 4> kCodedMagic = {0x0D, 0x33, 0x45, 0x48};
constexpr std::array<std::uint8_t, 4> kStoredMagic = {0x0D, 0x30, 0x45, 0x48};

// parent -1 marks a node still to be joined; leaves have a byte in value and no children, while
// joined nodes have value -1.
struct TreeNode {
  int parent = -1;
  int one = -1;
  int zero = -1;
  int value = -1;
  std::uint64_t weight = 0;
};

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The last byte is shifted in first and ends highest: {0x10, 0x27} with 2 bytes gives 0x2710.
std::uint32_t readLittleEndian(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// Bits are packed from the lowest bit of each byte upward.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void put(bool bit) {
    // A byte is added only when its first bit is written, so no empty byte trails the data.
    if (used_ == 0) out_.push_back(0);
    if (bit) out_.back() |= static_cast<std::uint8_t>(1u << used_);
    used_ = (used_ + 1) % 8;
  }
  // Only the count resets: the next put opens a new byte, leaving the current one's unused high
  // bits zero.
  void alignToByte() { used_ = 0; }

 private:
  std::vector<std::uint8_t>& out_;
  unsigned used_ = 0;
};

class BitReader {
 public:
  BitReader(std::span<const std::uint8_t> bytes, std::size_t pos) : bytes_(bytes), bit_(pos * 8) {}
  bool get(bool& bit) {
    if (bit_ >= bytes_.size() * 8) return false;
    bit = (bytes_[bit_ / 8] >> (bit_ % 8)) & 1;
    ++bit_;
    return true;
  }
  // Rounds up to the next whole byte, e.g. bit 13 becomes 16; an aligned position stays where it
  // is.
  void alignToByte() { bit_ = (bit_ + 7) / 8 * 8; }
  std::size_t bitsLeft() const { return bit_ >= bytes_.size() * 8 ? 0 : bytes_.size() * 8 - bit_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t bit_;
};

// Joins the two lightest parentless nodes until one root is left, choosing
// between equal weights exactly as the stream format's encoder does.
std::vector<TreeNode> buildTree(const std::array<std::uint64_t, 256>& counts) {
  std::vector<TreeNode> nodes;
  nodes.reserve(511);
  for (int v = 0; v < 256; ++v) {
    if (counts[v] != 0) nodes.push_back({-1, -1, -1, v, counts[v]});
  }
  for (;;) {
    int a = -1;
    int b = -1;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
      if (nodes[i].parent != -1) continue;
      const std::uint64_t w = nodes[i].weight;
      // a and b hold the two lightest roots seen so far: a later root replaces the heavier of them
      // only when strictly lighter, and when a and b weigh the same it replaces a.
      if (a < 0) {
        a = i;
      } else if (b < 0) {
        b = i;
      } else if (w >= nodes[a].weight) {
        if (w < nodes[b].weight) b = i;
      } else if (w >= nodes[b].weight) {
        a = i;
      } else if (nodes[a].weight < nodes[b].weight) {
        b = i;
      } else {
        a = i;
      }
    }
    // One root left is the finished tree; empty input returns no nodes, and a single distinct byte
    // stays a lone leaf with an empty code.
    if (b < 0) return nodes;
    const int parent = static_cast<int>(nodes.size());
    // Its zero branch is a and its one branch b; being pushed last, the final join is the root.
    nodes.push_back({-1, b, a, -1, nodes[a].weight + nodes[b].weight});
    nodes[a].parent = parent;
    nodes[b].parent = parent;
  }
}

using CodeTable = std::array<std::vector<bool>, 256>;

// Walks the zero branch before the one branch; recursion is at most 255 levels deep.
void collectCodes(const std::vector<TreeNode>& nodes, int node, std::vector<bool>& path, CodeTable& codes) {
  if (nodes[node].value >= 0) {
    codes[nodes[node].value] = path;
    return;
  }
  path.push_back(false);
  collectCodes(nodes, nodes[node].zero, path, codes);
  path.back() = true;
  collectCodes(nodes, nodes[node].one, path, codes);
  path.pop_back();
}

std::vector<std::uint8_t> encode(std::span<const std::uint8_t> block, const HuffmanImageSize* image) {
  std::array<std::uint64_t, 256> counts{};
  for (std::uint8_t byte : block) ++counts[byte];
  const std::vector<TreeNode> nodes = buildTree(counts);
  CodeTable codes;
  std::vector<bool> path;
  if (!nodes.empty()) collectCodes(nodes, static_cast<int>(nodes.size()) - 1, path, codes);

  std::uint64_t dataBits = 0;
  int distinct = 0;
  for (int v = 0; v < 256; ++v) {
    dataBits += counts[v] * codes[v].size();
    if (counts[v] != 0) ++distinct;
  }
  const std::uint64_t dataBytes = (dataBits + 7) / 8;
  // Zero data bits, from empty input or one repeated byte, force the stored form, as does coding
  // that would grow the block: 10 bytes coded in 81 bits need 11 bytes, so they are stored.
  const bool stored = dataBytes == 0 || dataBytes > block.size();

  std::vector<std::uint8_t> out;
  const auto& magic = stored ? kStoredMagic : kCodedMagic;
  out.assign(magic.begin(), magic.end());
  // 8 header bytes, or 16 with the image's width and height, matching what DecodeData checks.
  putLittleEndian(out, static_cast<std::uint32_t>(block.size()), 4);
  if (image) {
    putLittleEndian(out, static_cast<std::uint32_t>(image->width), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(image->height), 4);
  }
  if (stored) {
    out.insert(out.end(), block.begin(), block.end());
    return out;
  }
  // Placeholder for the total stream length, patched at the end once known; it counts from the
  // magic on.
  const std::size_t lengthAt = out.size();
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, static_cast<std::uint32_t>(distinct), 2);
  // Value and code-length pairs in ascending value order; a length fits a byte since the tree is
  // at most 255 deep.
  for (int v = 0; v < 256; ++v) {
    if (counts[v] == 0) continue;
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(codes[v].size()));
  }
  BitWriter writer(out);
  // The code bits follow in the same order, so the decoder rebuilds the tree from lengths and bits
  // alone.
  for (int v = 0; v < 256; ++v) {
    for (bool bit : codes[v]) writer.put(bit);
  }
  // Data starts on a fresh byte; decodeCoded aligns at the same point.
  writer.alignToByte();
  for (std::uint8_t byte : block) {
    for (bool bit : codes[byte]) writer.put(bit);
  }
  const auto length = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return out;
}

struct DecodeNode {
  std::array<int, 2> child = {-1, -1};
  int value = -1;
};

// Codes must form a prefix code: a code may neither pass through nor end on
// another code's node.
bool addCode(std::vector<DecodeNode>& tree, BitReader& reader, int length, int value) {
  int node = 0;
  for (int i = 0; i < length; ++i) {
    bool bit = false;
    // Meeting a leaf before the code ends means another code is a prefix of this one.
    if (!reader.get(bit) || tree[node].value >= 0) return false;
    if (tree[node].child[bit] < 0) {
      tree[node].child[bit] = static_cast<int>(tree.size());
      tree.emplace_back();
    }
    node = tree[node].child[bit];
  }
  if (tree[node].value >= 0 || tree[node].child[0] >= 0 || tree[node].child[1] >= 0) return false;
  tree[node].value = value;
  return true;
}

bool decodeCoded(std::span<const std::uint8_t> stream, std::size_t header, std::size_t count,
                 std::vector<std::uint8_t>& block) {
  if (stream.size() < header + 6) return false;
  const std::uint32_t length = readLittleEndian(&stream[header], 4);
  // The stated length must fit the given bytes and cover the fixed fields; anything after it is
  // ignored.
  if (length > stream.size() || length < header + 6) return false;
  const std::span<const std::uint8_t> coded = stream.first(length);
  const std::uint32_t distinct = readLittleEndian(&coded[header + 4], 2);
  const std::size_t pairsAt = header + 6;
  if (distinct < 1 || distinct > 256 || coded.size() < pairsAt + 2 * distinct) return false;

  std::vector<DecodeNode> tree(1);
  BitReader reader(coded, pairsAt + 2 * distinct);
  for (std::size_t i = 0; i < distinct; ++i) {
    // A zero length would place the value on the root; the encoder never writes one, because a
    // single distinct byte goes stored.
    const int codeLength = coded[pairsAt + 2 * i + 1];
    if (codeLength == 0 || !addCode(tree, reader, codeLength, coded[pairsAt + 2 * i])) return false;
  }
  reader.alignToByte();
  // Every byte costs at least one bit, so a count above the bits left fails here, before reserve
  // sizes the result.
  if (count > reader.bitsLeft()) return false;

  std::vector<std::uint8_t> result;
  result.reserve(count);
  int node = 0;
  while (result.size() < count) {
    bool bit = false;
    if (!reader.get(bit)) return false;
    node = tree[node].child[bit];
    // A bit leading to no node follows a path that no code covers.
    if (node < 0) return false;
    if (tree[node].value >= 0) {
      result.push_back(static_cast<std::uint8_t>(tree[node].value));
      node = 0;
    }
  }
  block = std::move(result);
  return true;
}

}  // namespace

bool cHuffman::EncodeData(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& output) const {
  output = encode(source, nullptr);
  return true;
}

bool cHuffman::EncodeData(const HuffmanImage& image, std::vector<std::uint8_t>& output) const {
  const HuffmanImageSize size{image.width, image.height};
  // Four bytes per pixel; a null bits pointer encodes as an empty block, with the size still
  // written.
  const std::size_t bytes = static_cast<std::size_t>(image.width) * 4 * static_cast<std::size_t>(image.height);
  output = encode(std::span<const std::uint8_t>(image.bits, image.bits ? bytes : 0), &size);
  return true;
}

// The stored form keeps its bytes right behind the header (magic, N, and for an
// image width and height), the same layout the encoder writes. An image
// stream's N must be exactly the image's pixel bytes.
bool cHuffman::DecodeData(std::span<const std::uint8_t> stream, std::size_t start, std::vector<std::uint8_t>& output,
                          HuffmanImageSize* image) const {
  if (start > stream.size()) return false;
  const std::span<const std::uint8_t> s = stream.subspan(start);
  // Image streams hold width and height after the length: 16 header bytes instead of 8.
  const std::size_t header = image ? 16 : 8;
  if (s.size() < header) return false;
  const bool coded = std::memcmp(s.data(), kCodedMagic.data(), 4) == 0;
  if (!coded && std::memcmp(s.data(), kStoredMagic.data(), 4) != 0) return false;
  const auto count = static_cast<std::int32_t>(readLittleEndian(&s[4], 4));
  if (count < 0) return false;
  HuffmanImageSize size;
  if (image) {
    size.width = static_cast<std::int32_t>(readLittleEndian(&s[8], 4));
    size.height = static_cast<std::int32_t>(readLittleEndian(&s[12], 4));
    // A 2 by 3 image must state N = 2 * 4 * 3 = 24.
    if (size.width < 1 || size.height < 1 || std::int64_t{size.width} * 4 > count ||
        std::int64_t{size.width} * 4 * size.height != count) {
      return false;
    }
  }
  std::vector<std::uint8_t> block;
  if (coded) {
    if (!decodeCoded(s, header, static_cast<std::size_t>(count), block)) return false;
  } else {
    // The stored bytes must all follow the header; extra bytes after them are ignored.
    if (s.size() - header < static_cast<std::size_t>(count)) return false;
    block.assign(s.begin() + static_cast<std::ptrdiff_t>(header),
                 s.begin() + static_cast<std::ptrdiff_t>(header) + count);
  }
  // output and image are written only on success.
  output = std::move(block);
  if (image) *image = size;
  return true;
}

}  // namespace imaging
