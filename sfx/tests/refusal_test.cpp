// Damaged, truncated and hostile archives are refused without a crash, and
// nothing of a hostile archive is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "sfx/crc32.h"
#include "sfx/entry_path.h"
#include "sfx/tests/standard_threads.h"
#include "sfx/tests/test_archives.h"
#include "tests/support/test_paths.h"

namespace sfx::test {
namespace {

// Unpacked where the files are written, again on worker threads, and again
// with writer threads: all must come to the same verdict.
UnpackProblem unpackBytes(const std::vector<uint8_t>& bytes, const fs::path& out) {
  // The archive is read from memory at offset 0 and its entries are checked, requiring
  // install.exe; a failure in either step returns before any tree is made or written.
  MemorySource source(bytes);
  Archive archive;
  if (UnpackProblem p = readArchive(source, 0, archive); p.failed()) return p;
  if (UnpackProblem p = checkEntries(archive, u"install.exe"); p.failed()) return p;
  DiskTree tree(out);
  // The serial result is the one returned; the two threaded runs are only compared with it.
  const UnpackProblem serial = unpackAll(source, archive, tree, nullptr);
  // Each run writes to its own folder so that no run sees another's files.
  const fs::path parallelOut = out.string() + "_parallel";
  fs::create_directories(parallelOut);
  DiskTree parallelTree(parallelOut);
  StandardThreads threads(3);
  const UnpackProblem parallel = unpackAll(source, archive, parallelTree, nullptr, &threads);
  // Statuses are compared as int so gtest can print them, and entries as UTF-8.
  EXPECT_EQ(int(parallel.status), int(serial.status));
  EXPECT_EQ(toUtf8(parallel.entry), toUtf8(serial.entry));
  // Files written by writer threads too.
  const fs::path writersOut = out.string() + "_writers";
  fs::create_directories(writersOut);
  DiskTree writersTree(writersOut);
  // Three decoder threads and two writer threads.
  StandardThreads decoders(3), writerThreads(2);
  const UnpackProblem written = unpackAll(source, archive, writersTree, nullptr, &decoders, &writerThreads);
  EXPECT_EQ(int(written.status), int(serial.status));
  EXPECT_EQ(toUtf8(written.entry), toUtf8(serial.entry));
  return serial;
}

std::vector<uint8_t> smallPackage(const fs::path& work, const std::string& switches = "") {
  writeBytes(work / "in" / "install.exe", mixedBytes(50000, 5));
  writeText(work / "in" / "files" / "readme.txt", "hello");
  const fs::path archiveFile = work / "small.7z";
  // The old archive is removed so makeArchive starts from no file on a repeated call.
  fs::remove(archiveFile);
  EXPECT_TRUE(makeArchive(archiveFile, {work / "in" / "install.exe", work / "in" / "files"}, switches));
  return readBytes(archiveFile);
}

TEST(Refusal, FlippedBytesAnywhereAreRefused) {
  const fs::path work = velmora::test::scratchFolder("sfx_flipped");
  const std::vector<uint8_t> good = smallPackage(work);
  ASSERT_FALSE(unpackBytes(good, work / "good").failed());
  // Signature header, first packed bytes, middle of the data, the header at the end.
  for (size_t at : {size_t(0), size_t(9), size_t(20), size_t(40), good.size() / 2, good.size() - 20, good.size() - 1}) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> bad = good;
    bad[at] ^= 0x55;
    const std::string tag = std::to_string(at);
    const UnpackProblem p = unpackBytes(bad, work / ("flip" + tag));
    // Which check notices the flip depends on where it lands, so any of the three refusals is
    // accepted.
    EXPECT_TRUE(p.status == UnpackStatus::Damaged || p.status == UnpackStatus::CrcMismatch ||
                p.status == UnpackStatus::NoArchive)
        << int(p.status);
  }
}

TEST(Refusal, TruncatedArchivesAreRefused) {
  const fs::path work = velmora::test::scratchFolder("sfx_truncated");
  const std::vector<uint8_t> good = smallPackage(work);
  // 10 cuts inside the 32-byte signature header and 32 right after it; the rest cut the data or
  // the end header.
  for (size_t keep : {size_t(10), size_t(32), size_t(100), good.size() / 2, good.size() - 1}) {
    SCOPED_TRACE(keep);
    const std::vector<uint8_t> bad(good.begin(), good.begin() + keep);
    EXPECT_TRUE(unpackBytes(bad, work / "cut").failed());
  }
}

// Renames the first name in an archive with a plain header that holds `old`
// (either separator matching either) to the same length, and mends the header
// CRCs so only the name is wrong.
std::vector<uint8_t> withRenamedEntry(std::vector<uint8_t> bytes, const std::u16string& name,
                                      const std::u16string& old = u"readme.txt") {
  // Bytes are compared singly, with either slash matching either, so "sub.txt/x" finds a name
  // stored with a backslash.
  auto sameUnit = [](uint8_t a, uint8_t b) { return a == b || ((a == '/' || a == '\\') && (b == '/' || b == '\\')); };
  std::vector<uint8_t> pattern;
  // The pattern is UTF-16LE: low byte, then high byte, for each unit.
  for (char16_t c : old) pattern.insert(pattern.end(), {uint8_t(c), uint8_t(c >> 8)});
  // The search starts after the 32-byte signature header.
  const auto at = std::search(bytes.begin() + 32, bytes.end(), pattern.begin(), pattern.end(), sameUnit);
  EXPECT_NE(at, bytes.end());
  // The new name overwrites the old in place for its own length only; any rest stays. For example,
  // "..\evil.t" over "readme.txt" leaves the final "t", giving "..\evil.tt".
  for (size_t i = 0; i < name.size() && at != bytes.end(); ++i) {
    at[2 * i] = uint8_t(name[i]);
    at[2 * i + 1] = uint8_t(name[i] >> 8);
  }
  auto get64 = [&](size_t p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | bytes[p + i];
    return v;
  };
  auto put32 = [&](size_t p, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[p + i] = uint8_t(v >> (8 * i));
  };
  // In the 7z signature header, bytes 12, 20 and 28 hold the next header's offset from byte 32,
  // its size and its CRC, and byte 8 holds the CRC of bytes 12 to 31. The next header's CRC is
  // written first, because the start header's CRC covers it.
  const uint64_t headerAt = 32 + get64(12);
  put32(28, crc32(bytes.data() + headerAt, size_t(get64(20))));
  put32(8, crc32(bytes.data() + 12, 20));
  return bytes;
}

TEST(Refusal, HostileNamesRefuseTheWholePackage) {
  const fs::path work = velmora::test::scratchFolder("sfx_hostile");
  // "-mhc=off" leaves the header uncompressed, so names appear as plain UTF-16 that can be found
  // and overwritten.
  const std::vector<uint8_t> plain = smallPackage(work, "-mhc=off");
  ASSERT_FALSE(unpackBytes(plain, work / "plain").failed());
  // Cases: a parent step, an absolute path, a drive-relative name, a nested climb out, and a UNC
  // path.
  for (const std::u16string name : {u"..\\evil.t", u"/etc/evil", u"C:evil.txt", u"a\\..\\..\\x", u"\\\\srv\\sh\\x"}) {
    SCOPED_TRACE(toUtf8(name));
    const fs::path out = work / "out";
    fs::remove_all(out);
    fs::create_directories(out);
    const UnpackProblem p = unpackBytes(withRenamedEntry(plain, name), out);
    EXPECT_EQ(p.status, UnpackStatus::UnsafeName);
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_FALSE(fs::exists(work / "evil.t"));
  }
}

TEST(Refusal, ContradictingEntriesRefuseThePackageAsDamaged) {
  const fs::path work = velmora::test::scratchFolder("sfx_contradicting");
  writeBytes(work / "in" / "install.exe", mixedBytes(20000, 9));
  writeText(work / "in" / "files" / "one.txt", "one");
  writeText(work / "in" / "files" / "two.txt", "two");
  // sub.txt becomes a folder holding x.txt, giving a folder name for renamed entries to clash
  // with.
  writeText(work / "in" / "files" / "sub.txt" / "x.txt", "inside");
  ASSERT_TRUE(makeArchive(work / "c.7z", {work / "in" / "install.exe", work / "in" / "files"}, "-mhc=off"));
  const std::vector<uint8_t> plain = readBytes(work / "c.7z");
  ASSERT_FALSE(unpackBytes(plain, work / "plain").failed());
  struct Case {
    const char* what;
    std::u16string old, name;
  };
  // Each rename keeps the length. For example, "files/two.txt" becomes "INSTALL.EXE\x", an entry
  // beneath the installer's own file.
  const Case cases[] = {
      {"the same name twice", u"two.txt", u"one.txt"},
      {"names differing only in case", u"two.txt", u"ONE.TXT"},
      {"a file and a folder of one name", u"two.txt", u"sub.txt"},
      {"a file with a child", u"sub.txt/x", u"one.txt/x"},
      {"the installer twice", u"files/two.txt", u"INSTALL.EXE\\x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = work / "out";
    fs::remove_all(out);
    fs::create_directories(out);
    EXPECT_EQ(unpackBytes(withRenamedEntry(plain, c.name, c.old), out).status, UnpackStatus::Damaged);
    // The refusal comes from checkEntries, before any file is written.
    EXPECT_TRUE(fs::is_empty(out));
  }
}

TEST(EntryPath, NamesAreComparedAsWindowsComparesThem) {
  struct Case {
    std::u16string a, b;
    bool same;
  };
  const Case cases[] = {
      {u"Files\\App.EXE", u"files\\app.exe", true},
      {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true},
      {u"\u00FF", u"\u0178", true},
      {u"\u0100\u0139\u017D", u"\u0101\u013A\u017E", true},
      {u"\u0391\u03A3", u"\u03B1\u03C2", true},
      {u"\u0416\u0401", u"\u0436\u0451", true},
      {u"\uFF21", u"\uFF41", true},
      {u"\u00D7", u"\u00F7", false},
      {u"\u0130", u"\u0131", false},
      {u"\u0131\u017F", u"is", true},
      {u"a.txt", u"b.txt", false},
  };
  // Two names count as the same exactly when their folded forms are equal.
  for (const Case& c : cases) EXPECT_EQ(caseFolded(c.a) == caseFolded(c.b), c.same) << toUtf8(c.a);
}

TEST(EntryPath, OnlyPlainRelativeNamesAreAccepted) {
  struct Case {
    std::u16string name;
    std::optional<std::u16string> expected;
  };
  const Case cases[] = {
      {u"install.exe", u"install.exe"},
      {u"files/bin/app.exe", u"files\\bin\\app.exe"},
      {u"files\\r\u00e9sum\u00e9.txt", u"files\\r\u00e9sum\u00e9.txt"},
      {u"console.txt", u"console.txt"},
      {u"COM10", u"COM10"},
      {u"", std::nullopt},
      {u"..", std::nullopt},
      {u"a/./b", std::nullopt},
      {u"a/../b", std::nullopt},
      {u"/abs", std::nullopt},
      {u"a//b", std::nullopt},
      {u"dir/", std::nullopt},
      {u"C:\\x", std::nullopt},
      {u"c:x", std::nullopt},
      {u"file:stream", std::nullopt},
      {u"CON", std::nullopt},
      {u"dir/nul.txt", std::nullopt},
      {u"lpt1", std::nullopt},
      {u"COM\u00B9", std::nullopt},
      {u"dir/COM\u00B2.txt", std::nullopt},
      {u"COM\u00B3", std::nullopt},
      {u"lpt\u00B9.log", std::nullopt},
      {u"LPT\u00B2", std::nullopt},
      {u"LPT\u00B3 .txt", std::nullopt},
      {u"COM\u2074", u"COM\u2074"},
      {u"COM\u00B9x", u"COM\u00B9x"},
      {u"trailing.", std::nullopt},
      {u"trailing ", std::nullopt},
      {u"tab\there", std::nullopt},
      {u"what?", std::nullopt},
  };
  // Accepted names come back with forward slashes turned into backslashes. Empty, dot or doubled
  // segments, roots, drives, colons, device names with or without an extension (including the
  // superscript digits after COM and LPT), a trailing dot or space, control characters and
  // wildcards all give nullopt.
  for (const Case& c : cases) EXPECT_EQ(safeRelativePath(c.name), c.expected) << toUtf8(c.name);
}

TEST(Refusal, ArchiveWithoutInstallerIsRefusedBeforeUnpacking) {
  const fs::path work = velmora::test::scratchFolder("sfx_no_installer");
  writeText(work / "in" / "setup.exe", "not the installer");
  ASSERT_TRUE(makeArchive(work / "a.7z", {work / "in" / "setup.exe"}));
  const std::vector<uint8_t> bytes = readBytes(work / "a.7z");
  // unpackBytes returns at the entry check, before any tree is made.
  EXPECT_EQ(unpackBytes(bytes, work / "out").status, UnpackStatus::NoInstaller);
}

}  // namespace
}  // namespace sfx::test
