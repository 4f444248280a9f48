/*
 * Generates boundary cases for every rule in EnhancedRecordRules and WindowsRecordRules, each
 * named after its rule and labelled sound or not. For each rule a Draft holds the smallest record
 * its layout allows: one unit per count, indexes of 1, limits at their least, and slack for counts
 * to grow into. The case functions copy the draft's record, change one field, and pass it with its
 * verdict to a CaseList. The CaseList prefixes the rule's name and wraps the record in a whole
 * enhanced or placeable Windows file. A record that changes length goes through Draft::sized
 * first, so that its size field matches.
 */
#include "imaging/readers/tests/metafile_rule_cases.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "imaging/readers/metafile_rules.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

namespace imaging::test {

namespace {

// The header's object table in every case: the metafile itself and two objects.
constexpr std::uint32_t kObjects = 3;

// Reads width bytes at at as a little-endian unsigned value.
std::uint64_t get(const Bytes& bytes, std::size_t at, std::uint8_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{bytes[at + i]} << (8 * i);
  return value;
}

// Writes the low width bytes of value at at, least significant first, on a copy; higher bytes are
// dropped, so with(b, at, 0x12345, 2) stores 0x2345.
Bytes with(Bytes bytes, std::size_t at, std::uint64_t value, std::uint8_t width = 4) {
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

void append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

// Any width other than 2 is taken as 4 bytes.
std::uint64_t largestOfWidth(std::uint8_t width) { return width == 2 ? 0xFFFF : 0xFFFFFFFF; }

// A record being built: where its size field is and in what unit, and the bytes of it
// that no count of the row accounts for.
struct Draft {
  Bytes bytes;
  // Offset of the size field: 4, after the type, in enhanced records; windowsDraft moves it to 0.
  std::size_t sizeAt = 4;
  std::uint32_t sizeUnit = 1;  // 2: a Windows metafile's size in words
  // Bytes before any counted element; room() subtracts them along with the uncounted ones.
  std::size_t fixed = 0;
  // Bytes after the fixed part that no count measures, such as a text's coordinates or a
  // terminating zero.
  std::size_t uncounted = 0;
  std::vector<CountField> counts;  // the row's and any the shape adds
  bool plain = false;              // of a shape whose counts stand alone

  // Writes the record's length in sizeUnit units at sizeAt, always as 4 bytes, so a Windows record
  // gets its length in words.
  Bytes sized(Bytes record) const {
    const std::uint64_t size = record.size() / sizeUnit;
    return with(std::move(record), sizeAt, size);
  }
  // The draft's bytes with their size field set; every case starts from this.
  Bytes record() const { return sized(bytes); }
  // Bytes neither the fixed part, a count nor an uncounted part takes: what a count may
  // still grow into.
  std::uint64_t room() const {
    // Take a rule with a 36-byte fixed part and one count of 8-byte units set to 1: it has 36 + 8
    // + 8 bytes of slack = 52, uses 44, and leaves a room of 8.
    std::uint64_t used = fixed + uncounted;
    for (const CountField& count : counts) used += get(bytes, count.at, count.width) * count.unitBytes;
    return bytes.size() - used;
  }
};

class CaseList {
 public:
  // Keeps a reference to cases, so that vector must outlive the list; wrap turns a bare record
  // into a whole file.
  CaseList(std::string row, std::vector<RuleCase>& cases, Bytes (*wrap)(const Bytes&))
      : row_(std::move(row)), cases_(cases), wrap_(wrap) {}
  void add(const std::string& what, const Bytes& record, bool sound) {
    // Names read "<row>: <what>", and the verdict is stored as given.
    cases_.push_back({row_ + ": " + what, wrap_(record), sound});
  }

 private:
  std::string row_;
  std::vector<RuleCase>& cases_;
  Bytes (*wrap_)(const Bytes&);
};

// Each count at the largest value the record holds and one past it, and at values no
// record of this size could hold.
void countCases(const Draft& draft, CaseList& list) {
  for (const CountField& count : draft.counts) {
    const std::string at = "count at " + std::to_string(count.at);
    // The current count plus the whole units that fit in room(); in the 52-byte example this is 1
    // + 8 / 8 = 2.
    const std::uint64_t largest = get(draft.bytes, count.at, count.width) + draft.room() / count.unitBytes;
    const std::uint64_t most = largestOfWidth(count.width);
    // A case is added only if its value fits the field's width; when largest already equals the
    // field's maximum, no "one past" case exists.
    if (largest <= most) list.add(at + " largest held", with(draft.record(), count.at, largest, count.width), true);
    if (largest < most) list.add(at + " one past", with(draft.record(), count.at, largest + 1, count.width), false);
    // A count of none is a record that draws or holds nothing.
    if (draft.plain) list.add(at + " of none", with(draft.record(), count.at, 0, count.width), true);
    // Far-off values are kept only above largest + 1, so they never repeat "one past", and only
    // within the width, so 0x10000000 is skipped for 2-byte counts.
    for (std::uint64_t huge : {std::uint64_t{0xFFFF}, std::uint64_t{0x10000000}, most})
      if (huge > largest + 1 && huge <= most)
        list.add(at + " " + std::to_string(huge), with(draft.record(), count.at, huge, count.width), false);
  }
}

void indexCases(const Draft& draft, const std::vector<IndexField>& indexes, std::uint8_t width, CaseList& list) {
  for (const IndexField& index : indexes) {
    const std::string at = "object at " + std::to_string(index.at);
    // Drafts hold indexes of 1, so 2 is the last slot of the 3-entry table and 3 is the first
    // beyond it.
    list.add(at + " the table's last", with(draft.record(), index.at, kObjects - 1, width), true);
    // Values beyond the table: the first missing slot, one in the middle, and the field's largest
    // with the top bit clear, unlike the stock case below.
    const std::vector<std::uint64_t> beyond = width == 2 ? std::vector<std::uint64_t>{kObjects, 32768, 0xFFFF}
                                                         : std::vector<std::uint64_t>{kObjects, 100000, 0x7FFFFFFF};
    for (std::uint64_t value : beyond)
      list.add(at + " " + std::to_string(value), with(draft.record(), index.at, value, width), false);
    if (width == 4)  // a stock object: the white brush
      list.add(at + " a stock object", with(draft.record(), index.at, 0x80000000), index.stockAllowed);
  }
}

// An offset and count pair: at the record's end, past it, and its last unit at the end.
void spanCases(const Draft& draft, const SpanField& span, CaseList& list) {
  const std::string at = "span at " + std::to_string(span.offsetAt);
  // Every case starts from the draft's record and overwrites both the span's offset and its count.
  const Bytes record = draft.record();
  const std::uint64_t size = record.size();
  const auto spanned = [&](std::uint64_t offset, std::uint64_t count) {
    return with(with(record, span.offsetAt, offset), span.countAt, count);
  };
  // A zero count whose offset is exactly the record's length passes and one 4 bytes further does
  // not; one unit ending at the end passes and two do not.
  list.add(at + " empty at the end", spanned(size, 0), true);
  list.add(at + " empty past the end", spanned(size + 4, 0), false);
  list.add(at + " ending at the end", spanned(size - span.unitBytes, 1), true);
  list.add(at + " a unit past the end", spanned(size - span.unitBytes, 2), false);
}

// Each limited value at its most and least and past them.
void limitCases(const Draft& draft, const std::vector<LimitField>& limits, std::uint8_t width, CaseList& list) {
  for (const LimitField& limit : limits) {
    const std::string at = "value at " + std::to_string(limit.at);
    // Drafts already hold each limited value at its least, so the other cases change only this
    // field.
    list.add(at + " at its most", with(draft.record(), limit.at, limit.most, width), true);
    list.add(at + " at its least", with(draft.record(), limit.at, limit.least, width), true);
    // Skipped when least is 0, because least - 1 would wrap around.
    if (limit.least > 0)
      list.add(at + " below its least", with(draft.record(), limit.at, limit.least - 1, width), false);
    // The over-the-most cases exist only when the field can hold a value larger than most.
    if (limit.most < largestOfWidth(width)) {
      list.add(at + " one over", with(draft.record(), limit.at, std::uint64_t{limit.most} + 1, width), false);
      list.add(at + " the largest it holds", with(draft.record(), limit.at, largestOfWidth(width), width), false);
    }
  }
}

// Fields that make a record of a kind that changes the mapping a plain one: extents
// and scalings of 1, the text map mode, the identity transform; fields of 0 leave a
// mapping the players cannot follow.
void putPlainFields(Bytes& bytes, const std::vector<RecordField>& fields, std::uint8_t width) {
  // Each field is written at the caller's width: 4 bytes for enhanced records and 2 for Windows
  // ones.
  for (const RecordField& field : fields) bytes = with(bytes, field.at, field.value, width);
}

// ---- Enhanced metafiles ----

constexpr std::uint32_t kFloatOne = 0x3F800000;
// enhancedDraft writes these after the indexes and limits, so they win over a limit at the same
// offset.
const std::map<std::uint32_t, std::vector<RecordField>> kEnhancedPlainFields = {
    {9, {{8, 1}, {12, 1}}},                            // EMR_SETWINDOWEXTEX
    {11, {{8, 1}, {12, 1}}},                           // EMR_SETVIEWPORTEXTEX
    {17, {{8, 1}}},                                    // EMR_SETMAPMODE
    {31, {{8, 1}, {12, 1}, {16, 1}, {20, 1}}},         // EMR_SCALEVIEWPORTEXTEX
    {32, {{8, 1}, {12, 1}, {16, 1}, {20, 1}}},         // EMR_SCALEWINDOWEXTEX
    {35, {{8, kFloatOne}, {20, kFloatOne}}},           // EMR_SETWORLDTRANSFORM
    {36, {{8, kFloatOne}, {20, kFloatOne}, {32, 1}}},  // EMR_MODIFYWORLDTRANSFORM
};

// Length of the header record every enhanced file starts with; the header rule's draft is cut to
// it.
constexpr std::size_t kEnhancedHeader = 88;

// Declares kObjects handles, so the table holds three entries in every case.
EmfHeader enhancedHeader() {
  EmfHeader header{{0, 0, 19, 9}, {0, 0, 529, 264}};
  header.handles = kObjects;
  return header;
}

// Places the one record after the fixture's header, as the file's only drawing record.
Bytes enhancedFile(const Bytes& record) { return EnhancedMetafile(enhancedHeader(), {record}); }

// The header record is the file's own: the rest of the file follows it.
Bytes enhancedHeaderFile(const Bytes& header) {
  // Keeps the given header, appends whatever follows the fixture's 88-byte header in a file with
  // no records, then stores the new total length at 48.
  Bytes file = header;
  const Bytes plain = EnhancedMetafile(enhancedHeader());
  file.insert(file.end(), plain.begin() + kEnhancedHeader, plain.end());
  return with(file, 48, file.size());
}

// One text element at `at` of one character whose text and spacing begin at `dataAt`.
void putText(Draft& draft, std::size_t at, std::size_t dataAt) {
  // Writes a length of 1 at at + 8, the text offset at at + 12 and the spacing offset 4 bytes
  // later at at + 36; the caller appends the 8 bytes these point to.
  draft.bytes = with(with(with(draft.bytes, at + 8, 1), at + 12, dataAt), at + 36, dataAt + 4);
}

void textCases(const Draft& draft, std::size_t at, std::uint8_t charBytes, bool spacingOptional, CaseList& list) {
  const Bytes record = draft.record();
  const std::uint64_t size = record.size();
  const std::uint64_t text = get(record, at + 12, 4);
  const std::uint64_t spacing = get(record, at + 36, 4);
  // Takes the most characters that both the text and the spacing can hold. In the draft the text
  // starts 8 bytes before the end and the spacing 4, so with 2-byte characters min(8 / 2, 4 / 4) =
  // 1.
  const std::uint64_t length = std::min((size - text) / charBytes, (size - spacing) / 4);
  list.add("length largest held", with(record, at + 8, length), true);
  list.add("length one past", with(record, at + 8, length + 1), false);
  list.add("length 2^32 - 1", with(record, at + 8, 0xFFFFFFFF), false);
  // Offsets of size - charBytes and size - 4 leave room for exactly one character and one spacing
  // dword.
  list.add("text ending at the end", with(record, at + 12, size - charBytes), true);
  list.add("text a character past the end", with(record, at + 12, size), false);
  list.add("text far outside", with(record, at + 12, 0x7FFFFFF0), false);
  list.add("spacing ending at the end", with(record, at + 36, size - 4), true);
  list.add("spacing past the end", with(record, at + 36, size - 2), false);
  list.add("spacing far outside", with(record, at + 36, 0x7FFFFFF0), false);
  // The same spacing offset that passes on its own is refused once the option at at + 16 holds
  // 0x2000.
  list.add("vertical spacing in room for horizontal", with(with(record, at + 16, 0x2000), at + 36, size - 4), false);
  // Only single text may drop its spacing; enhancedCases passes false for poly text.
  if (spacingOptional) list.add("no spacing", with(record, at + 36, 0), true);
}

void regionCases(const Draft& draft, const EnhancedRecordRule& rule, CaseList& list) {
  const Bytes record = draft.record();
  // The first count is the region's length in bytes, 48 in the draft: a 32-byte header and one
  // 16-byte rectangle, so (48 - 32) / 16 = 1 rectangle fits.
  const std::uint64_t length = get(record, rule.counts[0].at, 4);
  const std::size_t region = rule.fixed;
  list.add("rectangles largest held", with(record, region + 8, (length - 32) / 16), true);
  list.add("rectangles one past", with(record, region + 8, (length - 32) / 16 + 1), false);
  list.add("rectangles 2^32 - 1", with(record, region + 8, 0xFFFFFFFF), false);
  // The draft's region header at rule.fixed holds size 32, type 1 and count 1; the cases below
  // each break one of these.
  list.add("region header of 0 bytes", with(record, region, 0), false);
  list.add("region of another type", with(record, region + 4, 2), false);
  list.add("region length short of its header", with(record, rule.counts[0].at, 16), false);
  // A zero length passes only for the optional-region shape.
  list.add("no region", with(record, rule.counts[0].at, 0), rule.shape == EnhancedShape::OptionalRegion);
}

void gradientCases(const Draft& draft, CaseList& list) {
  const Bytes record = draft.record();
  // The first element starts 16 bytes after the 36-byte fixed part; the draft holds one vertex, so
  // index 0 is the last and 1 lies past it.
  constexpr std::size_t kFirstElement = 36 + 16;
  list.add("vertex named last", with(record, kFirstElement + 4, 0), true);
  list.add("vertex named past the count", with(record, kFirstElement + 4, 1), false);
  list.add("vertex 2^32 - 1", with(record, kFirstElement, 0xFFFFFFFF), false);
  // The dword at 32 is the mode: 2 passes and 3 is refused.
  list.add("triangles", with(record, 32, 2), true);
  list.add("mode 3", with(record, 32, 3), false);
}

void smallTextCases(const Draft& draft, CaseList& list) {
  const Bytes record = draft.record();
  // Bytes after the 36-byte fixed part; each can hold a one-byte character while the options leave
  // out the rectangle.
  const std::uint64_t room = record.size() - 36;
  list.add("length largest held", with(record, 16, room), true);
  list.add("length one past", with(record, 16, room + 1), false);
  list.add("length 2^32 - 1", with(record, 16, 0xFFFFFFFF), false);
  // Keeps only 0x100: the characters become two bytes wide, and the one character still fits.
  list.add("two-byte characters", with(record, 20, 0x100), true);
  // Keeps only 0x200: a 16-byte rectangle now takes room, so room - 16 one-byte characters fit and
  // room - 15 is one too many.
  list.add("with its rectangle", with(with(record, 20, 0x200), 16, room - 15), false);
}

void bitmapCases(const Draft& draft, const EnhancedBitmapField& bitmap, CaseList& list) {
  const Bytes record = draft.record();
  const std::string at = "bitmap at " + std::to_string(bitmap.fields);
  const std::size_t bitsAt = bitmap.fields + 8;
  // The bits' size as the draft set it, kBitmapBits.
  const std::uint64_t bits = get(record, bitsAt + 4, 4);
  // Moves the bits offset so the bits end exactly at the record's end, then one dword further.
  list.add(at + " bits ending at the end", with(record, bitsAt, record.size() - bits), true);
  list.add(at + " bits a dword past the end", with(record, bitsAt, record.size() - bits + 4), false);
  // The room from the bits' offset to the end; a size up to this passes.
  const std::uint64_t toEnd = record.size() - get(record, bitsAt, 4);
  list.add(at + " bits as long as the record holds", with(record, bitsAt + 4, toEnd), true);
  list.add(at + " bits a dword longer", with(record, bitsAt + 4, toEnd + 4), false);
  list.add(at + " header past the end", with(record, bitmap.fields, record.size()), false);
  Bytes none = record;
  // Zeroes the header offset, header size, bits offset and bits size; only an optional bitmap may
  // pass without them.
  for (std::size_t i = 0; i < 16; i += 4) none = with(none, bitmap.fields + i, 0);
  list.add(at + " none", none, bitmap.optional);
}

Draft enhancedDraft(const EnhancedRecordRule& rule) {
  Draft draft;
  draft.fixed = rule.fixed;
  // Type 1 is the header record: a real header cut to 88 bytes, so enhancedHeaderFile can append
  // the rest of a file to it.
  if (rule.type == 1) {
    draft.bytes = EnhancedMetafile(enhancedHeader());
    draft.bytes.resize(kEnhancedHeader);
  } else {
    // Any other record starts as fixed zero bytes with its type in the first dword; sized() sets
    // its length later.
    draft.bytes = with(Bytes(rule.fixed, 0), 0, rule.type);
  }
  draft.counts = rule.counts;
  draft.plain = rule.shape == EnhancedShape::Plain;
  // Index 1 names a created object inside the 3-entry table.
  for (const IndexField& index : rule.indexes) draft.bytes = with(draft.bytes, index.at, 1);
  for (const LimitField& limit : rule.limits) draft.bytes = with(draft.bytes, limit.at, limit.least);
  if (const auto plain = kEnhancedPlainFields.find(rule.type); plain != kEnhancedPlainFields.end())
    putPlainFields(draft.bytes, plain->second, 4);
  // The counted elements follow the fixed part: one of each, a region of one rectangle.
  const bool region = rule.shape == EnhancedShape::Region || rule.shape == EnhancedShape::OptionalRegion;
  for (const CountField& count : rule.counts) {
    // A region's count is its length in bytes: 48 holds the 32-byte header and one rectangle.
    const std::uint64_t units = region ? 48 : 1;
    draft.bytes = with(draft.bytes, count.at, units, count.width);
    // Enhanced metafile records are whole dwords.
    draft.bytes.resize(draft.bytes.size() + (units * count.unitBytes + 3) / 4 * 4, 0);
  }
  if (region) draft.bytes = with(with(with(draft.bytes, rule.fixed, 32), rule.fixed + 4, 1), rule.fixed + 8, 1);
  // The one polygon's point count, at the end of the fixed part, is 1, matching the one point.
  if (rule.shape == EnhancedShape::PolygonTotal) draft.bytes = with(draft.bytes, rule.fixed, 1);
  if (rule.shape == EnhancedShape::Gradient) {
    // One rectangle of the one vertex, after it.
    draft.counts.push_back({28, 4, 8});
    draft.bytes = with(draft.bytes, 28, 1);
    draft.bytes.resize(draft.bytes.size() + 8, 0);
  }
  // Room for each count to grow by one, then any text and bitmaps: they lie where their
  // offsets say, so counted elements may reach over them.
  std::uint32_t slack = 8;
  // Slack is at least 8 bytes and at least one unit of the widest count, in whole dwords.
  for (const CountField& count : rule.counts) slack = std::max(slack, (count.unitBytes + 3) / 4 * 4);
  draft.bytes.resize(draft.bytes.size() + slack, 0);
  // Poly text keeps its element right after the fixed part, while single text uses the rule's
  // offset.
  const std::size_t textAt = rule.shape == EnhancedShape::PolyText ? rule.fixed : rule.textAt;
  if (rule.shape == EnhancedShape::Text || rule.shape == EnhancedShape::PolyText) {
    // The text element points at the current end, where 4 bytes of text and 4 of spacing are then
    // appended.
    putText(draft, textAt, draft.bytes.size());
    draft.bytes.resize(draft.bytes.size() + 8, 0x41);
  }
  if (rule.shape == EnhancedShape::SmallText) {
    draft.bytes = with(with(draft.bytes, 16, 1), 20, 0x100 | 0x200);  // no rectangle, one-byte characters
  }
  for (const EnhancedBitmapField& bitmap : rule.bitmaps) {
    const Bytes info = BitmapInfo();
    const std::size_t infoAt = draft.bytes.size();
    // Each bitmap's header goes at the current end with its bits right after it; the offsets and
    // sizes go into the four fields in order.
    draft.bytes = with(with(draft.bytes, bitmap.fields, infoAt), bitmap.fields + 4, info.size());
    draft.bytes = with(with(draft.bytes, bitmap.fields + 8, infoAt + info.size()), bitmap.fields + 12, kBitmapBits);
    // A rule that has a line count gets 2 in it, for the fixture's bits.
    if (bitmap.linesAt) draft.bytes = with(draft.bytes, *bitmap.linesAt, 2);
    append(draft.bytes, info);
    draft.bytes.resize(draft.bytes.size() + kBitmapBits, 0x5A);
  }
  return draft;
}

void enhancedCases(const EnhancedRecordRule& rule, std::vector<RuleCase>& cases) {
  const Draft draft = enhancedDraft(rule);
  // The header record becomes the file's own header; every other record goes after the fixture's
  // header.
  CaseList list(rule.name, cases, rule.type == 1 ? enhancedHeaderFile : enhancedFile);
  list.add("as its layout says", draft.record(), true);
  // Cut only when the fixed part is longer than type, size and one dword; the header record is
  // left out.
  if (rule.fixed > 8 + 4 && rule.type != 1) {
    Bytes cut = draft.record();
    cut.resize(rule.fixed - 4);
    // sized() writes the shorter length, so only the missing dword is wrong.
    list.add("a dword short of its fixed part", draft.sized(cut), false);
  }
  countCases(draft, list);
  indexCases(draft, rule.indexes, 4, list);
  for (const SpanField& span : rule.spans) spanCases(draft, span, list);
  limitCases(draft, rule.limits, 4, list);
  for (const EnhancedBitmapField& bitmap : rule.bitmaps) bitmapCases(draft, bitmap, list);
  // Each shape adds its own cases after the common ones.
  switch (rule.shape) {
    case EnhancedShape::Text:
      textCases(draft, rule.textAt, rule.charBytes, true, list);
      break;
    case EnhancedShape::PolyText:
      textCases(draft, rule.fixed, rule.charBytes, false, list);
      break;
    case EnhancedShape::Region:
    case EnhancedShape::OptionalRegion:
      regionCases(draft, rule, list);
      break;
    case EnhancedShape::Gradient:
      gradientCases(draft, list);
      break;
    case EnhancedShape::SmallText:
      smallTextCases(draft, list);
      break;
    case EnhancedShape::PolygonTotal: {
      const Bytes record = draft.record();
      // The dword at 28 is the total point count: a polygon that takes all of it passes, and one
      // point more is refused.
      list.add("a polygon of every point", with(record, rule.fixed, get(record, 28, 4)), true);
      list.add("a polygon of a point more", with(record, rule.fixed, get(record, 28, 4) + 1), false);
      break;
    }
    case EnhancedShape::Plain:
      break;
  }
}

// ---- Windows metafiles ----

const std::map<std::uint16_t, std::vector<RecordField>> kWindowsPlainFields = {
    {0x0103, {{6, 1}}},                            // META_SETMAPMODE
    {0x020C, {{6, 1}, {8, 1}}},                    // META_SETWINDOWEXT
    {0x020E, {{6, 1}, {8, 1}}},                    // META_SETVIEWPORTEXT
    {0x0410, {{6, 1}, {8, 1}, {10, 1}, {12, 1}}},  // META_SCALEWINDOWEXT
    {0x0412, {{6, 1}, {8, 1}, {10, 1}, {12, 1}}},  // META_SCALEVIEWPORTEXT
};

// The record's words after its size and function, among the metafile's records.
Bytes windowsFile(const Bytes& record) {
  // Takes the function from offset 4 and each full word from offset 6 on; the size field is not
  // passed on, only the function and the parameters.
  WmfRecord parsed{static_cast<std::uint16_t>(get(record, 4, 2)), {}};
  for (std::size_t at = 6; at + 1 < record.size(); at += 2) parsed.parameters.push_back(get(record, at, 2));
  // Every Windows case sits in a placeable file whose table holds kObjects entries.
  return PlaceableMetafile(0, 0, 20, 10, 96, {parsed}, kObjects);
}

Draft windowsDraft(const WindowsRecordRule& rule) {
  Draft draft;
  draft.fixed = rule.fixed;
  // Windows records hold their size in words at offset 0 and the function as a word at 4, so fixed
  // includes these 6 bytes.
  draft.sizeAt = 0;
  draft.sizeUnit = 2;
  draft.bytes = with(Bytes(rule.fixed, 0), 4, rule.function, 2);
  draft.counts = rule.counts;
  draft.plain = rule.shape == WindowsShape::Plain;
  // Indexes and limits are set as in enhancedDraft, but in 2-byte fields.
  for (const IndexField& index : rule.indexes) draft.bytes = with(draft.bytes, index.at, 1, 2);
  for (const LimitField& limit : rule.limits) draft.bytes = with(draft.bytes, limit.at, limit.least, 2);
  if (const auto plain = kWindowsPlainFields.find(rule.function); plain != kWindowsPlainFields.end())
    putPlainFields(draft.bytes, plain->second, 2);
  for (const CountField& count : rule.counts) {
    draft.bytes = with(draft.bytes, count.at, 1, count.width);
    // Each unit rounds up to whole words, so a 1-byte unit takes 2 bytes.
    draft.bytes.resize(draft.bytes.size() + (count.unitBytes + 1) / 2 * 2, 0);
  }
  // Sourceless records get no slack, so the "a word longer" case below leaves them unsound.
  if (rule.shape == WindowsShape::Sourceless) return draft;
  switch (rule.shape) {
    case WindowsShape::PolyPolygon:  // one polygon of one point
      draft.bytes = with(draft.bytes, 6, 1, 2);
      append(draft.bytes, {1, 0, 0, 0, 0, 0});
      // The counts are replaced, so room() sees the polygons as 2-byte counts at 6 and the points
      // as 4-byte units counted at 8.
      draft.counts = {{6, 2, 2}, {8, 2, 4}};
      break;
    case WindowsShape::TextOut:  // one character, then y and x
      draft.bytes = with(draft.bytes, 6, 1, 2);
      append(draft.bytes, {0x41, 0, 0, 0, 0, 0});
      draft.counts = {{6, 2, 1}};
      draft.uncounted = 4;  // y and x; the text's padding is room a longer text takes
      break;
    case WindowsShape::ExtTextOut:
      draft.bytes = with(draft.bytes, 10, 1, 2);
      append(draft.bytes, {0x41, 0});
      // The length sits at 10 with one byte per character; the padding byte after the 'A' is room
      // a longer text can take.
      draft.counts = {{10, 2, 1}};
      break;
    case WindowsShape::Region:  // one scan of one pair
      draft.bytes = with(draft.bytes, 16, 1, 2);
      append(draft.bytes, {2, 0, 0, 0, 5, 0, 0, 0, 5, 0, 2, 0});
      draft.counts = {{16, 2, 8}};  // an empty scan is 8 bytes
      draft.uncounted = 4;
      break;
    case WindowsShape::FaceName:
      append(draft.bytes, {0x41, 0});
      // The name 'A' and its terminating zero are bytes no count measures.
      draft.uncounted = 2;
      break;
    default:
      break;
  }
  // 8 bytes of slack for the counts to grow into.
  draft.bytes.resize(draft.bytes.size() + 8, 0);
  if (rule.shape == WindowsShape::PackedBitmap) {
    // Packed bitmaps drop the slack and anything else past bitmapAt, then put the header and bits
    // there.
    draft.bytes.resize(rule.bitmapAt);
    if (rule.linesAt) draft.bytes = with(draft.bytes, *rule.linesAt, 2, 2);
    append(draft.bytes, BitmapInfo());
    draft.bytes.resize(draft.bytes.size() + kBitmapBits, 0x5A);
  }
  return draft;
}

void windowsCases(const WindowsRecordRule& rule, std::vector<RuleCase>& cases) {
  const Draft draft = windowsDraft(rule);
  CaseList list(rule.name, cases, windowsFile);
  list.add("as its layout says", draft.record(), true);
  // Only when the fixed part runs past the 6 bytes of size and function.
  if (rule.fixed > 6) {
    Bytes cut = draft.record();
    cut.resize(rule.fixed - 2);
    list.add("a word short of its fixed part", draft.sized(cut), false);
  }
  countCases(draft, list);
  indexCases(draft, rule.indexes, 2, list);
  limitCases(draft, rule.limits, 2, list);
  const Bytes record = draft.record();
  switch (rule.shape) {
    case WindowsShape::PackedBitmap: {
      Bytes shortBits = record;
      shortBits.resize(shortBits.size() - 2);
      list.add("bits a word short", draft.sized(shortBits), false);
      if (rule.sourceOptional) {
        Bytes none = record;
        // Cut to (function >> 8) + 3 words; for 0x0940 that is 12 words.
        none.resize(2 * ((rule.function >> 8) + 3u));
        list.add("without a source", draft.sized(none), true);
      }
      break;
    }
    case WindowsShape::Sourceless: {
      Bytes longer = record;
      longer.resize(longer.size() + 2);
      // Sourceless records take exactly their fixed length, and one word more is refused.
      list.add("a word longer", draft.sized(longer), false);
      break;
    }
    case WindowsShape::PolyPolygon:
      // Claims 65535 points for the one polygon, whose record holds one.
      list.add("a polygon of 65535 points", with(record, 8, 0xFFFF, 2), false);
      break;
    case WindowsShape::ExtTextOut:
      // Sets the option at 12 to 0x0004 and the length at 10 to size - 21, a length the case names
      // as leaving no room for the rectangle.
      list.add("a rectangle asked for, no room", with(with(record, 12, 0x0004, 2), 10, record.size() - 14 - 7, 2),
               false);
      break;
    case WindowsShape::Region:
      // The scan's leading count is at 28, and after top, bottom and one pair its trailing count
      // sits at 38; the two must agree.
      list.add("scan counts that differ", with(record, 28 + 10, 4, 2), false);
      list.add("a scan of an odd count", with(with(record, 28, 1, 2), 28 + 8, 1, 2), false);
      break;
    case WindowsShape::FaceName: {
      Bytes name = record;
      // Filling everything after the fixed part with 'A' removes the terminating zero.
      std::fill(name.begin() + rule.fixed, name.end(), 0x41);
      list.add("a face name without its end", name, false);
      // A 32-byte name with no terminator passes; resize pads with 'A' and sized() resets the
      // length.
      name.resize(rule.fixed + 32, 0x41);
      list.add("a face name of all 32 bytes", draft.sized(name), true);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Enhanced rules come first, then Windows ones, each in its table's order; the cases of one rule
// stay together.
std::vector<RuleCase> MetafileRuleCases() {
  std::vector<RuleCase> cases;
  for (const EnhancedRecordRule& rule : EnhancedRecordRules()) enhancedCases(rule, cases);
  for (const WindowsRecordRule& rule : WindowsRecordRules()) windowsCases(rule, cases);
  return cases;
}

}  // namespace imaging::test
