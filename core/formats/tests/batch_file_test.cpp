// Batch files as cmd reads them: a path with a letter outside ASCII, written
// through the ANSI functions, must name the same folder inside the batch file.
#include "core/formats/batch_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/services/file_checks.h"
#include "core/services/path.h"
#include "core/services/shell_and_wait.h"
#include "core/services/windows_file_system.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace core {
namespace {

// Converts wide text to the system ANSI code page through a 16-byte buffer, so only short texts
// fit. With -1 as the source length the returned count includes the terminating zero, so one is
// taken off. A failed conversion returns 0, and that gives an empty string.
std::string ansi(const wchar_t* text) {
  char bytes[16] = {};
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return std::string(bytes, static_cast<std::size_t>(length > 0 ? length - 1 : 0));
}

TEST(BatchFile, CmdFindsAFolderWithAnUmlautThatTheBatchFileNames) {
  const std::string folder = velmora::test::scratchFolder("batch-oem");
  // The folder name holds u-umlaut in its ANSI byte form. The copy only succeeds if writeBatchFile
  // turns this into the form cmd reads, so that the copy command finds this same folder.
  const std::string source = folder + "\\Z" + ansi(L"\u00fc") + "rich Notes";
  ASSERT_TRUE(CreateDirectoryA(source.c_str(), nullptr));
  const std::string batch = folder + "\\copy.bat";
  WindowsFileSystem disk;
  ASSERT_TRUE(disk.writeFile(*Path::from(source + "\\app.exe"), "MZ app"));
  ASSERT_TRUE(
      writeBatchFile(disk, *Path::from(batch), "copy \"" + source + "\\app.exe\" \"" + folder + "\\copied.exe\"\r\n"));
  // Runs the batch file hidden and waits for it to end. The next check then proves that the copy
  // found its source.
  EXPECT_EQ(ShellAndWait("\"" + batch + "\"", SW_HIDE, 0).status, WaitStatus::Ended);
  EXPECT_EQ(disk.readFile(*Path::from(folder + "\\copied.exe")).bytes, "MZ app");
}

TEST(BatchFile, ACharacterWithoutAnOemFormIsRefusedRatherThanReplaced) {
  const std::string euro = ansi(L"\u20ac");
  // Skips when the euro sign has no ANSI form (empty result) or when oemText converts it, since
  // then there is nothing to refuse.
  if (euro.empty() || oemText(euro)) GTEST_SKIP() << "this system's code pages both carry the euro sign";
  EXPECT_FALSE(oemText("C:\\Prices " + euro));
  const std::string batch = velmora::test::scratchFolder("batch-refused") + "\\refused.bat";
  WindowsFileSystem disk;
  EXPECT_FALSE(writeBatchFile(disk, *Path::from(batch), "echo " + euro + "\r\n"));
  // Plain ASCII, percent signs included, comes back unchanged.
  EXPECT_EQ(oemText("plain ASCII %%"), std::optional<std::string>("plain ASCII %%"));
}

}  // namespace
}  // namespace core
