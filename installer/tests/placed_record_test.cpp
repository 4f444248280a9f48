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
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/registry.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "installer/wizard_rules.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

std::string folderOf(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
  return path;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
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
  core::FolderOnDisk package(velmora::test::realDisk(), fixture.folder);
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
  velmora::test::writeWholeFile(package.path("mainsettings.cfg"), core::formatSettingsFile(settings));
  velmora::test::writeWholeFile(package.path("folders.cfg"), "data\r\n");
  velmora::test::writeWholeFile(package.path("files.cfg"), "app.exe\r\ndata\\b.txt\r\n");
  for (const char* folder : {"files\\data", "files\\unlisted_dir", "packages\\Docs\\notes", "packages\\Local\\cfg"})
    fs::create_directories(package.path(folder));
  for (const char* file : {"files\\data\\b.txt", "files\\unlisted.txt", "files\\unlisted_dir\\u.txt",
                           "packages\\Docs\\notes\\doc.txt", "packages\\Local\\cfg\\l.txt"})
    velmora::test::writeWholeFile(package.path(file), file);
  velmora::test::writeWholeFile(
      package.path("packages.cfg"),
      pack("Docs", "User MyDocuments\\Sub" + id) + pack("Local", "User Local ApplicationData\\OtherVendor" + id));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(),
                        package.path("uninstall.exe").c_str(), FALSE));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), fixture.folder, fixture.sources));
  EXPECT_TRUE(
      CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), package.path("install.exe").c_str(), FALSE));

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

struct FormCase {
  std::string written;  // the location as entered, "<base>" standing for the test's own folder
  Entered entered;
  int cleanItAll;
  bool earlierBuildRecord;  // the record rewritten as an earlier build wrote it, separators doubled
  bool refused = false;     // the Install press refuses it as an invalid path
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The path box: the window's edit control that shows the default location.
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

// Types the location, then Install, the license, and Close on the end page; or Exit when the
// Install press is to be refused.
bool typeAndInstall(frontend::test::WindowDriver& driver, const std::string& appName, const std::string& defaultPath,
                    const std::string& typed, bool refused) {
  HWND window = driver.waitForWindow(appName + " Installation", 20000);
  HWND box = window ? pathBox(window, defaultPath) : nullptr;
  HWND install = window ? driver.button(window, "Install") : nullptr;
  if (box == nullptr || install == nullptr) return false;
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
  frontend::test::WindowDriver::click(install);
  if (refused) {
    driver.waitForCaption(install, "(the message is closed meanwhile)", 3000);
    HWND exit = driver.button(window, "Exit");
    if (exit != nullptr) frontend::test::WindowDriver::click(exit);
    return exit != nullptr;
  }
  if (!driver.waitForCaption(install, "I accept these terms", 20000)) return false;
  frontend::test::WindowDriver::click(install);
  for (int i = 0; i < 600; ++i, Sleep(100)) {
    if (HWND close = driver.button(window, "Close")) {
      frontend::test::WindowDriver::click(close);
      return true;
    }
  }
  return false;
}

void installAndUninstallAt(const FormCase& c, const std::string& id) {
  const std::string base = "C:\\VelmoraForm" + id;
  const std::string folder = base + "\\App";  // where the location lands, in its one written form
  const std::string written = replaced(c.written, "<base>", base);
  const std::string appName = "Velmora Path Form " + id;
  const std::string record = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s";
  const std::string roadData = folderOf(CSIDL_APPDATA) + "\\Road Data " + id;
  const velmora::test::KeyCleanup entry(kUninstallRoot + appName);
  const velmora::test::KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
  const velmora::test::KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  const RemovedAtEnd cleanup{{record, base, roadData, roadData + " Other"}};

  // The install folder was there first, with the user's files; a canary beside it.
  for (const auto& [file, bytes] : kUsersFiles) {
    fs::create_directories(fs::path(folder + "\\" + file).parent_path());
    velmora::test::writeWholeFile(folder + "\\" + file, bytes);
  }
  velmora::test::writeWholeFile(base + "\\beside.txt", "the user's");

  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("path-form-" + id + "\\package");
  fs::copy(fixture.folder, base + "\\package", fs::copy_options::recursive);
  fixture.folder = base + "\\package";
  core::FolderOnDisk package(velmora::test::realDisk(), fixture.folder);
  core::InstallerSettings settings = fixture.settings;
  settings.appName = appName;
  const std::string defaultPath = c.entered == Entered::asDefault ? written : base + "\\Default";
  settings.defaultInstallLocation = defaultPath;
  settings.instantInstall = c.entered == Entered::asDefault ? " 1 " : " 0 ";
  settings.runAppWhenFinished = " 0 ";
  settings.useRollEffect = " 0 ";
  settings.cleanItAll = " " + std::to_string(c.cleanItAll) + " ";
  settings.uninstallSettingsOption = "FULLDEL";
  settings.anyFileName = fixture.sources.anyFileName = "";
  velmora::test::writeWholeFile(package.path("mainsettings.cfg"), core::formatSettingsFile(settings));
  velmora::test::writeWholeFile(package.path("folders.cfg"), "data\r\n");
  velmora::test::writeWholeFile(package.path("files.cfg"), "app.exe\r\ndata\\b.txt\r\n");
  // An application-data folder written as authors write folders, with its trailing backslash.
  velmora::test::writeWholeFile(package.path("appdatalocations.cfg"), "ROAMING\\Road Data " + id + "\\\r\n");
  fs::create_directories(package.path("files\\data"));
  velmora::test::writeWholeFile(package.path("files\\data\\b.txt"), "b");
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(),
                        package.path("uninstall.exe").c_str(), FALSE));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), fixture.folder, fixture.sources));
  EXPECT_TRUE(
      CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), package.path("install.exe").c_str(), FALSE));

  bool typed = false;
  const test::InstallerRun run = c.entered == Entered::asDefault
                                     ? test::runInstaller(fixture.folder)
                                     : test::runInstaller(fixture.folder, [&](frontend::test::WindowDriver& driver) {
                                         typed = typeAndInstall(driver, appName, defaultPath, written, c.refused);
                                       });
  EXPECT_EQ(typed, c.entered == Entered::typed) << run.dialogs;
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  if (c.refused) {
    EXPECT_NE(run.dialogs.find(kInvalidPath), std::string::npos) << run.dialogs;
    EXPECT_FALSE(fs::exists(folder + "\\app.exe"));
    EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
    for (const auto& [file, bytes] : kUsersFiles)
      EXPECT_EQ(velmora::test::readWholeFile(folder + "\\" + file), std::optional<std::string>(bytes)) << file;
    return;
  }
  EXPECT_EQ(run.dialogs, "");
  EXPECT_EQ(velmora::test::readWholeFile(folder + "\\data\\b.txt"), std::optional<std::string>("b"));
  // The entry and the record name the folder in its one written form.
  EXPECT_EQ(core::GetRegistryString(kUninstallRoot + appName, "InstallLocation", ""), folder);
  EXPECT_EQ(core::GetRegistryString(kUninstallRoot + appName, "DisplayIcon", ""), folder + "\\app.exe");
  const std::string placed = velmora::test::readWholeFile(record + "\\placed.cfg").value_or("");
  EXPECT_NE(placed.find(folder + "\\app.exe\r\n"), std::string::npos) << placed;
  EXPECT_EQ(placed.find("\\\\"), std::string::npos) << placed;

  if (c.earlierBuildRecord) {
    velmora::test::writeWholeFile(record + "\\placed.cfg", replaced(placed, folder + "\\", folder + "\\\\"));
    ASSERT_TRUE(core::SetRegistryString(kUninstallRoot + appName, "InstallLocation", folder + "\\"));
  }
  // What the application wrote in its settings folder, and a folder beside it of the user's.
  fs::create_directories(roadData + "\\maps");
  velmora::test::writeWholeFile(roadData + "\\maps\\route.cfg", "route");
  fs::create_directories(roadData + " Other");
  velmora::test::writeWholeFile(roadData + " Other\\keep.txt", "the user's");

  frontend::test::uninstallThroughPages(
      appName, core::GetRegistryString(kUninstallRoot + appName, "UninstallString", ""), record);
  for (const auto& [file, bytes] : kUsersFiles)
    EXPECT_EQ(velmora::test::readWholeFile(folder + "\\" + file), std::optional<std::string>(bytes)) << file;
  EXPECT_EQ(velmora::test::readWholeFile(base + "\\beside.txt"), std::optional<std::string>("the user's"));
  EXPECT_EQ(velmora::test::readWholeFile(roadData + " Other\\keep.txt"), std::optional<std::string>("the user's"));
  EXPECT_FALSE(fs::exists(folder + "\\app.exe"));
  EXPECT_FALSE(fs::exists(folder + "\\data"));
  EXPECT_FALSE(fs::exists(roadData));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + appName));
  EXPECT_FALSE(fs::exists(record));
}

