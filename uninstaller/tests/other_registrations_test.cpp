// Another application installed inside this one's folder and registered only in one of the ways
// installers register: a generated table of registration kinds, spellings of its folder, registry
// views and both ways of removal, run through the uninstaller's window on this machine's
// registry and disk. Its files, its registration and the end page's word for it must survive.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder_guard.h"
#include "core/services/uninstall_entries.h"
#include "forms/program.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"
#include "uninstaller/main.h"
#include "uninstaller/tests/record_fixture.h"

namespace uninstaller {
namespace {

// Entries written under both keys get a subkey name carrying the process id, so runs that meet on
// one machine do not share keys.
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kAppPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";

// The value of each enumerator indexes kKindNames and feeds the view parity in generatedCases, so
// a new kind goes into kKinds and kKindNames at the same position.
enum class Kind {
  InstallLocation,
  UninstallStringQuoted,
  UninstallStringUnquoted,
  QuietUninstallString,
  DisplayIcon,
  AppPathsProgram,
  AppPathsSearchFolder,
};
constexpr Kind kKinds[] = {Kind::InstallLocation,      Kind::UninstallStringQuoted, Kind::UninstallStringUnquoted,
                           Kind::QuietUninstallString, Kind::DisplayIcon,           Kind::AppPathsProgram,
                           Kind::AppPathsSearchFolder};
// Indexed by static_cast<int>(Kind); out of enumerator order, test names and failure messages
// would name the wrong kind.
constexpr const char* kKindNames[] = {"InstallLocation",      "UninstallStringQuoted", "UninstallStringUnquoted",
                                      "QuietUninstallString", "DisplayIcon",           "AppPathsProgram",
                                      "AppPathsSearchFolder"};

// Expandable: a REG_EXPAND_SZ value through %SystemDrive%; the others are REG_SZ.
enum class Spelling { Plain, Expandable, Verbatim, ShortNames, OtherCase };
constexpr Spelling kSpellings[] = {Spelling::Plain, Spelling::Expandable, Spelling::Verbatim, Spelling::ShortNames,
                                   Spelling::OtherCase};
// Indexed by static_cast<int>(Spelling), so it must follow the enumerator order.
constexpr const char* kSpellingNames[] = {"Plain", "Expandable", "Verbatim", "ShortNames", "OtherCase"};

// One generated parameter; number is its position in the list, 0 to 69, and goes into every folder
// and key name, so no two cases share disk or registry state.
struct RegistrationCase {
  Kind kind;
  Spelling spelling;
  bool wholeFolder;
  bool view32;  // registered in the 32-bit view of the machine's software key
  int number;
};

// Every kind in every spelling and both ways; the view alternates so each kind meets both.
std::vector<RegistrationCase> generatedCases() {
  // Seven kinds times five spellings times two ways gives 70 cases. The view is the parity of kind
  // plus spelling: InstallLocation (0) with Expandable (1) sums to 1 and goes to the 32-bit view,
  // while InstallLocation with Plain (0) goes to the 64-bit one.
  std::vector<RegistrationCase> cases;
  for (const Kind kind : kKinds)
    for (const Spelling spelling : kSpellings)
      for (const bool whole : {true, false}) {
        const bool view32 = (static_cast<int>(kind) + static_cast<int>(spelling)) % 2 == 1;
        // cases.size() before the push is the new case's index, so numbers run 0, 1, 2 and so on
        // without gaps.
        cases.push_back({kind, spelling, whole, view32, static_cast<int>(cases.size())});
      }
  return cases;
}

// gtest needs each generated name to be unique and made of letters, digits and underscores; all
// four parts together make it unique. DisplayIcon (4) with ShortNames (3), file by file, gives
// DisplayIcon_ShortNames_FileByFile_View32, since 4 + 3 is odd.
std::string caseName(const testing::TestParamInfo<RegistrationCase>& info) {
  const RegistrationCase& c = info.param;
  return std::string(kKindNames[static_cast<int>(c.kind)]) + "_" + kSpellingNames[static_cast<int>(c.spelling)] +
         (c.wholeFolder ? "_Whole" : "_FileByFile") + (c.view32 ? "_View32" : "_View64");
}

// Used when gtest prints a failing parameter; only kind and spelling are printed, the way and view
// show in the test name.
std::ostream& operator<<(std::ostream& out, const RegistrationCase& c) {
  return out << kKindNames[static_cast<int>(c.kind)] << " " << kSpellingNames[static_cast<int>(c.spelling)];
}

// The unsigned char parameter keeps tolower defined for bytes above 127.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// GetShortPathNameA returns the length without the terminator on success, 0 on failure (for
// example a path that does not exist), and the size it needs when the buffer is too small. Only
// the first result is used; otherwise the long path comes back unchanged.
std::string shortPath(const std::string& path) {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(buffer, length) : path;
}

// Every spelling names the same folder. For C:\A\Plug App, Expandable gives %SystemDrive%\A\Plug
// App by dropping the two drive characters, Verbatim gives \\?\C:\A\Plug App and OtherCase gives
// C:\A\PLUG APP. Expandable is right only for a folder on the system drive.
std::string spelled(const std::string& folder, Spelling spelling) {
  switch (spelling) {
    case Spelling::Plain:
      return folder;
    case Spelling::Expandable:
      return "%SystemDrive%" + folder.substr(2);
    case Spelling::Verbatim:
      return "\\\\?\\" + folder;
    case Spelling::ShortNames:
      // Needs the folder to exist, so the test creates it before spelling it.
      return shortPath(folder);
    case Spelling::OtherCase: {
      std::string upper = folder;
      std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
      return upper;
    }
  }
  // Reached only for a value outside the five enumerators.
  return folder;
}

// A key the test writes in one view of the machine's software key, removed with what it holds.
class ViewKey {
 public:
  // The view flag is ORed into every access, so create, check and delete all act in the same view;
  // a failed create is reported as a test failure.
  ViewKey(const std::string& list, const std::string& name, bool view32)
      : list_(list), name_(name), view_(view32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY) {
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr, &key_,
                              nullptr),
              ERROR_SUCCESS);
  }
  // Closes the handle, then deletes the subkey and all it holds through its parent list in the
  // same view. If the parent cannot be opened, nothing is removed.
  ~ViewKey() {
    RegCloseKey(key_);
    HKEY list = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, list_.c_str(), 0, KEY_ALL_ACCESS | view_, &list) != ERROR_SUCCESS) return;
    RegDeleteTreeA(list, name_.c_str());
    RegCloseKey(list);
  }
  ViewKey(const ViewKey&) = delete;
  ViewKey& operator=(const ViewKey&) = delete;

  // The size counts the terminating null; REG_EXPAND_SZ text is stored as written, variables
  // included.
  void set(const char* value, const std::string& text, DWORD type = REG_SZ) {
    EXPECT_EQ(RegSetValueExA(key_, value, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
  }
  // Opens for reading in this key's own view only, so a key present only in the other view counts
  // as absent.
  bool exists() const {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path().c_str(), 0, KEY_READ | view_, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
  }

 private:
  std::string path() const { return list_ + "\\" + name_; }
  std::string list_;
  std::string name_;
  REGSAM view_;
  HKEY key_ = nullptr;
};

class OtherApplication : public testing::TestWithParam<RegistrationCase> {};

TEST_P(OtherApplication, ItsFilesAndRegistrationSurviveAndTheEndPageNamesItsFolderUnderWine) {
  // For example, process 4000 running case 12 gets id 4000-12. That id then appears in the
  // application name, the folders and every key name.
  const RegistrationCase& c = GetParam();
  const std::string id = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(c.number);
  const std::string app = "VelmoraHost" + id;
  // On the system drive, so that %SystemDrive% names it.
  const std::string host = "C:\\VelmoraHost Folder " + id;
  // The other application's folder lies inside the host's, so removing the host folder whole would
  // take it along.
  const std::string plug = host + "\\Plug App";
  // Created outer to inner, because CreateDirectoryA makes one level at a time; a failure, for
  // example on a folder that already exists, is ignored.
  for (const std::string& folder : {host, plug, plug + "\\data"}) CreateDirectoryA(folder.c_str(), nullptr);
  velmora::test::writeWholeFile(host + "\\" + app + ".exe", "MZ");
  velmora::test::writeWholeFile(plug + "\\v.exe", "plug");
  velmora::test::writeWholeFile(plug + "\\data\\v.dat", "plug");
  // Spelled only after the folders exist, since the short spelling asks the file system.
  const std::string folder = spelled(plug, c.spelling);
  const DWORD type = c.spelling == Spelling::Expandable ? REG_EXPAND_SZ : REG_SZ;

  const bool appPaths = c.kind == Kind::AppPathsProgram || c.kind == Kind::AppPathsSearchFolder;
  // App Paths entries are named after a program file; uninstall entries take any name.
  ViewKey registration(appPaths ? kAppPathsKey : kUninstallKey, appPaths ? "plug-" + id + ".exe" : "VelmoraPlug" + id,
                       c.view32);
  switch (c.kind) {
    case Kind::InstallLocation:
      registration.set("InstallLocation", folder, type);
      break;
    case Kind::UninstallStringQuoted:
      // The quoted and unquoted commands differ only in the quotes; the folder name itself holds a
      // blank ("Plug App"). No uninst.exe is ever written to the folder.
      registration.set("UninstallString", "\"" + folder + "\\uninst.exe\" /x", type);
      break;
    case Kind::UninstallStringUnquoted:
      registration.set("UninstallString", folder + "\\uninst.exe /x", type);
      break;
    case Kind::QuietUninstallString:
      // An MSI product's: a program found on the search path, in no folder of the application.
      registration.set("UninstallString", "MsiExec.exe /X{5E1F2A3B-0000-4000-8000-000000000001}");
      registration.set("QuietUninstallString", "\"" + folder + "\\uninst.exe\" /S", type);
      break;
    case Kind::DisplayIcon:
      // The ",0" after the program is an icon index.
      registration.set("DisplayIcon", folder + "\\v.exe,0", type);
      break;
    case Kind::AppPathsProgram:
      // The unnamed default value holds the program path. AppPathsSearchFolder leaves a bare file
      // name there instead and names two folders, one inside the other, in the semicolon-separated
      // Path value.
      registration.set("", folder + "\\v.exe", type);
      break;
    case Kind::AppPathsSearchFolder:
      registration.set("", "v.exe");
      registration.set("Path", folder + ";" + folder + "\\data", type);
      break;
  }
  // This application's own App Paths entry names its own folder: no other application's.
  ViewKey ownAppPaths(kAppPathsKey, app + ".exe", false);
  ownAppPaths.set("", host + "\\" + app + ".exe");
  ownAppPaths.set("Path", host);

  // The record files, keyed by file name; three are replaced below.
  auto files = test::completeRecord(app, "NONE");
  // The field after "NONE" is " 1 " for a whole-folder removal and " 0 " for file by file, blanks
  // included.
  files["setupsettings.cfg"] =
      core::formatSetupRecord({app, "n", std::nullopt, std::nullopt, std::nullopt, "<>", app + ".exe", "NONE",
                               c.wholeFolder ? " 1 " : " 0 ", "", " 0 "});
  // The record claims a file of the other application's too: it stays all the same, and is told.
  files["files.cfg"] = app + ".exe\r\nPlug App\\data\\v.dat\r\n";
  // Lists the host folder as placed, then the application's program file.
  files["placed.cfg"] = test::placedFolders({host}) + host + "\\" + app + ".exe\r\n";
  std::string endLine;
  {
    // The block closes before the disk and registry checks, so session, fixture, machine and
    // window are destroyed by then.
    forms::TestSession session;
    // Clears prompts left by an earlier case, so the check for message boxes at the end sees only
    // this run.
    velmora::test::scriptedPrompts().reset();
    const test::RecordFixture record(app, files, host);
    test::TestMachine machine;
    main window("-" + app, machine.ports());
    window.Show();
    ASSERT_TRUE(window.loaded());
    window.Command1->raise(forms::Event::Click);
    test::runRemoval(window, session);
    // The program must still be running so the end page can be read; its caption is copied before
    // the window goes.
    ASSERT_FALSE(forms::programEnded());
    endLine = window.Label15->Caption();
    // The application's own uninstall entry must go even though part of its folder stays.
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app))) << "kept for a run that could do no more";
  }
  // Both files survive, although files.cfg listed data\v.dat.
  EXPECT_TRUE(velmora::test::readWholeFile(plug + "\\v.exe") == "plug");
  EXPECT_TRUE(velmora::test::readWholeFile(plug + "\\data\\v.dat") == "plug");
  EXPECT_TRUE(registration.exists());
  EXPECT_FALSE(test::exists(host + "\\" + app + ".exe"));
  EXPECT_FALSE(ownAppPaths.exists());
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  // The end page may give the folder long or short and in any case, so the text is lowered and
  // either form is accepted.
  const std::string told = lowered(endLine);
  EXPECT_NE(told.find("another application is installed there"), std::string::npos) << endLine;
  EXPECT_TRUE(told.find(lowered(plug)) != std::string::npos || told.find(lowered(shortPath(plug))) != std::string::npos)
      << endLine;
  std::error_code ignored;
  // Removes whatever is left of the host tree; errors are ignored, so cleanup cannot fail the
  // test.
  std::filesystem::remove_all(host, ignored);
}

