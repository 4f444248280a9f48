#include "setup/windows_workspace_machine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/services/windows_file_system.h"
#include "tests/support/test_paths.h"

namespace setup {
namespace {

// The real machine with the Documents folder and the front end's folder of
// the test's own, so the run touches nothing outside its scratch folder.
class ScratchMachine : public WindowsWorkspaceMachine {
 public:
  explicit ScratchMachine(std::string documents) : documents_(core::Path::from(documents)) {}
  std::optional<core::Path> documentsFolder() override { return documents_; }
  std::optional<core::Path> frontEndFolder() override { return core::Path::from("C:\\Program Files\\Velmora"); }

 private:
  std::optional<core::Path> documents_;
};

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// "attrib" runs on its own after the setup has ended: wait for its effect.
bool becomesHidden(const std::string& path) {
  for (int waited = 0; waited < 10000; waited += 100) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN)) return true;
    Sleep(100);
  }
  return false;
}

// Wine's attrib applies only the last of its switches (+h of "+s +h") and its
// folders keep no read-only attribute, so the run checks the files' bytes and
// their hidden attribute, which Wine does keep.
TEST(WindowsWorkspaceMachine, FirstRunAndSecondRunWriteTheFilesAndHideThem) {
  const std::string documents = velmora::test::scratchFolder("pellworth") + "\\";
  ScratchMachine machine(documents);
  core::WindowsFileSystem files;
  const std::string workspace = documents + "Velmora\\desktop.ini";
  const std::string installers = documents + "Velmora\\myinstallers\\desktop.ini";
  const std::string backgrounds = documents + "Velmora\\backgrounds\\desktop.ini";

  setUpWorkspace(machine, files);
  EXPECT_EQ(readFile(workspace),
            "[.ShellClassInfo]\r\nIconFile=C:\\Program Files\\Velmora\\brindle.exe\r\nIconIndex = 0\r\n"
            "IconResource=C:\\Program Files\\Velmora\\brindle.exe,0\r\n");
  const std::string system = machine.systemX86Folder()->text() + "\\";
  EXPECT_EQ(readFile(backgrounds), "[.ShellClassInfo]\r\nIconResource=" + system +
                                       "imageres.dll,67\r\nIconFile=" + system + "shell32.dll\r\nIconIndex=117\r\n");
  for (const auto& file : {workspace, installers, backgrounds}) EXPECT_TRUE(becomesHidden(file)) << file;

  // A second run meets its own hidden files: it clears them, rewrites them and hides them again.
  SetFileAttributesA(installers.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::ofstream(installers, std::ios::binary) << "stale";
  SetFileAttributesA(installers.c_str(), FILE_ATTRIBUTE_HIDDEN);
  std::ofstream(documents + "Velmora\\myinstallers\\project.txt") << "kept";
  setUpWorkspace(machine, files);
  EXPECT_EQ(readFile(installers),
            "[.ShellClassInfo]\r\nIconFile=C:\\Program Files\\Velmora\\i\\emptypackage.ico\r\nIconIndex = 0\r\n"
            "IconResource=C:\\Program Files\\Velmora\\i\\emptypackage.ico,0\r\n");
  EXPECT_EQ(readFile(documents + "Velmora\\myinstallers\\project.txt"), "kept");
  for (const auto& file : {workspace, installers, backgrounds}) EXPECT_TRUE(becomesHidden(file)) << file;
}

// What decides whether a run may skip its steps: each attribute read from the disk as itself.
// Wine keeps no archive attribute of its own (every file has it), so each case sets it.
TEST(WindowsWorkspaceMachine, ReadsEachAttributeOfAFile) {
  const std::string file = velmora::test::scratchFolder("pellworth-attributes") + "\\desktop.ini";
  std::ofstream(file, std::ios::binary) << "x";
  WindowsWorkspaceMachine machine;
  const struct {
    DWORD set;
    Attributes read;
  } cases[] = {
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
       {.readOnly = false, .hidden = true, .system = true, .archive = true}},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
       {.readOnly = true, .hidden = true, .archive = true}},
      {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, {.system = true, .archive = true}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), c.set));
    EXPECT_EQ(machine.attributesOf(*core::Path::from(file)), c.read) << c.set;
  }
  EXPECT_EQ(machine.attributesOf(*core::Path::from(file + ".missing")), std::nullopt);
}

}  // namespace
}  // namespace setup
