// The front end's first start on the distribution as it ships: the workspace
// gets the shipped backgrounds (a picture and two layered templates), and the
// App Paths entry it registers leads the documents-folder set-up to the front
// end's own program and empty-package icon.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/services/file_checks.h"
#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "forms/picture.h"
#include "frontend/project/startup.h"
#include "frontend/project/startup_system.h"
#include "setup/windows_workspace_machine.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace frontend::test {
namespace {

// The layers of a Photoshop file: its signature, then the layer count in the
// layer and mask section.
int psdLayerCount(const std::string& bytes) {
  const auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
  };
  if (bytes.compare(0, 4, "8BPS") != 0) return 0;
  std::size_t at = 26;
  at += 4 + number(at, 4);  // colour mode data
  at += 4 + number(at, 4);  // image resources
  const auto count = static_cast<std::int16_t>(number(at + 8, 2));
  return count < 0 ? -count : count;
}

// The App Paths entry as it was before the test, put back afterwards.
class SavedAppPathsEntry {
 public:
  SavedAppPathsEntry()
      : existed_(core::RegistryKeyExists(key())),
        program_(core::GetRegistryString(key(), "", "")),
        path_(core::GetRegistryString(key(), "Path", "")) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, subkey());
  }
  ~SavedAppPathsEntry() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, subkey());
    if (!existed_) return;
    EXPECT_TRUE(core::CreateRegistryKey(key()) && core::SetRegistryString(key(), "", program_) &&
                core::SetRegistryString(key(), "Path", path_))
        << "the machine's App Paths entry was not put back";
  }
  static std::string key() { return std::string(kFrontEndAppPath); }
  static const char* subkey() { return "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\BRINDLE.EXE"; }

 private:
  bool existed_;
  std::string program_, path_;
};

TEST(FirstStart, TheWorkspaceGetsTheShippedBackgroundsAndTheSetUpFindsTheFrontEnd) {
  const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
  const std::string workspace = velmora::test::scratchFolder("first-start") + "\\Velmora";
  SavedAppPathsEntry saved;
  MachineStartupSystem machine;
  core::WindowsFileSystem files;
  setUpFirstStart(machine, files, *core::Path::from(dist), *core::Path::from(workspace));

  EXPECT_TRUE(core::FolderExists(*core::Path::from(workspace + "\\myinstallers")));
  EXPECT_FALSE(forms::Picture::load(*core::Path::from(workspace + "\\backgrounds\\Default.jpg")).empty());
  for (const char* name : {"installationBackground.psd", "installationBackground2.psd"}) {
    const std::optional<std::string> bytes = velmora::test::readWholeFile(workspace + "\\backgrounds\\" + name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_GE(psdLayerCount(*bytes), 2) << name;
  }

  // What the documents-folder set-up writes into the folders' desktop.ini files.
  const auto frontEndFolder = setup::WindowsWorkspaceMachine().frontEndFolder();
  ASSERT_TRUE(frontEndFolder);
  const std::string frontEnd = frontEndFolder->text();
  EXPECT_EQ(frontEnd, dist);
  EXPECT_TRUE(core::FileExists(*core::Path::from(frontEnd + "\\brindle.exe")));
  HICON icon = static_cast<HICON>(
      LoadImageA(nullptr, (frontEnd + "\\i\\emptypackage.ico").c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);

  // A second start replaces nothing the author may have changed.
  ASSERT_TRUE(velmora::test::writeWholeFile(workspace + "\\backgrounds\\Default.jpg", "the author's own"));
  setUpFirstStart(machine, files, *core::Path::from(dist), *core::Path::from(workspace));
  EXPECT_EQ(velmora::test::readWholeFile(workspace + "\\backgrounds\\Default.jpg"), "the author's own");
}

}  // namespace
}  // namespace frontend::test
