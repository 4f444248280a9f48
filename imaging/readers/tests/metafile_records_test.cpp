/*
 * Builds Windows and enhanced metafiles from the fixtures, patches single fields with
 * little-endian writers, and checks each file against one expected verdict from two entry points:
 * MetafileRecordsSound, and CheckDeclaredSizes at 96 giving Readable. Each test makes one sound
 * file, derives named variants from it, and hands the whole list to expectVerdicts. expectVerdicts
 * also writes every case out as a "declared_size" seed. Patch offsets are positions in the whole
 * file. In a Windows file the 22-byte placeable header and the 18-byte metafile header come before
 * the first record; in an enhanced file the 88-byte header record does.
 */
#include "imaging/readers/metafile_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;
using test::WmfRecord;

// Function numbers of the Windows records the cases build, written as 16-bit words; the kEmf
// constants below are enhanced record types, written as 32-bit fields.
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint32_t kEmfPolyline = 4;
constexpr std::uint32_t kEmfPolyline16 = 87;
constexpr std::uint32_t kEmfPolyPolygon = 8;
constexpr std::uint32_t kEmfSelectObject = 37;
constexpr std::uint32_t kEmfDeleteObject = 40;
constexpr std::uint32_t kEmfTextOutW = 84;
// Bytes of the placeable header that come before the Windows metafile header; withoutPlaceable
// drops exactly these.
constexpr std::size_t kPlaceable = 22;

// One named file and the verdict that both checks must give for it.
struct Case {
  std::string name;
  Bytes bytes;
  bool sound;
};

void expectVerdicts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MetafileRecordsSound(c.bytes), c.sound);
    // The whole check in front of the decoders refuses what the walk refuses.
    EXPECT_EQ(CheckDeclaredSizes(c.bytes, 96) == DeclaredSizes::Readable, c.sound);
    // Every case is written as a seed named after it, whatever its verdict.
    test::WriteSeed("declared_size", c.name, c.bytes);
  }
}

// Works on a copy and writes the low byte first; at + 1 must lie inside the bytes.
Bytes with16(Bytes bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  return bytes;
}

// Writes the low half at at and the high half at at + 2, so 0x12345678 lands as the bytes 78 56 34
// 12.
Bytes with32(Bytes bytes, std::size_t at, std::uint32_t value) {
  return with16(with16(std::move(bytes), at, static_cast<std::uint16_t>(value)), at + 2,
                static_cast<std::uint16_t>(value >> 16));
}

