// The real install.exe run on packages whose settings, lists or install location name more
// than they may: each is refused with the damaged-package message naming the field and the
// entry, and nothing is written outside the package's folder or run. And an
// installation cancelled on its welcome page leaves the machine as it was.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core/formats/exit_codes.h"
#include "core/formats/folder_on_disk.h"
#include "core/services/registry.h"
#include "tests/support/helper_programs.h"
#include "tests/support/host_links.h"
#include "frontend/packaging/tests/window_driver.h"
#include "core/formats/integrity_list_file.h"
#include "tests/support/project_fixture.h"
#include "installer/tests/installer_run.h"
#include "installer/protection_system.h"
#include "installer/wizard_rules.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using test::InstallerRun;
using test::runInstaller;

std::string pack(const std::string& name, const std::string& location) {
  return name + "\r\n" + location + "\r\nA pack\r\n1\r\n0\r\n10\r\n0\r\n";
}

// A location `length` characters long: `head`, then names of 100 characters at the most.
std::string padded(const std::string& head, std::size_t length) {
  std::string location = head;
  while (location.size() < length) location += (location.size() - head.size()) % 101 == 100 ? '\\' : 'p';
  return location;
}

// Every file and folder below the folder, the package's own folder left out.
std::set<std::string> treeOutside(const std::string& folder, const std::string& package) {
  std::set<std::string> tree;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == fs::path(package)) {
      it.disable_recursion_pending();
      continue;
    }
    tree.insert(it->path().string());
  }
  return tree;
}

// What a hostile package changes: its settings, and files of its own folder by name.
struct Hostile {
  std::function<void(core::InstallerSettings&)> settings = [](core::InstallerSettings&) {};
  std::vector<std::pair<std::string, std::string>> files{};
  std::string named{};  // the field and entry the message names
  // Told as a changed package; an install folder that cannot be used is told as what it is.
  bool damaged = true;
};

Hostile file(const char* name, std::string bytes, std::string named) {
  return {.files = {{name, bytes}}, .named = named};
}

// An application file of a name Windows reserves: the author's, no sign of a changed package.
Hostile reservedName(const char* list, const std::string& entry, const std::string& name) {
  return {.files = {{list, "app.exe\r\n" + entry + "\r\n"}},
          .named = "\"" + entry + "\" cannot be installed: Windows reserves the name \"" + name + "\" for a device",
          .damaged = false};
}

Hostile setting(std::string core::InstallerSettings::*member, std::string value, std::string named) {
  return {.settings = [member, value](core::InstallerSettings& s) { s.*member = value; }, .named = named};
}

Hostile installLocation(std::string location, std::string folder) {
  return {.settings = [location](core::InstallerSettings& s) { s.defaultInstallLocation = location; },
          .named = "The folder " + folder + " cannot be used: ",
          .damaged = false};
}

// A place the package would write in, refused with its reason: told as what it is.
Hostile refusedPlace(const char* list, std::string bytes, const std::string& entry, const std::string& reason) {
  return {.files = {{list, std::move(bytes)}},
          .named = "The folder " + entry + " named in " + list + " cannot be used: " + reason,
          .damaged = false};
}

Hostile versionedPayload(std::string version) {
  return {.settings =
              [version](core::InstallerSettings& s) {
                s.versionedPayload = " 1 ";
                s.appVersion = version;
              },
          .named = "appVersion: " + version};
}

