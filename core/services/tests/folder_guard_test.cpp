#include "core/services/folder_guard.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fuzz_seeds.h"

namespace core {
namespace {

const ProtectedFolders kProtected = {
    .systemTrees = {"C:\\Windows", "C:\\Windows\\system32\\"},
    .userTrees = {"C:\\Users\\ann\\Documents", "C:\\Users\\ann\\Pictures\\", "C:\\Users\\bob\\Pictures",
                  "C:\\Users\\ann\\Desktop", "C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
    .folders = {"C:\\Program Files\\", "C:\\Program Files (x86)", "C:\\Users", "C:\\Users\\ann", "C:\\Users\\bob",
                "C:\\Users\\ann\\AppData\\Roaming\\", "C:\\Users\\ann\\AppData\\Local", "C:\\ProgramData\\",
                "C:\\ProgramData\\Velmora"},
};

// A path the test writes out; texts that are no path are judged where they enter, not here.
Path at(std::string_view text) { return *Path::from(text); }

TEST(FolderGuard, WholeFoldersAndRecordedItemsByWhereTheyLie) {
  const FolderGuard guard(kProtected);
  struct Case {
    const char* path;
    bool whole;     // allows: the folder with everything in it
    bool recorded;  // allowsRecorded: a file or shortcut the record names
  };
  const Case cases[] = {
      {"C:\\Program Files\\Notes", true, true},
      {"c:/program files/Notes/", true, true},
      {"C:\\Program Files\\Notes\\data\\notes.ini", true, true},
      {"C:\\ProgramData\\Velmora\\Notes.s", true, true},
      {"C:\\Users\\ann\\AppData\\Roaming\\Notes", true, true},
      {"C:\\Users\\ann\\Apps\\Notes", true, true},
      {"D:\\Games\\Notes", true, true},
      {"C:\\Windows2", true, true},
      // Every spelling of a path is judged as the path it names.
      {"\\\\?\\C:\\Program Files\\Notes", true, true},
      {"\\\\.\\C:\\Notes", true, true},
      {"C:\\Program Files\\.\\Notes", true, true},
      {"C:\\Program Files\\\\Notes", true, true},
      // Inside a user's known folder only what the record names by its path goes.
      {"C:\\Users\\ann\\Documents\\Notes", false, true},
      {"C:\\Users\\ann\\Desktop\\Notes.lnk", false, true},
      {"C:\\Users\\bob\\Pictures\\Holiday", false, true},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Notes.lnk", false, true},
      // Nothing inside the Windows folder.
      {"C:\\Windows\\Fonts", false, false},
      {"C:\\windows\\System32\\drivers", false, false},
      {"C:\\Windows\\notepad.exe", false, false},
      // Roots, protected folders and the folders above them, in any letter case or separators.
      {"C:\\", false, false},
      {"C:", false, false},
      {"D:\\", false, false},
      {"C:\\Windows", false, false},
      {"c:\\WINDOWS\\", false, false},
      {"C:\\Program Files", false, false},
      {"C:\\ProgramData\\Velmora", false, false},
      {"C:\\ProgramData", false, false},
      {"C:\\Users\\ann\\Desktop", false, false},
      {"C:\\Users\\ann\\Pictures", false, false},
      {"C:\\Users\\ann\\AppData\\Roaming", false, false},
      {"C:\\Users", false, false},
      {"C:\\Users\\ann", false, false},
      {"C:\\Users\\ann\\AppData", false, false},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft", false, false},
      // No path (refused where the text enters), or not on a drive: relative, shares, device paths, a protected folder
      // reached by dot components or names Windows rewrites, wildcards.
      {"", false, false},
      {"Notes", false, false},
      {"Program Files\\Notes", false, false},
      {"\\Program Files\\Notes", false, false},
      {"C:Notes", false, false},
      {"\\\\localhost\\C$\\Program Files\\Notes", false, false},
      {"\\\\server\\share\\Apps\\Notes", false, false},
      {"//localhost/c$/Users/ann/Apps", false, false},
      {"\\\\?\\UNC\\localhost\\c$\\Apps", false, false},
      {"\\??\\C:\\Program Files\\Notes", false, false},
      {"C:\\Program Files\\Notes\\..", false, false},
      {"C:\\Program Files\\..\\Windows", false, false},
      {"C:\\Windows.", false, false},
      {"C:\\Windows \\Temp", false, false},
      {"C:\\Program Files\\*", false, false},
      {"C:\\Program Files\\Notes?", false, false},
      {"C:\\Program Files\\Notes:stream", false, false},
  };
  for (const Case& c : cases) {
    velmora::test::writeSeed("uninstaller", "path-" + std::to_string(&c - cases), c.path);
    const auto path = Path::from(c.path);
    EXPECT_EQ(path && guard.allows(*path), c.whole) << c.path;
    EXPECT_EQ(path && guard.allowsRecorded(*path), c.recorded) << c.path;
  }
}

TEST(FolderGuard, ApplicationDataAndPackFoldersLieStrictlyBelowTheirRoot) {
  const FolderGuard guard(kProtected);
  const std::string roaming = "C:\\Users\\ann\\AppData\\Roaming\\";
  struct Case {
    const char* path;
    const char* root;
    bool allowed;
  };
  const Case cases[] = {
      {"C:\\Users\\ann\\AppData\\Roaming\\Notes", roaming.c_str(), true},
      {"C:\\Users\\ann\\AppData\\Roaming\\Notes\\cache", roaming.c_str(), true},
      {"C:\\Users\\ann\\AppData\\Roaming", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Local\\Notes", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\..\\Local", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs", roaming.c_str(), false},
      {"C:\\Program Files\\Notes\\packs\\Blue", "C:\\Program Files\\Notes", true},
      {"C:\\Program Files\\Notes", "C:\\Program Files\\Notes", false},
      {"C:\\Program Files\\Notes2\\x", "C:\\Program Files\\Notes", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(guard.allowsBelow(at(c.path), at(c.root)), c.allowed) << c.path << " below " << c.root;
  const Path notes = at("C:\\Users\\ann\\Documents\\Notes");
  EXPECT_TRUE(guard.allowsRecordedBelow(at("C:\\Users\\ann\\Documents\\Notes\\a.txt"), notes));
  EXPECT_FALSE(guard.allowsRecordedBelow(notes, notes));
  EXPECT_TRUE(guard.within(at("C:\\ProgramData\\Velmora\\Other.s"), at("C:\\ProgramData\\velmora\\")));
  EXPECT_TRUE(guard.within(at("C:\\ProgramData\\Velmora"), at("C:\\ProgramData\\Velmora")));
  EXPECT_FALSE(guard.within(at("C:\\ProgramData\\VelmoraX"), at("C:\\ProgramData\\Velmora")));
}

// The application's own folder below the themes folder goes with what it holds; nothing else of
// the Windows folder does.
TEST(FolderGuard, AnOwnFolderInsideTheWindowsFolderGoesAndNothingElseThere) {
  ProtectedFolders folders = kProtected;
  folders.systemTrees.push_back("C:\\Windows");
  folders.ownFolders = {"C:\\Windows\\Resources\\Notes"};
  const FolderGuard guard(folders);
  EXPECT_TRUE(guard.allows(at("C:\\windows\\resources\\notes\\")));
  EXPECT_TRUE(guard.allowsRecorded(at("C:\\Windows\\Resources\\Notes\\data\\a.txt")));
  EXPECT_FALSE(guard.isProtectedPlace(at("C:\\Windows\\Resources\\Notes")));
  for (const char* path : {"C:\\Windows\\Resources", "C:\\Windows\\Resources\\Notes2", "C:\\Windows\\Resources\\Themes",
                           "C:\\Windows\\Resources\\Notes\\..\\Themes", "C:\\Windows"}) {
    EXPECT_FALSE(guard.allows(at(path))) << path;
    EXPECT_FALSE(guard.allowsRecorded(at(std::string(path) + "\\a.txt"))) << path;
  }
}

// Another application's install folder holds nothing of this one's, however it is written; one
// registered at a root or a protected place is no application's own.
TEST(FolderGuard, OtherApplicationsInstallFoldersAreFoundByWhatLiesInThemAndAroundThem) {
  ProtectedFolders withOthers = kProtected;
  withOthers.otherInstallFolders = {
      "C:\\apps\\NB\\",       "c:/tools/Lint", "\\\\?\\C:\\apps\\Hq\\Plug", "\\\\localhost\\C$\\apps\\Hq2\\Plug\\",
      "\"C:\\apps\\Quoted\"", "C:\\",          "C:\\Program Files",         "C:\\Windows\\Tool"};
  const FolderGuard guard(withOthers, [](const Path& path) -> std::optional<Path> {
    return path.text() == "C:\\APPS~1\\NB\\nb.exe" ? at("C:\\apps\\NB\\nb.exe") : path;
  });
  const std::pair<const char*, std::optional<std::string>> holding[] = {
      {"C:\\apps\\NB", "C:\\apps\\NB\\"},
      {"C:\\Apps\\nb\\cache\\x.dat", "C:\\apps\\NB\\"},
      {"C:\\APPS~1\\NB\\nb.exe", "C:\\apps\\NB\\"},
      {"C:\\tools\\Lint\\lint.exe", "c:/tools/Lint"},
      {"C:\\APPS\\hq\\plug\\plug.exe", "\\\\?\\C:\\apps\\Hq\\Plug"},
      {"C:\\apps\\Hq2\\Plug", "\\\\localhost\\C$\\apps\\Hq2\\Plug\\"},
      {"C:\\apps\\Quoted\\q.exe", "\"C:\\apps\\Quoted\""},
      {"C:\\apps\\Hq\\A\\a.exe", std::nullopt},
      {"C:\\apps\\NBX\\nb.exe", std::nullopt},
      {"C:\\apps", std::nullopt},
      {"C:\\Program Files\\Notes\\notes.exe", std::nullopt},
      {"C:\\Windows\\Tool\\tool.exe", std::nullopt},
  };
  for (const auto& [path, other] : holding) EXPECT_EQ(guard.otherInstallFolderHolding(at(path)), other) << path;
  // Those inside a folder come in their local form, the form a removal keeps them by.
  const auto textsOf = [](const std::vector<Path>& paths) {
    std::vector<std::string> texts;
    for (const Path& path : paths) texts.push_back(path.text());
    return texts;
  };
  EXPECT_EQ(textsOf(guard.otherInstallFoldersIn(at("C:\\Apps\\hq"))), std::vector<std::string>{"C:\\apps\\Hq\\Plug"});
  EXPECT_EQ(textsOf(guard.otherInstallFoldersIn(at("C:\\apps\\NB"))), std::vector<std::string>{"C:\\apps\\NB"});
  EXPECT_TRUE(guard.otherInstallFoldersIn(at("C:\\apps\\NB\\cache")).empty());
  EXPECT_TRUE(guard.unjudgedOtherInstalls().empty());
}

// A registered folder the guard cannot place is kept, never dropped: it may lie anywhere.
TEST(FolderGuard, RegisteredFoldersItCannotJudgeAreKeptAsUnjudged) {
  ProtectedFolders withOthers = kProtected;
  withOthers.otherInstallFolders = {"\\\\fileserver\\apps\\Plug", "apps\\Plug", "C:\\apps\\CON\\x",
                                    "\\\\.\\PhysicalDrive0", "N:\\apps\\Plug"};
  const FolderGuard guard(withOthers, [](const Path& path) -> std::optional<Path> {
    if (path.text().starts_with("N:")) return std::nullopt;  // a network drive: no local folder
    return path;
  });
  EXPECT_EQ(guard.unjudgedOtherInstalls(), (std::vector<std::string>{"\\\\fileserver\\apps\\Plug", "apps\\Plug",
                                                                     "C:\\apps\\CON\\x", "\\\\.\\PhysicalDrive0"}));
  EXPECT_FALSE(guard.otherInstallFolderHolding(at("N:\\apps\\Plug\\x")));
}

TEST(FolderGuard, ComparesTheResolvedFormOfBothSides) {
  // Short names open the same folders as the long ones.
  // Short names and links open the same folders as the long names they stand for; a mapped
  // network drive resolves to nothing.
  const std::map<std::string, std::string> local = {
      {"C:\\PROGRA~1", "C:\\Program Files"},
      {"C:\\PROGRA~1\\Notes", "C:\\Program Files\\Notes"},
      {"C:\\Program Files\\Notes\\link", "C:\\Windows"},
      {"C:\\Program Files\\Notes\\link\\win.ini", "C:\\Windows\\win.ini"},
  };
  const FolderGuard guard(kProtected, [&](const Path& path) -> std::optional<Path> {
    if (path.text().starts_with("N:")) return std::nullopt;
    const auto it = local.find(path.text());
    return it == local.end() ? path : at(it->second);
  });
  EXPECT_FALSE(guard.allows(at("C:\\PROGRA~1")));
  EXPECT_TRUE(guard.allows(at("C:\\PROGRA~1\\Notes")));
  EXPECT_FALSE(guard.allows(at("C:\\Program Files\\Notes\\link")));
  const Path notes = at("C:\\Program Files\\Notes");
  EXPECT_FALSE(guard.allowsRecordedBelow(at("C:\\Program Files\\Notes\\link\\win.ini"), notes));
  EXPECT_TRUE(guard.allowsRecordedBelow(at("C:\\Program Files\\Notes\\data"), notes));
  EXPECT_FALSE(guard.allows(at("N:\\Apps\\Notes")));
  EXPECT_FALSE(guard.within(at("N:\\Apps\\Notes"), at("N:\\Apps")));
}

}  // namespace
}  // namespace core