TEST(PlacedRecord, AnInstallFolderWrittenWithTrailingOrDoubledSeparatorsInstallsAndUninstallsCleanlyUnderWine) {
  const FormCase cases[] = {
      {"<base>\\App\\", Entered::asDefault, 1, false},
      {"<base>\\App\\", Entered::asDefault, 0, false},
      {"<base>\\\\App", Entered::asDefault, 1, false},
      {"<base>\\\\App", Entered::asDefault, 0, false},
      {"<base>\\App\\", Entered::typed, 1, false},
      {"<base>\\App\\", Entered::typed, 0, false},
      {"<base>\\\\App", Entered::typed, 1, false},
      {"<base>\\\\App", Entered::typed, 0, false},
      // Typed, the path must begin with its drive, a colon and a backslash. As a default, the
      // resolver puts the system drive's own before the rest, and the slashes after it are taken.
      {"C:/VelmoraForm<id>/App", Entered::typed, 1, false, true},
      {"C:\\VelmoraForm<id>/App/", Entered::typed, 0, false},
      {"C:/VelmoraForm<id>/App", Entered::asDefault, 1, false},
      // A record and an entry as an earlier build wrote them are still read.
      {"<base>\\App", Entered::asDefault, 1, true},
      {"<base>\\App", Entered::asDefault, 0, true},
  };
  const std::string run = std::to_string(GetTickCount64() % 1000000);
  for (const FormCase& c : cases) {
    const std::string id = run + "-" + std::to_string(&c - cases);
    SCOPED_TRACE(c.written + (c.entered == Entered::typed ? " typed" : " default") + " cleanItAll " +
                 std::to_string(c.cleanItAll));
    installAndUninstallAt({replaced(c.written, "<id>", id), c.entered, c.cleanItAll, c.earlierBuildRecord, c.refused},
                          id);
  }
}

}  // namespace
}  // namespace installer
