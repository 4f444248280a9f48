// The library search every program restricts at its start: a library planted beside
// the program under a name it loads is taken only where the program names it as its own.
#include "core/services/system_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/services/shell_and_wait.h"
#include "tests/support/helper_programs.h"
#include "tests/support/test_paths.h"

namespace core {
namespace {

TEST(LibrarySearch, APlantedLibraryLoadsOnlyWhenNamedAsTheProgramsOwn) {
  struct Case {
    const char* how;
    unsigned long loaded;
  };
  const Case cases[] = {{"open", 1}, {"restricted", 0}, {"own", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string folder = velmora::test::scratchFolder(std::string("library-search-") + c.how);
    const std::string probe = folder + "\\searchprobe.exe";
    const std::string canary = folder + "\\velmoracanary.dll";
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("searchprobe.exe").c_str(), probe.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("loadmark.dll").c_str(), canary.c_str(), FALSE));
    const ShellAndWaitResult run = ShellAndWait("\"" + probe + "\" " + c.how, 0, 30);
    ASSERT_EQ(run.status, WaitStatus::Ended);
    EXPECT_EQ(run.exitCode, c.loaded);
    EXPECT_EQ(std::filesystem::exists(canary + ".loaded"), c.loaded == 1);
  }
}

TEST(LibrarySearch, TheSystemFolderIsTheSystemDirectory) {
  char expected[MAX_PATH] = {};
  GetSystemDirectoryA(expected, MAX_PATH);
  const std::optional<Path> folder = systemFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->text(), expected);
  EXPECT_TRUE(std::filesystem::exists((*folder / "cmd.exe").text()));
}

}  // namespace
}  // namespace core