TEST(PackageRefusal, EntriesAndSettingsThatNameMoreThanTheyMayRefuseThePackageUnderWine) {
  using S = core::InstallerSettings;
  const std::string kProtected = "it is a drive root or a folder that Windows or its users need";
  const std::string kInRecords = "it lies in the folder that holds the installed applications' records";
  const std::string kTooLong = "its path is too long";
  const Hostile cases[] = {
      file("files.cfg", "app.exe\r\n..\\X.txt\r\n", "files.cfg: ..\\X.txt"),
      file("files.cfg", "a\\..\\..\\X.txt\r\n", "files.cfg: a\\..\\..\\X.txt"),
      reservedName("files.cfg", "CON", "CON"),
      reservedName("files.cfg", "data\\nul.txt", "nul.txt"),
      reservedName("folders.cfg", "COM\xB9", "COM\xB9"),
      file("folders.cfg", "..\\..\\X\r\n", "folders.cfg: ..\\..\\X"),
      file("dependencies.cfg", "a\\..\\..\\X.dll\r\n1\r\n", "dependencies.cfg: a\\..\\..\\X.dll"),
      file("dependencies.cfg", "lib.dll\" \"..\\..\\leavemark.exe\r\n0\r\n",
           "dependencies.cfg: lib.dll\" \"..\\..\\leavemark.exe"),
      file("fonts.cfg", "..\\..\\X.ttf\r\n", "fonts.cfg: ..\\..\\X.ttf"),
      file("executables.cfg", "..\\..\\leavemark.exe\r\n", "executables.cfg: ..\\..\\leavemark.exe"),
      file("msi.cfg", "..\\..\\X.msi\r\n", "msi.cfg: ..\\..\\X.msi"),
      file("packages.cfg", pack("Extra", "<>\\..\\..\\X"), "packages.cfg: <>\\..\\..\\X"),
      file("packages.cfg", pack("..\\..\\X", "<>\\extra"), "packages.cfg: ..\\..\\X"),
      file("packages.cfg", pack("Extra", "<>\\x\" & ..\\..\\leavemark.exe & \""),
           "packages.cfg: <>\\x\" & ..\\..\\leavemark.exe & \""),
      file("packages.cfg", pack("Extra", "C:\\"), "packages.cfg: C:\\"),
      file("packages.cfg", pack("Extra", "Z:\\"), "packages.cfg: Z:\\"),
      file("packages.cfg", pack("Extra", ""), "packages.cfg: "),
      refusedPlace("packages.cfg", pack("Extra", "C:\\windows\\X"), "C:\\windows\\X", kProtected),
      refusedPlace("packages.cfg", pack("Extra", "Allusers ApplicationData\\Velmora"),
                   "Allusers ApplicationData\\Velmora", kInRecords),
      refusedPlace("packages.cfg", pack("Extra", "Allusers ApplicationData\\Velmora\\Other.s"),
                   "Allusers ApplicationData\\Velmora\\Other.s", kInRecords),
      // Pack folders past the uninstaller's reach, in each form, at both ends of 248 to 300 characters.
      refusedPlace("packages.cfg", pack("Extra", padded("C:\\apps\\", 248)), padded("C:\\apps\\", 248), kTooLong),
      refusedPlace("packages.cfg", pack("Extra", padded("C:\\apps\\", 300)), padded("C:\\apps\\", 300), kTooLong),
      refusedPlace("packages.cfg", pack("Extra", padded("<>\\", 248)), padded("<>\\", 248), kTooLong),
      refusedPlace("packages.cfg", pack("Extra", padded("<>\\", 300)), padded("<>\\", 300), kTooLong),
      refusedPlace("packages.cfg", pack("Extra", padded("User MyDocuments\\", 248)), padded("User MyDocuments\\", 248),
                   kTooLong),
      refusedPlace("packages.cfg", pack("Extra", padded("User MyDocuments\\", 300)), padded("User MyDocuments\\", 300),
                   kTooLong),
      // Application-data folders judged where they land, as the uninstaller's guard judges them.
      refusedPlace("appdatalocations.cfg", "ALL\\Velmora\r\n", "ALL\\Velmora", kInRecords),
      refusedPlace("appdatalocations.cfg", "ALL\\x\\..\\Velmora\r\n", "ALL\\x\\..\\Velmora", kInRecords),
      refusedPlace("appdatalocations.cfg", "ROAMING\\Microsoft\r\n", "ROAMING\\Microsoft", kProtected),
      file("appdatalocations.cfg", "LOCAL\\..\\..\\X\r\n", "appdatalocations.cfg: LOCAL\\..\\..\\X"),
      {.files = {{"settingsset\\settings.cfg", "Import\r\nREGFILE\r\n0\r\n1\r\n"},
                 {"settingsset\\0.cfg", "..\\..\\X.reg\r\n"}},
       .named = "settingsset\\0.cfg: ..\\..\\X.reg"},
      {.files = {{"settingsset\\settings.cfg", "Tool\r\nEXE\r\n1\r\n1\r\n"},
                 {"settingsset\\0.cfg", "..\\..\\leavemark.exe\r\n"}},
       .named = "settingsset\\0.cfg: ..\\..\\leavemark.exe"},
      setting(&S::mainExecutable, "..\\..\\leavemark.exe", "mainExecutable: ..\\..\\leavemark.exe"),
      setting(&S::mainExecutable, "COM1", "mainExecutable: COM1"),
      setting(&S::appName, "..\\..\\X", "appName: ..\\..\\X"),
      setting(&S::anyFileName, "..\\..\\X", "anyFileName: ..\\..\\X"),
      setting(&S::anyFileName, "NUL.txt", "anyFileName: NUL.txt"),
      setting(&S::fullLicenseTarget, "..\\leavemark.exe", "fullLicenseTarget: ..\\leavemark.exe"),
      // Devices with a superscript port number, and a name longer than the file system takes.
      setting(&S::appName, "COM\xB9", "appName: COM\xB9"),
      // Blanks around the name: its shortcuts would be those of the application without them.
      setting(&S::appName, "Velmora Refusal Foo ", "appName: Velmora Refusal Foo "),
      setting(&S::appName, " Velmora Refusal Foo", "appName:  Velmora Refusal Foo"),
      setting(&S::mainExecutable, "lpt\xB3.exe", "mainExecutable: lpt\xB3.exe"),
      setting(&S::anyFileName, std::string(256, 'a'), "anyFileName: " + std::string(256, 'a')),
      file("files.cfg", "app.exe\r\n" + std::string(300, 'f') + ".txt\r\n",
           "files.cfg: " + std::string(300, 'f') + ".txt"),
      {.settings =
           [](S& s) {
             s.publisherName = "A/B Software";
             s.createPublisherFolder = "1";
           },
       .named = "publisherName: A/B Software"},
      {.settings =
           [](S& s) {
             s.publisherName = "..\\..\\X";
             s.createPublisherFolder = " 1 ";
           },
       .named = "publisherName: ..\\..\\X"},
      // A versioned payload's folder climbing to the package root, a user's folder, Documents.
      versionedPayload("1\\.."),
      versionedPayload("1\\..\\..\\..\\..\\users\\Public"),
      versionedPayload("1\\..\\..\\..\\..\\users\\Public\\Documents"),
      installLocation("", "C:\\"),
      installLocation("C:\\..\\..\\windows", "C:\\..\\..\\windows"),
      installLocation("C:\\ ", "C:\\ "),
      installLocation("C:\\apps\\.. ", "C:\\apps\\.. "),
  };
  const std::string appName = "Velmora Refusal Test " + std::to_string(GetCurrentProcessId());
  const std::string uninstallEntry = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appName;
  int number = 0;
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.named);
    velmora::test::ProjectFixture fixture =
        velmora::test::makeProjectFixture("refusal-" + std::to_string(number++) + "\\package");
    const std::string package = fixture.folder;
    const std::string scratch = fs::path(package).parent_path().string();
    core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(package));
    // A program where the escaping names point: it marks a start.
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("leavemark.exe").c_str(),
                          (scratch + "\\leavemark.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                          folder.path("install.exe")->text().c_str(), FALSE));
    core::InstallerSettings settings = fixture.settings;
    settings.appName = appName;
    settings.defaultInstallLocation = scratch + "\\inst\\App";
    c.settings(settings);
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
    for (const auto& [name, bytes] : c.files) velmora::test::writeWholeFile(folder.path(name)->text(), bytes);
    ASSERT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(package), fixture.sources));
    const std::set<std::string> before = treeOutside(scratch, package);

    const InstallerRun run = runInstaller(package);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(kPackageRefusedExitCode));
    EXPECT_EQ(run.dialogs.find(kPackageRefused) != std::string::npos, c.damaged) << run.dialogs;
    EXPECT_NE(run.dialogs.find(c.named), std::string::npos) << run.dialogs;
    EXPECT_EQ(treeOutside(scratch, package), before);
    EXPECT_FALSE(fs::exists(scratch + "\\leavemark.exe.ran"));
    // The install location's drive becomes the system drive: nothing may appear there either.
    if (scratch[0] != 'C') {
      EXPECT_FALSE(fs::exists("C:" + scratch.substr(2))) << scratch;
    }
    EXPECT_FALSE(core::RegistryKeyExists(uninstallEntry));
  }
}