// Reads four bytes at at as a little-endian value, the inverse of with32.
std::uint32_t little32(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

// Wraps the records in a placeable file whose header declares an object table of objects entries;
// the other header arguments are the same in every case.
Bytes placeable(const std::vector<WmfRecord>& records, std::uint16_t objects = 0) {
  return test::PlaceableMetafile(0, 0, 20, 10, 96, records, objects);
}

Bytes withoutPlaceable(const Bytes& wmf) { return Bytes(wmf.begin() + kPlaceable, wmf.end()); }

// A polyline of `points` points whose count says `count`.
WmfRecord polyline(std::uint16_t count, std::uint16_t points) {
  // The count goes first, and resize pads the rest with 5s at two words a point: polyline(4, 3)
  // holds 1 + 6 = 7 parameter words but its count claims 1 + 8 = 9.
  WmfRecord record{kPolyline, {count}};
  record.parameters.resize(1 + 2 * points, 5);
  return record;
}

// The first record's size field, after the placeable header and the metafile header.
constexpr std::size_t kFirstRecord = kPlaceable + 18;

// Windows metafiles: every record within the file, the header's size and its largest
// record; the player's object table as long as the header says; counts within records.
TEST(MetafileRecords, WindowsMetafilesAreWalkedRecordByRecord) {
  // Two object-creating records fill a table of 2, so index 1 is the last entry and 2 is one past
  // it.
  const std::vector<WmfRecord> twoObjects = {{0x02FA, {0, 1, 0, 0, 0}}, {0x02FA, {0, 1, 0, 0, 0}}};  // pens
  // Appends one record of function naming index after the two objects, in a file whose table holds
  // 2.
  const auto selecting = [&](std::uint16_t function, std::uint16_t index) {
    std::vector<WmfRecord> records = twoObjects;
    records.push_back({function, {index}});
    return placeable(records, 2);
  };
  const Bytes fine = placeable({polyline(3, 3)});
  // Offsets in the Windows header of the file's size in words and, below, of its largest record in
  // words.
  const std::size_t declaredAt = kPlaceable + 6;
  const std::size_t largestAt = kPlaceable + 12;
  // Words from the Windows header to the end of the file; the cases declare this length plus or
  // minus a few words.
  const std::uint32_t words = static_cast<std::uint32_t>((fine.size() - kPlaceable) / 2);
  // polyline(3, 3) takes 3 words of size and function plus 7 parameter words, so the largest
  // record is 10 words and the case that is one word short writes 9; the end-record case rewrites
  // the function word of the last record.
  expectVerdicts({
      {"WMF polyline", fine, true},
      {"WMF without a placeable header", withoutPlaceable(fine), true},
      {"WMF polyline counting one point more than it holds", placeable({polyline(4, 3)}), false},
      {"WMF polyline counting 65535 points", placeable({polyline(0xFFFF, 3)}), false},
      {"WMF polyline without its count", placeable({{kPolyline, {}}}), false},
      {"WMF polypolygon of 2 + 1 points", placeable({{kPolyPolygon, {2, 2, 1, 1, 1, 2, 2, 3, 3}}}), true},
      {"WMF polypolygon counting a point more", placeable({{kPolyPolygon, {2, 2, 2, 1, 1, 2, 2, 3, 3}}}), false},
      {"WMF polypolygon of 65535 polygons", placeable({{kPolyPolygon, {0xFFFF, 2, 1}}}), false},
      {"WMF text of 4 characters", placeable({{kTextOut, {4, 0x6261, 0x6463, 0, 0}}}), true},
      {"WMF text counting 5 characters", placeable({{kTextOut, {5, 0x6261, 0x6463, 0, 0}}}), false},
      {"WMF selecting the last object", selecting(kSelectObject, 1), true},
      {"WMF selecting one beyond the table", selecting(kSelectObject, 2), false},
      {"WMF deleting one beyond the table", selecting(kDeleteObject, 2), false},
      {"WMF deleting object 65535", selecting(kDeleteObject, 0xFFFF), false},
      {"WMF without a placeable header, object beyond", withoutPlaceable(selecting(kDeleteObject, 2)), false},
      {"WMF record of 2 words", with32(fine, kFirstRecord, 2), false},
      {"WMF record of 0 words", with32(fine, kFirstRecord, 0), false},
      {"WMF record past the declared size", with32(fine, declaredAt, words - 1), false},
      // Writers of placeable metafiles count the placeable header's 11 words too.
      {"WMF declaring a word more than the file", with32(fine, declaredAt, words + 1), true},
      {"WMF declaring 11 words more than the file", with32(fine, declaredAt, words + 11), true},
      {"WMF declaring 12 words more than the file", with32(fine, declaredAt, words + 12), false},
      {"WMF declaring 2^32 - 1 words", with32(fine, declaredAt, 0xFFFFFFFF), false},
      {"WMF largest record one word short", with32(fine, largestAt, 3 + 7 - 1), false},
      {"WMF largest record beyond the file", with32(fine, largestAt, words + 1), false},
      {"WMF of header size 10", with16(fine, kPlaceable + 2, 10), false},
      {"WMF without its end record", with16(fine, fine.size() - 2, 0x0102), false},
      {"WMF cut in its placeable header", Bytes(fine.begin(), fine.begin() + 20), false},
  });
}

// Declares handles table entries; by the default of 1 the table holds only the metafile's own
// entry, so no created object fits in it.
Bytes emf(const std::vector<Bytes>& records, std::uint16_t handles = 1) {
  test::EmfHeader header{{0, 0, 19, 9}, {0, 0, 529, 264}};
  header.handles = handles;
  return test::EnhancedMetafile(header, records);
}

// A record of bounds, then `fields`.
Bytes withBounds(std::uint32_t type, std::vector<std::uint32_t> fields) {
  // Bounds 0, 0, 10, 10 go in front of the given fields, so those fields start 16 bytes into the
  // record's fields.
  fields.insert(fields.begin(), {0, 0, 10, 10});
  return test::EmfRecord(type, fields);
}

// A polyline of 32-bit points: the count, then `points` points.
Bytes emfPolyline(std::uint32_t count, std::uint32_t points) {
  std::vector<std::uint32_t> fields = {count};
  // Only the added entries take the value 3; the count in front keeps what the caller gave, even
  // when it claims more points.
  fields.resize(1 + 2 * points, 3);
  return withBounds(kEmfPolyline, fields);
}

// Wide text: reference point, length, where the text begins, options, rectangle, where
// the spacing begins; the text and its spacing follow.
Bytes emfText(std::uint32_t length, std::uint32_t spacing) {
  // The text starts at 76: 8 bytes of type and size plus the 17 fields before it. The spacing
  // starts 8 bytes later, at 84.
  constexpr std::uint32_t kText = 76;
  std::vector<std::uint32_t> fields = {1, 1, 1, 0, 0, length, kText, 0, 0, 0, 0, 0, kText + 8};
  fields.insert(fields.begin(), {0, 0, 10, 10});
  // Adds two dwords for the text, then spacing dwords; emfText(3, 2) fits its 6 text bytes into 8
  // but has 2 spacing dwords for 3 characters.
  fields.resize(fields.size() + 2 + spacing, 0x00410041);
  return test::EmfRecord(kEmfTextOutW, fields);
}

// Enhanced metafiles: records of at least 8 bytes and a multiple of 4 within the size
// the header declares; points, polygons and text within their records; objects within
// the header's table.
TEST(MetafileRecords, EnhancedMetafilesAreWalkedRecordByRecord) {
  const Bytes fine = emf({emfPolyline(3, 3)});
  // The first record follows the 88-byte header, and a record's size sits 4 bytes into it.
  const std::size_t firstRecord = 88;
  // Offsets in the header of the file's size in bytes and, below, of its record count.
  const std::size_t declaredAt = 48;
  const std::size_t recordsAt = 52;
  // size / 8 is how many of the smallest, 8-byte records the file could hold, which is the largest
  // record count the cases accept.
  const auto size = static_cast<std::uint32_t>(fine.size());
  Bytes pens;
  // Two records of type 38 create objects 1 and 2, so in a table of 3 handles index 2 is the last
  // and 3 lies beyond it.
  for (std::uint32_t index : {1, 2}) {
    const Bytes pen = test::EmfRecord(38, {index, 0, 1, 0, 0});
    pens.insert(pens.end(), pen.begin(), pen.end());
  }
  // Copies the pens and adds one record of type naming index, in a file that declares 3 handles.
  const auto selecting = [&](std::uint32_t type, std::uint32_t index) {
    return emf({Bytes(pens), test::EmfRecord(type, {index})}, 3);
  };
  // The description case writes a count of 4 at 60 and an offset 6 bytes before the end at 64; the
  // end-record case rewrites the type of the last record, which is 20 bytes long.
  expectVerdicts({
      {"EMF polyline", fine, true},
      {"EMF polyline counting a point more", emf({emfPolyline(4, 3)}), false},
      {"EMF polyline counting 0x10000000 points", emf({emfPolyline(0x10000000, 3)}), false},
      {"EMF 16-bit polyline of 4 points", emf({withBounds(kEmfPolyline16, {4, 1, 2, 3, 4})}), true},
      {"EMF 16-bit polyline counting 5", emf({withBounds(kEmfPolyline16, {5, 1, 2, 3, 4})}), false},
      {"EMF polypolygon of 2 + 1 points", emf({withBounds(kEmfPolyPolygon, {2, 3, 2, 1, 0, 0, 1, 1, 2, 2})}), true},
      {"EMF polypolygon counting more than its total",
       emf({withBounds(kEmfPolyPolygon, {2, 3, 2, 2, 0, 0, 1, 1, 2, 2})}), false},
      {"EMF polypolygon of 2^32 - 1 polygons", emf({withBounds(kEmfPolyPolygon, {0xFFFFFFFF, 0})}), false},
      {"EMF text of 2 characters", emf({emfText(2, 2)}), true},
      {"EMF text whose spacing is a character short", emf({emfText(3, 2)}), false},
      {"EMF selecting the last object", selecting(kEmfSelectObject, 2), true},
      {"EMF selecting a stock object", selecting(kEmfSelectObject, 0x80000007), true},
      {"EMF selecting one beyond the table", selecting(kEmfSelectObject, 3), false},
      {"EMF deleting one beyond the table", selecting(kEmfDeleteObject, 3), false},
      {"EMF deleting a stock object", selecting(kEmfDeleteObject, 0x80000007), false},
      {"EMF creating beyond the table", emf({test::EmfRecord(38, {3, 0, 1, 0, 0})}, 3), false},
      {"EMF record of 0 bytes", with32(fine, firstRecord + 4, 0), false},
      {"EMF record of 4 bytes", with32(fine, firstRecord + 4, 4), false},
      {"EMF record of 46 bytes", with32(fine, firstRecord + 4, 46), false},
      {"EMF record past the declared size", with32(fine, declaredAt, size - 4), false},
      {"EMF declaring 4 bytes more than the file", with32(fine, declaredAt, size + 4), false},
      {"EMF declaring 0xFFFF0000 bytes", with32(fine, declaredAt, 0xFFFF0000), false},
      {"EMF of as many records as 8-byte ones fit", with32(fine, recordsAt, size / 8), true},
      {"EMF of one record more", with32(fine, recordsAt, size / 8 + 1), false},
      {"EMF of no records", with32(fine, recordsAt, 0), false},
      {"EMF of 2^32 - 1 records", with32(fine, recordsAt, 0xFFFFFFFF), false},
      {"EMF header of 84 bytes", with32(fine, 4, 84), false},
      {"EMF description past the file", with32(with32(fine, 60, 4), 64, size - 6), false},
      {"EMF without its end record", with32(fine, fine.size() - 20, 70), false},
  });
}

// Every record that carries a bitmap: header and bits inside the record, a sane header,
// bits enough for every row; the kinds whose operation takes no source may carry none.
TEST(MetafileRecords, EnhancedBitmapsLieInsideTheirRecordsAndHoldTheirRows) {
  // File offset of the first record; kind.fields and the mask offsets are positions inside that
  // record.
  constexpr std::size_t kRecord = 88;  // after the header
  std::vector<Case> cases;
  for (const test::BitmapRecordKind& kind : test::kBitmapRecordKinds) {
    const std::string name = std::string("EMF ") + kind.name;
    const Bytes fine = emf({test::BitmapRecord(kind)}, 2);
    // File offset of the bitmap's four fields, in order: header offset, header size, bits offset
    // and bits size.
    const std::size_t fields = kRecord + kind.fields;
    // The record holds its fixed part, a 40-byte header and the bits, so a header offset of
    // recordSize - 36 runs the header 4 bytes past the end.
    const auto recordSize = static_cast<std::uint32_t>(kind.fixed + 40 + test::kBitmapBits);
    cases.push_back({name, fine, true});
    cases.push_back({name + ", header reaching past the record", with32(fine, fields, recordSize - 36), false});
    cases.push_back({name + ", header at 2^32 - 8", with32(fine, fields, 0xFFFFFFF8), false});
    cases.push_back({name + ", bits reaching past the record", with32(fine, fields + 8, recordSize - 20), false});
    cases.push_back({name + ", bits of 2^32 - 1 bytes", with32(fine, fields + 12, 0xFFFFFFFF), false});
    cases.push_back({name + ", bits a byte short",
                     emf({test::BitmapRecord(kind, test::BitmapInfo(), test::kBitmapBits - 1)}, 2), false});
    // Bits beyond what the rows need are accepted; only too few bits are refused.
    cases.push_back({name + ", bits beyond the rows",
                     emf({test::BitmapRecord(kind, test::BitmapInfo(), test::kBitmapBits + 4)}, 2), true});
    cases.push_back({name + ", 7 bits per pixel", emf({test::BitmapRecord(kind, test::BitmapInfo(7))}, 2), false});
    cases.push_back({name + ", header of 8192 x 8192",
                     emf({test::BitmapRecord(kind, with32(with32(test::BitmapInfo(), 4, 8192), 8, 8192))}, 2), false});
    // Records of these types pass with all four bitmap fields at zero; every other kind must carry
    // a bitmap.
    const bool optional = kind.type == 76 || kind.type == 77 || kind.type == 78 || kind.type == 79 || kind.type == 95;
    // Zeroes the header offset, header size, bits offset and bits size.
    Bytes none = with32(with32(with32(with32(fine, fields, 0), fields + 4, 0), fields + 8, 0), fields + 12, 0);
    cases.push_back({name + " without a bitmap", none, optional});
    cases.push_back({name + " without a header, with bits", with32(none, fields + 12, 4), false});
    cases.push_back({name + " without a header, offset past the record", with32(none, fields, recordSize + 4), false});
  }
  // Lines given: the bits hold that many rows.
  const test::BitmapRecordKind& setBits = test::kBitmapRecordKinds[4];
  // The dword at 72 holds the record's line count. 12 bytes of bits hold one line, and the same
  // bits given 2 lines are refused.
  const Bytes oneLine = with32(test::BitmapRecord(setBits, test::BitmapInfo(), 12), 72, 1);
  cases.push_back({"EMF SETDIBITSTODEVICE of one line", emf({oneLine}), true});
  cases.push_back({"EMF SETDIBITSTODEVICE of two lines in one", emf({with32(oneLine, 72, 2)}), false});
  // The mask of the kinds that carry one is held to the same.
  for (const test::BitmapRecordKind& kind : {test::kBitmapRecordKinds[2], test::kBitmapRecordKinds[3]}) {
    // Offset in the record of the mask's four fields, which differs between the two kinds.
    const std::size_t mask = kind.type == 78 ? 112 : 124;
    Bytes record = test::BitmapRecord(kind);
    // Copies the bitmap's four fields into the mask's, so the mask names the same header and bits
    // and lies inside the record.
    for (std::size_t i = 0; i < 4; ++i) record = with32(record, mask + 4 * i, little32(record, kind.fields + 4 * i));
    cases.push_back({std::string("EMF ") + kind.name + " with a mask", emf({record}), true});
    cases.push_back({std::string("EMF ") + kind.name + " with a mask past the record",
                     emf({with32(record, mask, 0xFFFFFF00)}), false});
  }
  // Creating a brush still names an object within the table.
  cases.push_back(
      {"EMF brush beyond the table", emf({with32(test::BitmapRecord(test::kBitmapRecordKinds[9]), 8, 2)}, 2), false});
  expectVerdicts(cases);
}

// For each Windows kind, only the first case is sound: full bits. The others have bits two bytes
// short, 7 bits per pixel, a 20-byte header, or an 8192 by 8192 header.
TEST(MetafileRecords, WindowsBitmapsHoldTheirRows) {
  std::vector<Case> cases;
  for (const test::WindowsBitmapKind& kind : test::kWindowsBitmapKinds) {
    const std::string name = std::string("WMF ") + kind.name;
    cases.push_back({name, placeable({test::WindowsBitmapRecord(kind, test::BitmapInfo(), test::kBitmapBits)}), true});
    cases.push_back({name + ", bits two bytes short",
                     placeable({test::WindowsBitmapRecord(kind, test::BitmapInfo(), test::kBitmapBits - 2)}), false});
    cases.push_back({name + ", 7 bits per pixel",
                     placeable({test::WindowsBitmapRecord(kind, test::BitmapInfo(7), test::kBitmapBits)}), false});
    cases.push_back({name + ", header cut", placeable({test::WindowsBitmapRecord(kind, Bytes(20, 0), 0)}), false});
    cases.push_back(
        {name + ", header of 8192 x 8192",
         placeable({test::WindowsBitmapRecord(kind, with32(with32(test::BitmapInfo(), 4, 8192), 8, 8192), 24)}),
         false});
  }
  // A bit transfer of its short form has no source.
  cases.push_back({"WMF DIBBITBLT without a source", placeable({{0x0940, std::vector<std::uint16_t>(9, 0)}}), true});
  cases.push_back(
      {"WMF DIBSTRETCHBLT without a source", placeable({{0x0B41, std::vector<std::uint16_t>(11, 0)}}), true});
  // STRETCHDIB with only its 11 fixed words and no bitmap is refused, unlike the two short
  // transfers above.
  cases.push_back(
      {"WMF STRETCHDIB of its fixed part alone", placeable({{0x0F43, std::vector<std::uint16_t>(11, 0)}}), false});
  // In this kind parameters[1] holds the line count: 12 bytes of bits hold one line but not two.
  WmfRecord oneLine = test::WindowsBitmapRecord(test::kWindowsBitmapKinds[3], test::BitmapInfo(), 12);
  oneLine.parameters[1] = 1;
  cases.push_back({"WMF SETDIBTODEV of one line", placeable({oneLine}), true});
  oneLine.parameters[1] = 2;
  cases.push_back({"WMF SETDIBTODEV of two lines in one", placeable({oneLine}), false});
  expectVerdicts(cases);
}

// The platform's loaders take data for a placeable metafile by the key's lower half.
TEST(MetafileRecords, DataHalfKeyedAsPlaceableIsRefused) {
  const Bytes fine = placeable({polyline(3, 3)});
  // The first two cases and the two-byte case keep 0xCDD7 as the lower half and are refused; the
  // last changes the lower half to 0xCDD6 and passes.
  expectVerdicts({
      {"WMF keyed 0x9A0CCDD7", with32(fine, 0, 0x9A0CCDD7), false},
      {"WMF keyed 0x0000CDD7", with32(fine, 0, 0x0000CDD7), false},
      {"two bytes of the key's lower half", {0xD7, 0xCD}, false},
      {"WMF keyed 0x9AC6CDD6", with32(fine, 0, 0x9AC6CDD6), true},
  });
}

}  // namespace
}  // namespace imaging
