// The real install.exe and the shared uninstaller under Wine on a machine whose folders were
// there first: the install folder and the packs' target folders (one hidden, as AppData is),
// each holding files of the user's or of another vendor. The record names as created only the
// folders the install made, the payload's unlisted files stay out whichever road placed it, and
// the uninstall in either mode leaves every file that was there before.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/formats/exit_codes.h"
#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/registry.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "installer/protection_system.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "installer/wizard_rules.h"
#include "tests/support/helper_programs.h"
#include "tests/support/host_links.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/special_folders.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::folderOf;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string withoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// The folder and every folder above it that exists now, by lower-cased path.
void addExistingLevels(std::set<std::string>& existing, const std::string& folder) {
  for (fs::path level = folder; level.has_relative_path(); level = level.parent_path())
    if (fs::exists(level)) existing.insert(lowered(withoutTrailingBackslash(level.string())));
}

// Every file and folder below the folder, by its path relative to it; folders end in "\".
std::map<std::string, std::string> treeBelow(const std::string& folder) {
  std::map<std::string, std::string> tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string relative = fs::relative(it->path(), folder).string();
    if (it->is_directory())
      tree[relative + "\\"] = "";
    else
      tree[relative] = velmora::test::readWholeFile(it->path().string()).value_or("(unreadable)");
  }
  return tree;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::string pack(const std::string& name, const std::string& location) {
  return name + "\r\n" + location + "\r\nA pack\r\n1\r\n0\r\n10\r\n0\r\n";
}

// Folders a test made on the machine, removed when it ends however it ends.
struct RemovedAtEnd {
  std::vector<std::string> paths;
  ~RemovedAtEnd() {
    std::error_code ignored;
    for (const std::string& path : paths) fs::remove_all(path, ignored);
  }
};

// What one install and uninstall leaves to compare with the other road's.
struct Placement {
  std::map<std::string, std::string> tree;  // the install folder's own, the user's files left out
  std::vector<std::string> record;          // placed.cfg, the install folder written as "<install>"
};

// The user's files that were there before the install, and what each holds.
const std::map<std::string, std::string> kUsersFiles = {{"before.txt", "the user's"}, {"old\\keep.txt", "kept"}};

