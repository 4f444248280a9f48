// Fuzz target: location texts, setup records and versions as a package or an
// earlier installation may hold them, through the resolvers, the start-up check
// of the package's names and the decision.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/package_entries.h"
#include "installer/install_kind.h"
#include "installer/install_location.h"
#include "installer/tests/fake_installer.h"

namespace {

// Lines split at LF: default location, pack location, install folder,
// version, installed version, then the setup record.
std::vector<std::string> fields(std::string_view bytes) {
  std::vector<std::string> out;
  while (out.size() < 5) {
    const std::size_t end = bytes.find('\n');
    out.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) {
      bytes = {};
      break;
    }
    bytes.remove_prefix(end + 1);
  }
  out.resize(5);
  out.emplace_back(bytes);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> f = fields({reinterpret_cast<const char*>(data), size});
  installer::test::FakeMachine machine;
  machine.folders = {{core::FolderRole::systemX86, "C:\\windows\\syswow64\\"},
                     {core::FolderRole::programFilesX86, "C:\\Program Files (x86)\\"}};
  core::InstallerSettings settings;
  settings.appName = "Tool";
  settings.app32bit = f[4];
  settings.app64bit = f[3];
  settings.appVersion = f[3];
  installer::default_install_path(f[0], settings, machine, machine.disk);
  installer::resolve_pack_location(f[1], core::Path::from(f[2]), machine);
  installer::previousTicks(f[5]);

  // The same texts as settings and lists of a package.
  const core::FolderGuard guard({.systemTrees = {"C:\\windows"}, .folders = {"C:\\Program Files (x86)"}});
  core::PackageTexts texts;
  texts.settings = settings;
  texts.settings.mainExecutable = f[0];
  texts.settings.anyFileName = f[1];
  texts.settings.publisherName = f[2];
  texts.settings.createPublisherFolder = f[3];
  texts.dependencies = texts.packages = texts.settingsSets = f[5];
  for (const core::PackageList* list : core::kPackageLists) texts.lists[std::string(list->file)] = f[5];
  texts.settingsSetFiles.fill(f[5]);
  // What the names alone refuse, the whole check refuses too.
  const bool refusedByName = core::firstRefusedName(texts).has_value();
  const std::optional<core::Path> shared = core::Path::from("C:\\ProgramData\\Velmora");
  if (refusedByName && !core::firstRefusedEntry(texts, {f[2], machine, guard, shared})) __builtin_trap();
  core::judgeInstallFolder(f[0], {guard, shared, core::listedBelow(f[5], f[5])});
  core::firstRefusedPackageText(texts, {machine, machine.disk, guard, shared});

  installer::UninstallEntry entry;
  entry.displayVersion = f[4];
  entry.installLocation = f[2];
  entry.installLocationExists = !f[2].empty();
  machine.entry = entry;
  machine.record = f[5];
  installer::test::RecordingPage page;
  installer::checkIf_update_downgrade_installed(settings, machine, page);
  return 0;
}
