#include "core/services/program_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_image.h"

namespace core {
namespace {

using velmora::test::programImage;

// A program is what the file is: an image the loader takes, or an installer package; a script,
// a page cache or a dump is none, whatever it is named, and so is a file that only starts like one.
TEST(ProgramFiles, AFileIsAProgramByWhatItIsNotByItsName) {
  std::string wrongSignature = programImage();
  wrongSignature[0x80] = 'N';
  std::string unknownMagic = programImage(0x80, 0x999);
  std::string insideDosHeader = programImage(0x80);
  insideDosHeader[0x3C] = 0x10;  // a PE header inside the DOS header is none
  const struct Case {
    const char* name;
    std::string start;
    bool program;
  } cases[] = {
      {"32-bit image", programImage(), true},
      {"64-bit image", programImage(0xF8, 0x20B), true},
      {"installer package", velmora::test::installerPackage(), true},
      {"MZ alone", "MZ", false},
      {"MZ and a text", "MZ is the start of this note, which is no program at all, and no header follows it.", false},
      {"no PE signature", wrongSignature, false},
      {"unknown optional header", unknownMagic, false},
      {"header inside the DOS header", insideDosHeader, false},
      {"image cut short", programImage().substr(0, 0x90), false},
      {"batch script", "@echo off\r\nstart app.exe\r\n", false},
      {"cached script", "function f() { return 1; }", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isProgramContent(c.start), c.program) << c.name;
}

// The judgement reads the signatures first, and as far as the PE header only where the DOS header
// names one within the limit.
TEST(ProgramFiles, TheBytesNeededReachThePeHeaderWithinTheLimit) {
  EXPECT_EQ(programBytesNeeded("", 4096), kProgramSignatureBytes);
  EXPECT_EQ(programBytesNeeded("plain text of more than sixty-four bytes, which names no header at all", 4096),
            kProgramSignatureBytes);
  EXPECT_EQ(programBytesNeeded(programImage(0x80).substr(0, 64), 4096), 0x80u + 26);
  EXPECT_EQ(programBytesNeeded(programImage(0x400).substr(0, 64), 4096), 0x400u + 26);
  EXPECT_EQ(programBytesNeeded(programImage(0x1000).substr(0, 64), 4096), std::nullopt);
}

}  // namespace
}  // namespace core