// The package is unpacked on the system drive, as the installs go there.
Placement installAndUninstall(int cleanItAll, const std::string& base, const std::string& installFolder,
                              const std::string& id) {
  const std::string appName = "Velmora Placed Record " + id;
  const std::string docs = folderOf(CSIDL_PERSONAL) + "\\Sub" + id;
  const std::string local = folderOf(CSIDL_LOCAL_APPDATA) + "\\OtherVendor" + id;
  const std::string record = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s";
  const velmora::test::KeyCleanup entry(kUninstallRoot + appName);
  const velmora::test::KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
  const velmora::test::KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  const RemovedAtEnd cleanup{{docs, local, record, base}};

  // The folders that were there first, with the user's and another vendor's files.
  const std::string userFolder = base + "\\Pre";
  for (const auto& [file, bytes] : kUsersFiles) {
    fs::create_directories(fs::path(userFolder + "\\" + file).parent_path());
    velmora::test::writeWholeFile(userFolder + "\\" + file, bytes);
  }
  fs::create_directories(docs + "\\notes");
  velmora::test::writeWholeFile(docs + "\\mine.txt", "the user's");
  fs::create_directories(local);
  velmora::test::writeWholeFile(local + "\\vendor.txt", "the other vendor's");
  SetFileAttributesA(local.c_str(), FILE_ATTRIBUTE_HIDDEN);
  std::set<std::string> existing;
  for (const std::string& folder : {installFolder, docs + "\\notes", local + "\\cfg"})
    addExistingLevels(existing, folder);

  // The package: two listed files, and a file and a folder of the payload that no list names.
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("placed-record-" + id + "\\package");
  fs::copy(fixture.folder, base + "\\package", fs::copy_options::recursive);
  fixture.folder = base + "\\package";
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  core::InstallerSettings settings = fixture.settings;
  settings.appName = appName;
  settings.defaultInstallLocation = installFolder;
  settings.instantInstall = " 1 ";
  settings.runAppWhenFinished = " 0 ";
  settings.app32bit = " 1 ";
  settings.useRollEffect = " 0 ";
  settings.cleanItAll = " " + std::to_string(cleanItAll) + " ";
  // The any-file is opened at the uninstall's end, and no program opens it here.
  settings.anyFileName = fixture.sources.anyFileName = "";
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  velmora::test::writeWholeFile(package.path("folders.cfg")->text(), "data\r\n");
  velmora::test::writeWholeFile(package.path("files.cfg")->text(), "app.exe\r\ndata\\b.txt\r\n");
  for (const char* folder : {"files\\data", "files\\unlisted_dir", "packages\\Docs\\notes", "packages\\Local\\cfg"})
    fs::create_directories(package.path(folder)->text());
  for (const char* file : {"files\\data\\b.txt", "files\\unlisted.txt", "files\\unlisted_dir\\u.txt",
                           "packages\\Docs\\notes\\doc.txt", "packages\\Local\\cfg\\l.txt"})
    velmora::test::writeWholeFile(package.path(file)->text(), file);
  velmora::test::writeWholeFile(
      package.path("packages.cfg")->text(),
      pack("Docs", "User MyDocuments\\Sub" + id) + pack("Local", "User Local ApplicationData\\OtherVendor" + id));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(),
                        package.path("uninstall.exe")->text().c_str(), FALSE));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        package.path("install.exe")->text().c_str(), FALSE));

  const test::InstallerRun run = test::runInstaller(fixture.folder);
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.dialogs, "");
  EXPECT_TRUE(fs::exists(installFolder + "\\data\\b.txt"));
  EXPECT_TRUE(fs::exists(docs + "\\notes\\doc.txt"));
  EXPECT_TRUE(fs::exists(local + "\\cfg\\l.txt"));

  Placement placement;
  placement.tree = treeBelow(installFolder);
  for (const auto& [file, bytes] : kUsersFiles) placement.tree.erase(file);
  if (userFolder == installFolder) placement.tree.erase("old\\");
  for (const std::string& line : linesOf(velmora::test::readWholeFile(record + "\\placed.cfg").value_or(""))) {
    // Only what this install made may be recorded as created.
    if (fs::is_directory(line)) {
      EXPECT_EQ(existing.count(lowered(withoutTrailingBackslash(line))), 0u) << line << " existed before";
    }
    std::string relative = line;
    if (lowered(line).starts_with(lowered(installFolder))) relative = "<install>" + line.substr(installFolder.size());
    placement.record.push_back(relative);
  }
  EXPECT_FALSE(placement.record.empty());

  frontend::test::uninstallThroughPages(
      appName, core::GetRegistryString(kUninstallRoot + appName, "UninstallString", ""), record);
  for (const auto& [file, bytes] : kUsersFiles)
    EXPECT_EQ(velmora::test::readWholeFile(userFolder + "\\" + file), std::optional<std::string>(bytes)) << file;
  EXPECT_EQ(velmora::test::readWholeFile(docs + "\\mine.txt"), std::optional<std::string>("the user's"));
  EXPECT_EQ(velmora::test::readWholeFile(local + "\\vendor.txt"), std::optional<std::string>("the other vendor's"));
  EXPECT_FALSE(fs::exists(installFolder + "\\app.exe"));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
  return placement;
}

TEST(PlacedRecord, PreExistingFoldersAndTheirFilesOutliveAnInstallAndBothUninstallsUnderWine) {
  const std::string id = std::to_string(GetTickCount64() % 1000000);
  // Into a folder that was there, removed whole where the install made it.
  const std::string existingBase = "C:\\VelmoraPlaced" + id + "a";
  const Placement intoExisting = installAndUninstall(1, existingBase, existingBase + "\\Pre", id + "a");
  // Into a new folder on the package's volume, where the payload could go in one rename; removed
  // file by file.
  const std::string newBase = "C:\\VelmoraPlaced" + id + "b";
  const Placement intoNew = installAndUninstall(0, newBase, newBase + "\\Pre\\App", id + "b");
  EXPECT_EQ(intoExisting.tree, intoNew.tree);
  EXPECT_EQ(intoExisting.tree.count("unlisted.txt") + intoExisting.tree.count("unlisted_dir\\"), 0u);
  // The records differ only in the install folder, made by one install only, and the folders above.
  auto ownItems = [](const std::vector<std::string>& record) {
    std::vector<std::string> own;
    std::copy_if(record.begin(), record.end(), std::back_inserter(own),
                 [](const std::string& line) { return line.starts_with("<install>\\") && line != "<install>\\"; });
    return own;
  };
  EXPECT_EQ(ownItems(intoExisting.record), ownItems(intoNew.record));
}