// A package whose lists name a payload folder "docs" and a file "linked.txt", where a link may
// lead to a folder and a file of the user's beside the package; the install folder new, or
// existing with a file of the user's. Its links are removed however the test ends: a link left
// behind would stop the next run's scratch folder.
struct LinkablePackage {
  velmora::test::ProjectFixture fixture;
  std::string scratch, mine, letter, installFolder;
  core::InstallerSettings settings;
  std::string folderLink, fileLink;

  LinkablePackage(const std::string& name, bool existingInstallFolder)
      : fixture(velmora::test::makeProjectFixture(name + "\\package")),
        scratch(fs::path(fixture.folder).parent_path().string()),
        mine(scratch + "\\Mine"),
        letter(scratch + "\\letter.txt"),
        installFolder(scratch + "\\inst\\App"),
        settings(fixture.settings) {
    CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), path("install.exe").c_str(), FALSE);
    fs::create_directories(mine);
    velmora::test::writeWholeFile(mine + "\\mine.txt", "the user's");
    velmora::test::writeWholeFile(letter, "the user's letter");
    if (existingInstallFolder) {
      fs::create_directories(installFolder);
      velmora::test::writeWholeFile(installFolder + "\\before.txt", "the user's");
    }
    settings.defaultInstallLocation = installFolder;
    velmora::test::writeWholeFile(path("folders.cfg"), "docs\r\n");
    velmora::test::writeWholeFile(path("files.cfg"), "app.exe\r\nlinked.txt\r\ndocs\\mine.txt\r\n");
  }
  ~LinkablePackage() {
    if (!folderLink.empty()) velmora::test::removeLink(folderLink);
    if (!fileLink.empty()) velmora::test::removeFileLink(fileLink);
  }
  std::string path(const std::string& name) const {
    return core::FolderOnDisk(velmora::test::realDisk(), *core::Path::from(fixture.folder)).path(name)->text();
  }
  bool sealed() {
    velmora::test::writeWholeFile(path("mainsettings.cfg"), core::formatSettingsFile(settings));
    return static_cast<bool>(
        core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources));
  }
  // "docs" leads to the user's folder, "linked.txt" to the user's file; the link's path.
  std::string plant(const std::string& link) {
    if (link == "docs") {
      folderLink = path("files\\docs");
      velmora::test::plantLink(folderLink, velmora::test::hostPath(mine));
      return folderLink;
    }
    fileLink = path("files\\linked.txt");
    velmora::test::plantFileLink(fileLink, letter);
    return fileLink;
  }
  void expectTheUsersFilesKept() const {
    EXPECT_EQ(velmora::test::readWholeFile(mine + "\\mine.txt"), std::optional<std::string>("the user's"));
    EXPECT_EQ(velmora::test::readWholeFile(letter), std::optional<std::string>("the user's letter"));
  }
};