// Runs the 70 generated cases, each named by caseName under the EveryRegistration prefix.
INSTANTIATE_TEST_SUITE_P(EveryRegistration, OtherApplication, testing::ValuesIn(generatedCases()), caseName);

// The user's own entries count as well as the machine's; a value that holds no text names a place
// no one can tell, and the application's own entry and App Paths entry are never another's.
TEST(RegisteredFolders, TheUsersEntriesCountAndAValueWithoutTextIsKeptUnderWine) {
  const std::string id = std::to_string(GetCurrentProcessId());
  const std::string entry = std::string(kUninstallKey) + "\\VelmoraUserPlug" + id;
  const std::string own = std::string(kUninstallKey) + "\\VelmoraOwn" + id;
  const std::string ownAppPaths = std::string(kAppPathsKey) + "\\own-" + id + ".exe";
  // The destructor deletes the three HKEY_CURRENT_USER trees when the test leaves. That also
  // happens after a failed ASSERT in write, which returns from the lambda only.
  struct Keys {
    std::vector<std::string> paths;
    ~Keys() {
      for (const std::string& path : paths) RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }
  } keys{{entry, own, ownAppPaths}};
  const auto write = [](const std::string& path, const char* value, DWORD type, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, value, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
  };
  // The expectation below takes the system drive to be C:: the variable is expanded, and the
  // program file and its ",0" are cut off, leaving the folder.
  write(entry, "DisplayIcon", REG_EXPAND_SZ, "%SystemDrive%\\VelmoraUserPlug" + id + "\\plug.exe,0");
  // Binary data holds no text, so this value yields no folder; it is listed as unplaced by hive,
  // key and value name.
  write(entry, "UninstallString", REG_BINARY, "C:\\binary");
  write(own, "InstallLocation", REG_SZ, "C:\\VelmoraOwn" + id);
  write(ownAppPaths, "", REG_SZ, "C:\\VelmoraOwnProgram" + id + "\\own.exe");

  // The own name and program are passed in a different case than the keys were written, so the
  // last two checks show own entries being recognised regardless of case.
  const core::OtherApplicationFolders folders = core::otherApplicationFolders("velmoraown" + id, "OWN-" + id + ".EXE");
  const auto holds = [](const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  };
  EXPECT_TRUE(holds(folders.placed, "C:\\VelmoraUserPlug" + id));
  EXPECT_TRUE(
      holds(folders.unplaced, "HKCU\\" + std::string(kUninstallKey) + "\\VelmoraUserPlug" + id + ": UninstallString"));
  EXPECT_FALSE(holds(folders.placed, "C:\\VelmoraOwn" + id));
  EXPECT_FALSE(holds(folders.placed, "C:\\VelmoraOwnProgram" + id));
}