// How the install location reached the installer: the project's default, or typed into the path
// box over another default, the Install press following without the box losing the focus.
enum class Entered { asDefault, typed };

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The same file or folder, however each is spelled: both as Windows opens them, long names, any case.
bool sameFolder(const std::string& a, const std::string& b) {
  const auto opened = [](const std::string& path) {
    char full[MAX_PATH] = {}, longName[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    if (GetLongPathNameA(full, longName, MAX_PATH) == 0) return lowered(full);
    return lowered(longName);
  };
  return opened(a) == opened(b);
}

// The edit control of the window that shows `text`.
HWND pathBox(HWND window, const std::string& text) {
  struct Search {
    const std::string& text;
    HWND found = nullptr;
  } search{text};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        char className[16] = {}, shown[MAX_PATH] = {};
        GetClassNameA(child, className, sizeof className);
        // Asked of the control itself: GetWindowText reads another process's edit control's first caption only.
        SendMessageA(child, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown));
        if (lstrcmpiA(className, "Edit") == 0 && s.text == shown) s.found = child;
        return s.found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What the window's labels show, one per line: a refusal may stand in the notice line.
std::string labelTexts(HWND window) {
  std::string texts;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        char shown[1024] = {};
        SendMessageA(child, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown));
        *reinterpret_cast<std::string*>(data) += std::string(shown) + "\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Closes the end page once the installation has reached it.
bool closeAtTheEnd(frontend::test::WindowDriver& driver, HWND window) {
  for (const ULONGLONG end = GetTickCount64() + 60000; GetTickCount64() < end;) {
    driver.waitForWindow("\n", 0);  // closes messages meanwhile, a poll's pause after
    if (HWND close = driver.button(window, "Close")) {
      frontend::test::WindowDriver::click(close);
      return true;
    }
  }
  return false;
}

// Types the location, then Install, the license, and Close on the end page; or, when the press is to
// be refused with `refusal`, Exit once it shows, with the labels' texts kept in `shown`.
bool typeAndInstall(frontend::test::WindowDriver& driver, const std::string& appName, const std::string& defaultPath,
                    const std::string& typed, const char* refusal, std::string& shown) {
  HWND window = driver.waitForWindow(appName + " Installation", 20000);
  HWND box = window ? pathBox(window, defaultPath) : nullptr;
  HWND install = window ? driver.waitForPressable(window, "Install", 60000) : nullptr;
  if (box == nullptr || install == nullptr) return false;
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
  frontend::test::WindowDriver::click(install);
  if (refusal != nullptr) {
    // In a message, closed meanwhile, or in the notice line.
    for (const ULONGLONG end = GetTickCount64() + 20000; GetTickCount64() < end;) {
      driver.waitForWindow("\n", 0);
      shown = labelTexts(window);
      if ((driver.dialogs() + shown).find(refusal) != std::string::npos) break;
    }
    HWND exit = driver.button(window, "Exit");
    if (exit != nullptr) frontend::test::WindowDriver::click(exit);
    return exit != nullptr;
  }
  if (!driver.waitForCaption(install, "I accept these terms", 20000)) return false;
  frontend::test::WindowDriver::click(install);
  return closeAtTheEnd(driver, window);
}

// The folders one case spells its location from, made on the system drive: the base folder with a
// canary beside the install folder, and a link in it to a folder of the user's.
struct Places {
  std::string base;        // C:\VelmoraForm<id>
  std::string folder;      // base\App: where every spelling of it lands, in its one written form
  std::string shortBase;   // base by its 8.3 name
  std::string sharedData;  // the folder of every application's record
  std::string link;        // base\Linked, leading to base\Target
};

// One way to write a location: how it is spelled, and the words of the refusal when the installer
// refuses it as the default (at start-up) and as typed (at the Install press); none when accepted.
struct Spelling {
  const char* form;
  std::function<std::string(const Places&)> spell;
  const char* refusedAsDefault = nullptr;
  const char* refusedTyped = nullptr;
  // The publisher whose folder a default root token puts between the root and the application's.
  const char* publisher = "";
};

constexpr const char* kNotOnADrive = "cannot be used: it is no folder on a drive";

constexpr const char* kInRecordFolder =
    "cannot be used: it lies in the folder that holds the installed applications' records";
constexpr const char* kDeviceName = "cannot be used: a name in it is a device name";
constexpr const char* kProtectedPlace = "cannot be used: it is a drive root or a folder that Windows";

// Every spelling of the install folder and every place that must be refused. The spellings of the
// folder itself are accepted wherever Windows opens them as that folder.
const Spelling kSpellings[] = {
    {"plain", [](const Places& p) { return p.folder; }},
    {"trailing separator", [](const Places& p) { return p.folder + "\\"; }},
    {"doubled separators", [](const Places& p) { return p.base + "\\\\App\\\\"; }},
    {"forward separators", [](const Places& p) { return replaced(p.folder, "\\", "/"); }, nullptr, kInvalidPath},
    {"forward separators after the drive", [](const Places& p) { return p.base + "/App/"; }},
    {"dot", [](const Places& p) { return p.base + "\\.\\App"; }},
    {"dot dot", [](const Places& p) { return p.base + "\\Other\\..\\App"; }},
    {"other case", [](const Places& p) { return upperCased(p.folder); }},
    {"8.3 name", [](const Places& p) { return p.shortBase + "\\App"; }},
    {"trailing dots", [](const Places& p) { return p.folder + ".."; }},
    {"trailing blanks", [](const Places& p) { return p.folder + " . "; }},
    {"long path prefix", [](const Places& p) { return "\\\\?\\" + p.folder; }, kNotOnADrive, kInvalidPath},
    {"long path share prefix", [](const Places& p) { return "\\\\?\\UNC\\localhost\\C$\\" + p.folder.substr(3); },
     kNotOnADrive, kInvalidPath},
    {"share", [](const Places& p) { return "\\\\localhost\\C$\\" + p.folder.substr(3); }, kNotOnADrive, kInvalidPath},
    {"record folder", [](const Places& p) { return p.sharedData + "\\Velmora Form Victim.s"; }, kInRecordFolder,
     kInRecordFolder},
    {"record folder in other case",
     [](const Places& p) { return upperCased(p.sharedData) + "\\Velmora Form Victim.s"; }, kInRecordFolder,
     kInRecordFolder},
    // As the project's default a root token is followed by the publisher's folder, here the record
    // folder's name; typed, the token is no path.
    {"record folder as its token",
     [](const Places&) { return std::string("Allusers ApplicationData\\Velmora\\Velmora Form Victim.s"); },
     kInRecordFolder, kInvalidPath, "Velmora"},
    {"device name", [](const Places& p) { return p.base + "\\CON"; }, kDeviceName, kDeviceName},
    {"device name above it", [](const Places& p) { return p.base + "\\nul\\App"; }, kDeviceName, kDeviceName},
    {"link", [](const Places& p) { return p.link; }, "cannot be used: it is a link", "cannot be used: it is a link"},
    {"over-long", [](const Places& p) { return p.base + "\\" + std::string(250 - p.base.size() - 1, 'a'); },
     "cannot be used: its path is too long", "cannot be used: its path is too long"},
    {"drive root", [](const Places&) { return std::string("C:\\"); }, kProtectedPlace, kInvalidPath},
    // Only below the themes folder may an application make a folder of its own in the Windows folder.
    {"Windows folder", [](const Places&) { return folderOf(CSIDL_WINDOWS) + "\\Velmora Form App"; }, kProtectedPlace,
     kInvalidPath},
};

struct FormCase {
  const Spelling* spelling;
  Entered entered;
  int cleanItAll = 1;
  bool existingFolder = false;      // the install folder was there first, with the user's files
  bool earlierBuildRecord = false;  // the record rewritten as an earlier build wrote it, separators doubled
  int number = 0;                   // in the generated table
};

// The words of the refusal the case must meet, or none when it installs.
const char* refusalOf(const FormCase& c) {
  return c.entered == Entered::asDefault ? c.spelling->refusedAsDefault : c.spelling->refusedTyped;
}

// A refused case meets neither an uninstall mode nor the folder's state.
std::string describe(const FormCase& c) {
  const std::string entered = c.entered == Entered::typed ? ", typed" : ", default";
  if (refusalOf(c) != nullptr) return c.spelling->form + entered + ", refused";
  return c.spelling->form + entered + ", cleanItAll " + std::to_string(c.cleanItAll) +
         (c.existingFolder ? ", existing folder" : ", new folder");
}

void PrintTo(const FormCase& c, std::ostream* out) { *out << describe(c); }

void installAndUninstallAt(const FormCase& c, const std::string& id) {
  Places p;
  p.base = "C:\\VelmoraForm" + id;
  p.folder = p.base + "\\App";
  p.sharedData = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora";
  p.link = p.base + "\\Linked";
  const std::string appName = "Velmora Path Form " + id;
  const std::string record = p.sharedData + "\\" + appName + ".s";
  const std::string roadData = folderOf(CSIDL_APPDATA) + "\\Road Data " + id;
  const velmora::test::KeyCleanup entry(kUninstallRoot + appName);
  const velmora::test::KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
  const velmora::test::KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  const RemovedAtEnd cleanup{{record, p.base, roadData, roadData + " Other"}};
  // Gone before the folders above it are removed.
  struct RemoveLink {
    std::string link;
    ~RemoveLink() { velmora::test::removeLink(link); }
  } removeLink{p.link};

  // A canary beside the install folder, a folder of the user's behind the link the link spelling
  // names, and the install folder with the user's files when it was there first.
  fs::create_directories(p.base + "\\Target");
  velmora::test::writeWholeFile(p.base + "\\beside.txt", "the user's");
  velmora::test::writeWholeFile(p.base + "\\Target\\mine.txt", "the user's");
  if (c.spelling->form == std::string("link"))
    velmora::test::plantLink(p.link, velmora::test::hostPath(p.base + "\\Target"));
  if (c.existingFolder) {
    for (const auto& [file, bytes] : kUsersFiles) {
      fs::create_directories(fs::path(p.folder + "\\" + file).parent_path());
      velmora::test::writeWholeFile(p.folder + "\\" + file, bytes);
    }
  }
  char shortBase[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameA(p.base.c_str(), shortBase, MAX_PATH), 0u);
  p.shortBase = shortBase;
  const std::string written = c.spelling->spell(p);
  const char* refusal = refusalOf(c);

  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("path-form-" + id + "\\package");
  fs::copy(fixture.folder, p.base + "\\package", fs::copy_options::recursive);
  fixture.folder = p.base + "\\package";
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  core::InstallerSettings settings = fixture.settings;
  settings.appName = appName;
  if (*c.spelling->publisher != '\0') {
    settings.publisherName = c.spelling->publisher;
    settings.createPublisherFolder = " 1 ";
  }
  const std::string defaultPath = c.entered == Entered::asDefault ? written : p.base + "\\Default";
  settings.defaultInstallLocation = defaultPath;
  settings.instantInstall = c.entered == Entered::asDefault ? " 1 " : " 0 ";
  settings.runAppWhenFinished = " 0 ";
  settings.useRollEffect = " 0 ";
  settings.cleanItAll = " " + std::to_string(c.cleanItAll) + " ";
  settings.uninstallSettingsOption = "FULLDEL";
  settings.anyFileName = fixture.sources.anyFileName = "";
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  velmora::test::writeWholeFile(package.path("folders.cfg")->text(), "data\r\n");
  velmora::test::writeWholeFile(package.path("files.cfg")->text(), "app.exe\r\ndata\\b.txt\r\n");
  // An application-data folder written as authors write folders, with its trailing backslash.
  velmora::test::writeWholeFile(package.path("appdatalocations.cfg")->text(), "ROAMING\\Road Data " + id + "\\\r\n");
  fs::create_directories(package.path("files\\data")->text());
  velmora::test::writeWholeFile(package.path("files\\data\\b.txt")->text(), "b");
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(),
                        package.path("uninstall.exe")->text().c_str(), FALSE));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        package.path("install.exe")->text().c_str(), FALSE));

  bool typed = false;
  std::string shown;
  const test::InstallerRun run = c.entered == Entered::asDefault
                                     ? test::runInstaller(fixture.folder)
                                     : test::runInstaller(fixture.folder, [&](frontend::test::WindowDriver& driver) {
                                         typed = typeAndInstall(driver, appName, defaultPath, written, refusal, shown);
                                       });
  EXPECT_EQ(typed, c.entered == Entered::typed) << run.dialogs;
  const auto expectTheUsersFilesKept = [&] {
    EXPECT_EQ(velmora::test::readWholeFile(p.base + "\\beside.txt"), std::optional<std::string>("the user's"));
    EXPECT_EQ(velmora::test::readWholeFile(p.base + "\\Target\\mine.txt"), std::optional<std::string>("the user's"));
    if (!c.existingFolder) return;
    for (const auto& [file, bytes] : kUsersFiles)
      EXPECT_EQ(velmora::test::readWholeFile(p.folder + "\\" + file), std::optional<std::string>(bytes)) << file;
  };
  if (refusal) {
    // Refused at start-up the installer ends as for a package it may not install; at the press the
    // welcome page stays and Exit ends it, without installing.
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(c.entered == Entered::asDefault ? kPackageRefusedExitCode
                                                                                 : core::exit_codes::kNothingDone));
    EXPECT_NE((run.dialogs + shown).find(refusal), std::string::npos) << run.dialogs << shown;
    EXPECT_FALSE(fs::exists(p.folder + "\\app.exe"));
    EXPECT_FALSE(fs::exists(p.base + "\\Target\\app.exe"));
    EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
    EXPECT_FALSE(fs::exists(record));
    expectTheUsersFilesKept();
    return;
  }
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.dialogs, "");
  EXPECT_EQ(velmora::test::readWholeFile(p.folder + "\\data\\b.txt"), std::optional<std::string>("b"));
  // The entry and the record name the folder in one written form.
  const std::string location = core::GetRegistryString(kUninstallRoot + appName, "InstallLocation", "");
  EXPECT_TRUE(sameFolder(location, p.folder)) << location;
  EXPECT_EQ(core::GetRegistryString(kUninstallRoot + appName, "DisplayIcon", ""), location + "\\app.exe");
  const std::string placed = velmora::test::readWholeFile(record + "\\placed.cfg").value_or("");
  EXPECT_NE(placed.find(location + "\\app.exe\r\n"), std::string::npos) << placed;
  EXPECT_EQ(placed.find("\\\\"), std::string::npos) << placed;

  if (c.earlierBuildRecord) {
    velmora::test::writeWholeFile(record + "\\placed.cfg", replaced(placed, location + "\\", location + "\\\\"));
    ASSERT_TRUE(core::SetRegistryString(kUninstallRoot + appName, "InstallLocation", location + "\\"));
  }
  // What the application wrote in its settings folder, and a folder beside it of the user's.
  fs::create_directories(roadData + "\\maps");
  velmora::test::writeWholeFile(roadData + "\\maps\\route.cfg", "route");
  fs::create_directories(roadData + " Other");
  velmora::test::writeWholeFile(roadData + " Other\\keep.txt", "the user's");

  frontend::test::uninstallThroughPages(
      appName, core::GetRegistryString(kUninstallRoot + appName, "UninstallString", ""), record);
  expectTheUsersFilesKept();
  EXPECT_EQ(velmora::test::readWholeFile(roadData + " Other\\keep.txt"), std::optional<std::string>("the user's"));
  EXPECT_FALSE(fs::exists(p.folder + "\\app.exe"));
  EXPECT_FALSE(fs::exists(p.folder + "\\data"));
  // A folder the install made goes with it, in either mode; one that was there stays.
  EXPECT_EQ(fs::exists(p.folder), c.existingFolder);
  EXPECT_FALSE(fs::exists(roadData));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
  EXPECT_FALSE(fs::exists(record));
}