// A package as the front end builds it holds its payload folder, and no link in it. A link to a
// folder or a file of the user's, on the road of a new install folder (one rename) and of one that
// exists (a move per file), is refused before anything is placed, and what it leads to stays.
TEST(PackageRefusal, APayloadLinkOrAMissingVersionedPayloadRefusesThePackageUnderWine) {
  struct Case {
    const char* name;
    std::string link;  // in the payload folder: "docs" leads to a folder, "linked.txt" to a file
    bool existingInstallFolder;
    std::string version;  // a versioned payload that was never unpacked
    std::string named;
  };
  const std::string longVersion(254, '1');
  const Case cases[] = {
      {"folder link, new install folder", "docs", false, "", "payload folder: files\\docs is a link"},
      {"folder link, existing install folder", "docs", true, "", "payload folder: files\\docs is a link"},
      {"file link, new install folder", "linked.txt", false, "", "payload folder: files\\linked.txt is a link"},
      {"file link, existing install folder", "linked.txt", true, "", "payload folder: files\\linked.txt is a link"},
      {"missing versioned payload", "", false, "9.9", "payload folder: v9.9 is missing"},
      {"unreachable versioned payload", "", false, longVersion, "payload folder: v" + longVersion + " is missing"},
  };
  const std::string appName = "Velmora Payload Refusal " + std::to_string(GetCurrentProcessId());
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkablePackage package("payload-refusal-" + std::to_string(number++), c.existingInstallFolder);
    package.settings.appName = appName;
    if (!c.version.empty()) {
      package.settings.versionedPayload = " 1 ";
      package.settings.appVersion = c.version;
    }
    ASSERT_TRUE(package.sealed());
    if (!c.link.empty()) package.plant(c.link);
    const std::set<std::string> before = treeOutside(package.scratch, package.fixture.folder);

    const InstallerRun run = runInstaller(package.fixture.folder);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(kPackageRefusedExitCode));
    EXPECT_NE(run.dialogs.find(kPackageRefused), std::string::npos) << run.dialogs;
    EXPECT_NE(run.dialogs.find(c.named), std::string::npos) << run.dialogs;
    EXPECT_EQ(treeOutside(package.scratch, package.fixture.folder), before);
    package.expectTheUsersFilesKept();
    EXPECT_FALSE(core::RegistryKeyExists("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appName));
  }
}

