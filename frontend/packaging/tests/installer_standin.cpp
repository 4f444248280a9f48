// Test-only stand-in for the installer: records the folder it was started in
// (the unpacked package), one relative path a line, folders with a trailing
// backslash, into the file named by VELMORA_STANDIN_RECORD; then runs the real
// installer's integrity check on it, answering its message, and exits with 42
// when the package is accepted, 43 when it is refused.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/dialogs/prompts.h"
#include "core/formats/folder_on_disk.h"
#include "core/services/path.h"
#include "installer/protection_system.h"
#include "tests/support/whole_files.h"

namespace {

class AnsweringPrompts final : public core::Prompts {
 public:
  int messageBox(const core::MessageBoxRequest&) override { return core::kAnswerOk; }
  core::TaskDialogAnswer taskDialog(const core::TaskDialogRequest&) override { return {}; }
  core::OpenFileAnswer openFile(const core::OpenFileRequest&) override { return {}; }
  std::string browseForFolder(const core::FolderDialogRequest&) override { return {}; }
  std::string inputBox(const core::InputBoxRequest&) override { return {}; }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char record[MAX_PATH] = {};
  if (GetEnvironmentVariableA("VELMORA_STANDIN_RECORD", record, MAX_PATH) == 0) return 1;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::filesystem::path root = std::filesystem::path(self).parent_path();
  std::ofstream out(record, std::ios::binary);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    out << std::filesystem::relative(entry.path(), root).string() << (entry.is_directory() ? "\\" : "") << "\n";
  }
  if (!out) return 1;

  AnsweringPrompts prompts;
  core::setPrompts(&prompts);
  const core::InstallerSettings settings =
      core::readInstallerSettings(velmora::test::readWholeFile(root.string() + "\\mainsettings.cfg").value_or(""));
  const std::optional<core::Path> rootPath = core::Path::from(root.string());
  if (!rootPath) return 1;
  return installer::packageAccepted({*rootPath, settings, nullptr, "install"}) ? 42 : 43;
}