// Every spelling × default or typed × both uninstall modes × a new or an existing install folder.
// A refused place is refused before anything is placed, so it is tried once for each way it is
// entered: the uninstall mode and the folder's state never reach it.
std::vector<FormCase> generatedCases() {
  std::vector<FormCase> cases;
  for (const Spelling& spelling : kSpellings) {
    for (Entered entered : {Entered::asDefault, Entered::typed}) {
      if (refusalOf({&spelling, entered}) != nullptr) {
        cases.push_back({&spelling, entered});
        continue;
      }
      for (int cleanItAll : {1, 0})
        for (bool existingFolder : {false, true}) cases.push_back({&spelling, entered, cleanItAll, existingFolder});
    }
  }
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i].number = static_cast<int>(i);
  return cases;
}

// The case as a test's name: its description in words run together, each capitalised.
std::string caseName(const testing::TestParamInfo<FormCase>& info) {
  std::string name;
  bool wordStart = true;
  for (char c : describe(info.param)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name;
}

// One install and uninstall by the real programs for each case of the table; the test command
// spreads the cases over machines of their own.
class PathSpelling : public testing::TestWithParam<FormCase> {};

TEST_P(PathSpelling, InstallsAndUninstallsCleanlyOrIsRefusedUnderWine) {
  const FormCase& c = GetParam();
  installAndUninstallAt(c, std::to_string(GetTickCount64() % 1000000) + "-" + std::to_string(c.number));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, PathSpelling, testing::ValuesIn(generatedCases()), caseName);

TEST(PlacedRecord, ARecordAndEntryAsAnEarlierBuildWroteThemAreStillReadUnderWine) {
  const std::string run = std::to_string(GetTickCount64() % 1000000);
  for (int cleanItAll : {1, 0}) {
    const FormCase c{&kSpellings[0], Entered::asDefault, cleanItAll, true, true};
    SCOPED_TRACE(describe(c));
    installAndUninstallAt(c, run + "-earlier-" + std::to_string(cleanItAll));
  }
}

// A package of two listed files whose settings `adjust` changes and whose packs file is `packs`,
// with each pack's folder in the payload holding one file; copied to `base` and sealed.
std::string sealedPackage(const std::string& base, const std::string& name,
                          const std::function<void(core::InstallerSettings&)>& adjust, const std::string& packs = "",
                          const std::vector<std::string>& packFolders = {}) {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(name + "\\package");
  fs::copy(fixture.folder, base + "\\package", fs::copy_options::recursive);
  fixture.folder = base + "\\package";
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  core::InstallerSettings settings = fixture.settings;
  settings.runAppWhenFinished = " 0 ";
  settings.useRollEffect = " 0 ";
  settings.anyFileName = fixture.sources.anyFileName = "";
  adjust(settings);
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  velmora::test::writeWholeFile(package.path("folders.cfg")->text(), "data\r\n");
  velmora::test::writeWholeFile(package.path("files.cfg")->text(), "app.exe\r\ndata\\b.txt\r\n");
  velmora::test::writeWholeFile(package.path("packages.cfg")->text(), packs);
  fs::create_directories(package.path("files\\data")->text());
  velmora::test::writeWholeFile(package.path("files\\data\\b.txt")->text(), "b");
  for (const std::string& folder : packFolders) {
    fs::create_directories(package.path("packages\\" + folder)->text());
    velmora::test::writeWholeFile(package.path("packages\\" + folder + "\\p.txt")->text(), folder);
  }
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(),
                        package.path("uninstall.exe")->text().c_str(), FALSE));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        package.path("install.exe")->text().c_str(), FALSE));
  return fixture.folder;
}