// The payload lies in a folder its user can change while the welcome page waits: a link planted
// after the start-up's check is refused by the installation itself, on the road of a new install
// folder and of one that exists, and nothing of the payload is placed.
TEST(PackageRefusal, ALinkPlantedWhileTheWelcomePageWaitsPlacesNothingOnEitherRoadUnderWine) {
  struct Case {
    const char* name;
    std::string link;
    bool existingInstallFolder;
  };
  const Case cases[] = {{"folder link, new install folder", "docs", false},
                        {"folder link, existing install folder", "docs", true},
                        {"file link, new install folder", "linked.txt", false},
                        {"file link, existing install folder", "linked.txt", true}};
  const std::string appName = "Velmora Late Link " + std::to_string(GetCurrentProcessId());
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkablePackage package("late-link-" + std::to_string(number++), c.existingInstallFolder);
    package.settings.appName = appName;
    package.settings.noUninstaller = " 1 ";
    package.settings.useRollEffect = " 0 ";
    package.settings.appSize = "1";
    DeleteFileA(package.path("slicense.txt").c_str());  // straight to the Install button
    ASSERT_TRUE(package.sealed());

    std::string link;
    bool closed = false;
    const InstallerRun run = runInstaller(package.fixture.folder, [&](frontend::test::WindowDriver& driver) {
      HWND window = driver.waitForWindow(appName + " Installation", 20000);
      HWND install = window ? driver.waitForPressable(window, "Install", 60000) : nullptr;
      if (install == nullptr) return;
      link = package.plant(c.link);
      frontend::test::WindowDriver::click(install);
      HWND close = nullptr;
      for (int i = 0; i < 300 && close == nullptr; ++i, Sleep(100)) {
        driver.waitForWindow("\n", 0);  // closes the end summary
        close = driver.button(window, "Close");
      }
      if (close == nullptr) return;
      frontend::test::WindowDriver::click(close);
      closed = true;
    });
    ASSERT_TRUE(closed) << run.dialogs;
    EXPECT_NE(run.dialogs.find("payload folder: " + link + " is a link, and no file was installed"), std::string::npos)
        << run.dialogs;
    std::set<std::string> placedFiles;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(package.installFolder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_directory()) placedFiles.insert(fs::relative(it->path(), package.installFolder).string());
    }
    EXPECT_EQ(placedFiles, c.existingInstallFolder ? std::set<std::string>{"before.txt"} : std::set<std::string>{});
    package.expectTheUsersFilesKept();
    EXPECT_TRUE(fs::exists(package.path("files\\app.exe")));
  }
}

// The first top-level window of the process, shown or not, that `wanted` takes.
HWND windowOf(DWORD processId, const std::function<bool(HWND)>& wanted) {
  struct Search {
    DWORD processId;
    const std::function<bool(HWND)>& wanted;
    HWND found = nullptr;
  } search{processId, wanted};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.processId && s.wanted(window)) s.found = window;
        return s.found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string classOf(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The Install button of the process's wizard window, shown or not.
HWND installButton(DWORD processId) {
  HWND button = nullptr;
  windowOf(processId, [&](HWND window) {
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
          char text[32] = {};
          GetWindowTextA(child, text, sizeof text);
          if (lstrcmpiA(classOf(child).c_str(), "Button") != 0 || std::string(text) != "Install") return TRUE;
          *reinterpret_cast<HWND*>(data) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&button));
    return button != nullptr;
  });
  return button;
}