// What an ordinary machine holds beside the application: entries with variables in plain strings,
// unquoted commands with blanks, programs of the system, shared DLLs, start-up values, an icon on a
// share. None of them lies in the application's folder; each one the reader cannot place keeps
// every folder from going whole, which is a false keep. The figure is printed; the table says which
// entries are expected to be such.
TEST(RegisteredFolders, FalseKeepsOnAnOrdinaryMachineAreCountedUnderWine) {
  const std::string id = std::to_string(GetCurrentProcessId());
  const std::string programs = core::GetSpecialFolder(38);  // with its closing backslash
  // A real folder with an uninstall.exe, so the unquoted command that leaves off ".exe" can be
  // matched to an existing file. BlanksMissing names a folder that does not exist.
  const std::string existing = programs + "Velmora Typical " + id;
  CreateDirectoryA(existing.c_str(), nullptr);
  velmora::test::writeWholeFile(existing + "\\uninstall.exe", "MZ");
  struct Row {
    const char* key;  // an uninstall entry, or the value of a Run key
    const char* value;
    std::string text;
    bool falseKeep;
  };
  // Each row becomes one uninstall entry in the 64-bit view; only BlanksMissing and ShareIcon are
  // expected to keep.
  const Row rows[] = {
      {"Icon", "DisplayIcon", "%SystemRoot%\\system32\\msiexec.exe,0", false},
      {"Variable", "UninstallString", "%ProgramFiles%\\Typical One\\uninst.exe", false},
      {"LocalVariable", "InstallLocation", "%LOCALAPPDATA%\\Programs\\Typical", false},
      {"Blanks", "UninstallString", programs + "Typical Two\\Uninstall Two.exe /S", false},
      {"BlanksNoExtension", "UninstallString", existing + "\\uninstall /S", false},
      {"BlanksMissing", "UninstallString", programs + "Typical Gone\\uninstall /S", true},
      {"Msi", "UninstallString", "MsiExec.exe /X{5E1F2A3B-0000-4000-8000-000000000002}", false},
      {"Quoted", "QuietUninstallString", "\"" + programs + "Typical Eight\\unins000.exe\" /SILENT", false},
      {"Rundll", "UninstallString", "rundll32.exe %SystemRoot%\\system32\\x.dll,Entry", false},
      {"IconIndex", "DisplayIcon", programs + "Typical\\app.exe,-101", false},
      {"ShareIcon", "DisplayIcon", "\\\\fileserver\\icons\\typical.ico", true},
      {"Empty", "InstallLocation", "", false},
  };
  const std::string hostFolder = "C:\\VelmoraOrdinaryHost" + id;
  // Taken before the rows are written, so unplaced entries already on this machine can be told
  // apart from the rows' own.
  const core::OtherApplicationFolders before = core::otherRegistrations({"VelmoraOrdinaryHost" + id, "", {}, {}});
  {
    // Held in a vector so every key is deleted when this block ends, before the folder is removed.
    std::vector<std::unique_ptr<ViewKey>> keys;
    for (const Row& row : rows) {
      keys.push_back(std::make_unique<ViewKey>(kUninstallKey, std::string("VelmoraTypical") + row.key + id, false));
      keys.back()->set(row.value, row.text);
    }
    const core::OtherApplicationFolders after = core::otherRegistrations({"VelmoraOrdinaryHost" + id, "", {}, {}});
    const auto isNew = [](const std::vector<std::string>& known, const std::string& text) {
      return std::find(known.begin(), known.end(), text) == known.end();
    };
    int falseKeeps = 0;
    int expected = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.key);
      const std::string source = std::string("VelmoraTypical") + row.key + id;
      // Built fresh for each row, so a row is judged alone. It gets only the placed folders whose
      // placedBy names this row's key, and new unplaced texts that equal the row's value or name
      // its key.
      core::ProtectedFolders folders =
          core::systemProtectedFolders(*core::Path::from(core::GetSpecialFolder(35) + "Velmora"));
      for (std::size_t i = 0; i < after.placed.size(); ++i)
        if (after.placedBy[i].find(source) != std::string::npos) {
          folders.otherInstallFolders.push_back(after.placed[i]);
          folders.otherInstallRegistrations.push_back(after.placedBy[i]);
        }
      for (const std::string& unplaced : after.unplaced)
        if (isNew(before.unplaced, unplaced) && (unplaced == row.text || unplaced.find(source) != std::string::npos))
          folders.unplacedOtherInstalls.push_back(unplaced);
      const core::FolderGuard guard(folders, core::localVolumePath);
      const core::Path host = *core::Path::from(hostFolder);
      // A row keeps when something stayed unjudged, or when a folder it places holds the host
      // folder or lies inside it; the host folder is never created.
      const bool keeps = !guard.unjudgedOtherInstalls().empty() || guard.otherInstallFolderHolding(host) ||
                         !guard.otherInstallFoldersIn(host).empty();
      falseKeeps += keeps ? 1 : 0;
      expected += row.falseKeep ? 1 : 0;
      EXPECT_EQ(keeps, row.falseKeep) << row.text;
    }
    std::printf("false keeps on an ordinary machine: %d of %zu typical entries keep every folder from going whole\n",
                falseKeeps, std::size(rows));
    // With this table, 2 of the 12 rows.
    EXPECT_EQ(falseKeeps, expected);
  }
  std::error_code ignored;
  std::filesystem::remove_all(existing, ignored);
}

}  // namespace
}  // namespace uninstaller