std::string shownText(HWND box) {
  char shown[MAX_PATH] = {};
  SendMessageA(box, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown));
  return shown;
}

// A click into the path box and a press on the Install button that is let go beside it: the focus
// comes to the box and leaves it, as a user's mouse moves it, and nothing is pressed.
void focusAndLeave(HWND box, HWND install) {
  SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  SendMessageA(install, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(install, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
}

// "Foo Inc." makes the folder "Foo Inc", as the default folder is made: the box completes a folder
// with that name, leaves a path ending in it as it is however often it is focused and left, and the
// files land there, not in a "Foo Inc" of its own.
TEST(PlacedRecord, ANameEndingInADotInstallsIntoItsOwnFolderAfterThePathBoxWasFocusedAndLeftUnderWine) {
  const std::string id = std::to_string(GetTickCount64() % 1000000);
  const std::string base = "C:\\VelmoraDot" + id;
  const std::string appName = "Velmora Dot " + id + " Inc.";
  const std::string folder = folderOf(CSIDL_LOCAL_APPDATA) + "\\Velmora Dot " + id + " Inc";
  const std::string record = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s";
  const velmora::test::KeyCleanup entry(kUninstallRoot + appName);
  const velmora::test::KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
  const velmora::test::KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  const RemovedAtEnd cleanup{{record, base, folder}};
  fs::create_directories(base);
  const std::string package = sealedPackage(base, "dot-name-" + id, [&](core::InstallerSettings& s) {
    s.appName = appName;
    s.defaultInstallLocation = "User Local ApplicationData\\";
  });

  std::string completed, leftAgain;
  bool installed = false;
  const test::InstallerRun run = test::runInstaller(package, [&](frontend::test::WindowDriver& driver) {
    HWND window = driver.waitForWindow(appName + " Installation", 20000);
    HWND box = window ? pathBox(window, folder) : nullptr;
    HWND install = window ? driver.waitForPressable(window, "Install", 60000) : nullptr;
    if (box == nullptr || install == nullptr) return;
    const std::string above = folderOf(CSIDL_LOCAL_APPDATA) + "\\";
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(above.c_str()));
    focusAndLeave(box, install);
    completed = shownText(box);
    focusAndLeave(box, install);
    focusAndLeave(box, install);
    leftAgain = shownText(box);
    frontend::test::WindowDriver::click(install);
    if (!driver.waitForCaption(install, "I accept these terms", 20000)) return;
    frontend::test::WindowDriver::click(install);
    installed = closeAtTheEnd(driver, window);
  });
  ASSERT_TRUE(installed) << run.dialogs;
  EXPECT_EQ(completed, folder);
  EXPECT_EQ(leftAgain, folder);
  EXPECT_EQ(run.dialogs, "");
  EXPECT_EQ(velmora::test::readWholeFile(folder + "\\data\\b.txt"), std::optional<std::string>("b"));
  EXPECT_FALSE(fs::exists(folder + "\\Velmora Dot " + id + " Inc"));
  EXPECT_EQ(core::GetRegistryString(kUninstallRoot + appName, "InstallLocation", ""), folder);

  frontend::test::uninstallThroughPages(
      appName, core::GetRegistryString(kUninstallRoot + appName, "UninstallString", ""), record);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
}

// Pack locations written as authors write folders, with a trailing backslash, as a full path and
// below a root token; and the Themes location the front end offers, which makes a folder of the
// application's own below the Windows themes folder. All install, and the uninstall takes them.
TEST(PlacedRecord, PackFoldersWithATrailingBackslashAndTheThemesLocationInstallAndAreRemovedUnderWine) {
  const std::string id = std::to_string(GetTickCount64() % 1000000);
  const std::string base = "C:\\VelmoraPacks" + id;
  const std::string appName = "Velmora Themes " + id;
  const std::string themes = folderOf(CSIDL_RESOURCES);
  const std::string folder = themes + "\\" + appName;
  const std::string docs = folderOf(CSIDL_PERSONAL) + "\\VelmoraPacks" + id;
  const std::string record = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s";
  const velmora::test::KeyCleanup entry(kUninstallRoot + appName);
  const velmora::test::KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
  const velmora::test::KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  const RemovedAtEnd cleanup{{record, base, folder, docs}};
  fs::create_directories(base);
  velmora::test::writeWholeFile(base + "\\beside.txt", "the user's");
  const std::map<std::string, std::string> themesBefore = treeBelow(themes);
  const auto pack = [](const std::string& name, const std::string& location) {
    return name + "\r\n" + location + "\r\nA pack\r\n1\r\n0\r\n10\r\n1\r\n";
  };
  const std::string package = sealedPackage(
      base, "themes-" + id,
      [&](core::InstallerSettings& s) {
        s.appName = appName;
        s.defaultInstallLocation = "Themes\\";
        s.instantInstall = " 1 ";
        s.cleanItAll = " 1 ";
      },
      pack("Full", base + "\\Full" + id + "\\") + pack("Docs", "User MyDocuments\\VelmoraPacks" + id + "\\"),
      {"Full", "Docs"});

  const test::InstallerRun run = test::runInstaller(package);
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.dialogs, "");
  EXPECT_EQ(velmora::test::readWholeFile(folder + "\\data\\b.txt"), std::optional<std::string>("b"));
  EXPECT_EQ(velmora::test::readWholeFile(base + "\\Full" + id + "\\p.txt"), std::optional<std::string>("Full"));
  EXPECT_EQ(velmora::test::readWholeFile(docs + "\\p.txt"), std::optional<std::string>("Docs"));

  frontend::test::uninstallThroughPages(
      appName, core::GetRegistryString(kUninstallRoot + appName, "UninstallString", ""), record);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(base + "\\Full" + id));
  EXPECT_FALSE(fs::exists(docs));
  EXPECT_EQ(velmora::test::readWholeFile(base + "\\beside.txt"), std::optional<std::string>("the user's"));
  EXPECT_EQ(treeBelow(themes), themesBefore);
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
}

}  // namespace
}  // namespace installer