bool showsMessage(DWORD processId) {
  return windowOf(processId, [](HWND window) { return IsWindowVisible(window) && classOf(window) == "#32770"; }) !=
         nullptr;
}

// The boxes the installer showed, by their caption at the start of each one's record.
int boxesShown(const std::string& dialogs) {
  int count = 0;
  for (std::size_t at = dialogs.find("install | "); at != std::string::npos; at = dialogs.find("install | ", at + 1))
    count += at == 0 || dialogs[at - 1] == '\n';
  return count;
}

// Install pressed while the checks that follow the frame still run, and again while their
// refusal's box is up: a press is no press until the page is ready, so the refusal is the one box.
TEST(PackageRefusal, InstallPressedWhileTheStartUpChecksRunGivesOneBoxUnderWine) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    velmora::test::ProjectFixture fixture =
        velmora::test::makeProjectFixture("refusal-pressed-" + std::to_string(attempt) + "\\package");
    const std::string package = fixture.folder;
    core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(package));
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                          folder.path("install.exe")->text().c_str(), FALSE));
    velmora::test::writeWholeFile(folder.path("packages.cfg")->text(), pack("Extra", "C:\\"));
    ASSERT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(package), fixture.sources));
    bool pressedDuringTheBox = false;
    const InstallerRun run = runInstaller(package, [&](frontend::test::WindowDriver& driver) {
      const DWORD id = driver.processId();
      for (const ULONGLONG end = GetTickCount64() + 30000; GetTickCount64() < end; Sleep(1)) {
        const HWND install = installButton(id);
        if (install != nullptr) frontend::test::WindowDriver::click(install);
        if (install != nullptr && showsMessage(id)) {
          pressedDuringTheBox = true;
          Sleep(500);  // a second box would show now
          return;
        }
      }
    });
    EXPECT_TRUE(pressedDuringTheBox);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(kPackageRefusedExitCode));
    EXPECT_NE(run.dialogs.find(kPackageRefused), std::string::npos) << run.dialogs;
    EXPECT_EQ(boxesShown(run.dialogs), 1) << run.dialogs;
    EXPECT_EQ(run.dialogs.find(kInvalidPath), std::string::npos) << run.dialogs;
  }
}

TEST(CancelledInstall, ExitOnTheWelcomePageLeavesTheMachineAsItWasUnderWine) {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("cancelled\\package");
  const std::string package = fixture.folder;
  const std::string scratch = fs::path(package).parent_path().string();
  core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(package));
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        folder.path("install.exe")->text().c_str(), FALSE));
  core::InstallerSettings settings = fixture.settings;
  settings.appName = "Velmora Cancel Test " + std::to_string(GetCurrentProcessId());
  settings.defaultInstallLocation = scratch + "\\inst\\App";
  velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  ASSERT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(package), fixture.sources));
  // The shared data folder: the tests that use the machine's own do not run beside this one.
  char common[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common), S_OK);
  const std::string shared = std::string(common) + "\\Velmora";
  // An empty one that an earlier test left goes first, so the check sees what this run makes.
  std::error_code error;
  if (fs::is_empty(shared, error)) fs::remove(shared, error);
  const bool sharedBefore = fs::exists(shared);
  const std::set<std::string> before = treeOutside(scratch, "");

  bool exited = false;
  const InstallerRun run = runInstaller(package, [&](frontend::test::WindowDriver& driver) {
    HWND window = driver.waitForWindow(settings.appName + " Installation", 20000);
    HWND exit = window ? driver.button(window, "Exit") : nullptr;
    if (exit == nullptr) return;
    frontend::test::WindowDriver::click(exit);
    exited = true;
  });
  ASSERT_TRUE(exited) << run.dialogs;
  // Left without installing: a deployment tool that started it learns so from the code.
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(core::exit_codes::kNothingDone));
  EXPECT_EQ(run.dialogs, "");
  EXPECT_EQ(treeOutside(scratch, ""), before);
  EXPECT_EQ(fs::exists(shared), sharedBefore);
  EXPECT_FALSE(
      core::RegistryKeyExists("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + settings.appName));
  if (scratch[0] != 'C') {
    EXPECT_FALSE(fs::exists("C:" + scratch.substr(2))) << scratch;
  }
}

}  // namespace
}  // namespace installer
