// Test helper: integrityprobe <package folder> <report file> runs the installer's
// integrity check as the start-up does, answering its message with OK. The report
// gets each message's text and style, then "returned" when the check returned.
#include <fstream>
#include <optional>

#include "core/dialogs/prompts.h"
#include "core/formats/folder_on_disk.h"
#include "core/services/path.h"
#include "installer/protection_system.h"
#include "tests/support/whole_files.h"

namespace {

class ReportingPrompts final : public core::Prompts {
 public:
  explicit ReportingPrompts(const char* reportPath) : report_(reportPath, std::ios::binary) {}
  int messageBox(const core::MessageBoxRequest& request) override {
    report_ << request.text << "\n" << request.style << "\n" << std::flush;
    return core::kAnswerOk;
  }
  core::TaskDialogAnswer taskDialog(const core::TaskDialogRequest&) override {
    report_ << "task dialog\n" << std::flush;
    return {};
  }
  core::OpenFileAnswer openFile(const core::OpenFileRequest&) override { return {}; }
  std::string browseForFolder(const core::FolderDialogRequest&) override { return {}; }
  std::string inputBox(const core::InputBoxRequest&) override { return {}; }
  std::ofstream& report() { return report_; }

 private:
  std::ofstream report_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  ReportingPrompts prompts(argv[2]);
  core::setPrompts(&prompts);
  std::string root = argv[1];
  core::InstallerSettings settings =
      core::readInstallerSettings(velmora::test::readWholeFile(root + "\\mainsettings.cfg").value_or(""));
  const std::optional<core::Path> rootPath = core::Path::from(root);
  if (!rootPath) return 2;
  installer::check_package_integrity({*rootPath, settings, nullptr, "install"});
  prompts.report() << "returned\n";
  return 0;
}
