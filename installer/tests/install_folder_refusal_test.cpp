// The real install.exe under Wine, on packages whose default install folder the uninstaller could
// not later clear or that is not the installation's own: another application's record folder in
// any spelling, a link, a folder too long for its files, a device name. Each is refused at
// start-up with the reason in words, and nothing is written: the victim's record stays byte for
// byte, no entry is left.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "installer/protection_system.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "tests/support/helper_programs.h"
#include "tests/support/host_links.h"
#include "tests/support/project_fixture.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

// Every file below the folder with its bytes, and every folder, by path.
std::map<std::string, std::string> treeBelow(const std::string& folder) {
  std::map<std::string, std::string> tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    tree[it->path().string()] =
        it->is_directory() ? "(folder)" : velmora::test::readWholeFile(it->path().string()).value_or("(unreadable)");
  return tree;
}

struct RemovedAtEnd {
  std::vector<std::string> paths;
  ~RemovedAtEnd() {
    std::error_code ignored;
    for (const std::string& path : paths) fs::remove_all(path, ignored);
  }
};

// A package whose settings `adjust` changes and whose files list names `files`, run until it ends.
test::InstallerRun runPackage(const std::string& name, const std::function<void(core::InstallerSettings&)>& adjust,
                              const std::string& files = "app.exe\r\n") {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(name + "\\package");
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  core::InstallerSettings settings = fixture.settings;
  adjust(settings);
  velmora::test::writeWholeFile(package.path("files.cfg")->text(), files);
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        package.path("install.exe")->text().c_str(), FALSE));
  return test::runInstaller(fixture.folder);
}

void expectRefused(const test::InstallerRun& run, const std::string& folder, const std::string& reason) {
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(kPackageRefusedExitCode));
  EXPECT_NE(run.dialogs.find("The folder " + folder + " cannot be used: " + reason), std::string::npos) << run.dialogs;
  EXPECT_EQ(run.dialogs.find(kPackageRefused), std::string::npos) << run.dialogs;
}

std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Another application's record folder as the default install folder, as a plain path, through the
// root token and the publisher's folder, in other case, by its 8.3 name, with trailing dots and
// behind "\\?\": refused before anything is written, the victim's record byte for byte as it was.
TEST(InstallFolderRefusal, TheSharedRecordFolderInAnySpellingIsRefusedBeforeAnythingIsWrittenUnderWine) {
  const std::string id = std::to_string(GetTickCount64() % 1000000);
  const std::string shared = core::GetSpecialFolder(CSIDL_COMMON_APPDATA) + "Velmora";
  const std::string victimName = "Velmora Victim " + id;
  const std::string victim = shared + "\\" + victimName + ".s";
  const RemovedAtEnd cleanup{{victim}};
  fs::create_directories(victim);
  velmora::test::writeWholeFile(victim + "\\placed.cfg", "C:\\Victim\\app.exe\r\n");
  velmora::test::writeWholeFile(victim + "\\uninstallEnd.cfg", "the victim's end\r\n");
  velmora::test::writeWholeFile(victim + "\\setupsettings.cfg", "the victim's settings\r\n");
  char shortVictim[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameA(victim.c_str(), shortVictim, MAX_PATH), 0u);
  ASSERT_NE(std::string(shortVictim), victim);

  struct Case {
    const char* spelling;
    std::string location;
    std::string refusedFolder;  // as the message names it
    std::string reason;
    bool throughToken = false;
  };
  const std::string inRecords = "it lies in the folder that holds the installed applications' records";
  const Case cases[] = {
      {"plain", victim, victim, inRecords},
      {"root token", "Allusers ApplicationData\\", victim, inRecords, true},
      {"other case", upperCased(victim), upperCased(victim), inRecords},
      {"8.3 name", shortVictim, shortVictim, inRecords},
      {"trailing dots", shared + ".\\" + victimName + ".s.", shared + ".\\" + victimName + ".s.", inRecords},
      {"\\\\?\\", "\\\\?\\" + victim, "\\\\?\\" + victim, "it is no folder on a drive"},
  };
  const std::map<std::string, std::string> before = treeBelow(shared);
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spelling);
    const std::string appName = c.throughToken ? victimName + ".s" : "Velmora Record Refusal " + id;
    const test::InstallerRun run = runPackage("record-refusal-" + std::to_string(number++), [&](auto& s) {
      s.appName = appName;
      s.defaultInstallLocation = c.location;
      s.publisherName = "Velmora";
      s.createPublisherFolder = c.throughToken ? "1" : "0";
    });
    expectRefused(run, c.refusedFolder, c.reason);
    EXPECT_EQ(treeBelow(shared), before);
    EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
  }
}

// A link as the install folder, a folder too long for its files to be reached by the uninstaller's
// calls, and a device name among its names: refused at start-up with the reason in words, nothing
// placed, no entry.
TEST(InstallFolderRefusal, ALinkAnOverLongFolderOrADeviceNameIsRefusedAtStartUpUnderWine) {
  const std::string id = std::to_string(GetTickCount64() % 1000000);
  const std::string base = "C:\\VelmoraPlaces" + id;
  const RemovedAtEnd cleanup{{base}};
  fs::create_directories(base + "\\Target");
  velmora::test::writeWholeFile(base + "\\Target\\mine.txt", "the user's");
  velmora::test::plantLink(base + "\\Linked", velmora::test::hostPath(base + "\\Target"));
  struct RemoveLink {
    std::string link;
    ~RemoveLink() { velmora::test::removeLink(link); }
  } removeLink{base + "\\Linked"};
  // 248 characters: one more than a folder the ANSI calls make; and a folder of 200 whose listed
  // file of 60 characters passes the 259 those calls reach.
  const std::string overLongFolder = base + "\\" + std::string(248 - base.size() - 1, 'a');
  const std::string longFolder = base + "\\" + std::string(200 - base.size() - 1, 'b');
  const std::string longFile = "data\\" + std::string(55, 'f');
  struct Case {
    const char* kind;
    std::string location;
    std::string reason;
    std::string files = "app.exe\r\n";
  };
  const Case cases[] = {
      {"link", base + "\\Linked", "it is a link to another folder"},
      {"over-long folder", overLongFolder, "its path is too long"},
      {"folder too long for its file", longFolder, "its path is too long", "app.exe\r\n" + longFile + "\r\n"},
      {"device", base + "\\CON", "a name in it is a device name"},
      {"device with an extension", base + "\\com1.txt\\App", "a name in it is a device name"},
  };
  const std::map<std::string, std::string> before = treeBelow(base);
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string appName = "Velmora Place Refusal " + id;
    const test::InstallerRun run = runPackage(
        "place-refusal-" + std::to_string(number++),
        [&](auto& s) {
          s.appName = appName;
          s.defaultInstallLocation = c.location;
        },
        c.files);
    expectRefused(run, c.location, c.reason);
    EXPECT_EQ(treeBelow(base), before);
    EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
  }
}

}  // namespace
}  // namespace installer
