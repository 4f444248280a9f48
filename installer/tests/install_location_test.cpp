// The default install path and the packs' target folders on a machine whose
// special folders the test names, 32-bit and 64-bit Windows alike.
#include "installer/install_location.h"

#include <gtest/gtest.h>

#include "installer/tests/fake_installer.h"
#include "tests/support/fuzz_seeds.h"

namespace installer {
namespace {

// Fake machine with its special folders on drive C; both kinds share one folder table and differ
// only in what the fake disk holds.
test::FakeMachine machine(bool windows64) {
  test::FakeMachine m;
  m.folders = {
      {core::FolderRole::documents, "C:\\Users\\ann\\Documents\\"},
      {core::FolderRole::roamingAppData, "C:\\Users\\ann\\Roaming\\"},
      {core::FolderRole::localAppData, "C:\\Users\\ann\\Local\\"},
      {core::FolderRole::commonAppData, "C:\\ProgramData\\"},
      {core::FolderRole::windows, "C:\\windows\\"},
      {core::FolderRole::systemX86, "C:\\windows\\syswow64\\"},
      {core::FolderRole::programFilesX86, "C:\\Program Files (x86)\\"},
      {core::FolderRole::resources, "C:\\windows\\resources\\"},
  };
  // Only the 64-bit machine holds this folder on its disk, which is what makes the two cases
  // offering both builds pick different program files folders.
  if (windows64) m.disk.folders.insert("C:\\windows\\sysWOW64");
  return m;
}

// Flags are passed as text with blanks around the digit, and the publisher folder defaults to off.
// In the cases " 1 " puts the publisher between program files and the app, while " 2 " or empty
// flags give no default.
core::InstallerSettings app(const char* app32, const char* app64, const char* publisherFolder = " 0 ") {
  core::InstallerSettings settings;
  settings.appName = "Tool";
  settings.publisherName = "Acme";
  settings.app32bit = app32;
  settings.app64bit = app64;
  settings.createPublisherFolder = publisherFolder;
  return settings;
}

core::InstallerSettings named(const char* appName, const char* publisher) {
  // A 32-bit app with a publisher folder, used to see how the names themselves become folder
  // names.
  core::InstallerSettings settings = app(" 1 ", " 0 ", " 1 ");
  settings.appName = appName;
  settings.publisherName = publisher;
  return settings;
}

// Each case resolves a location: "<>" picks a program files folder by the builds offered, and a
// known token picks its special folder. The app name, with the publisher when asked for, is then
// appended, and whatever followed the token is dropped, so "Themes\\Extra" gives the resources
// folder plus "Tool".
TEST(DefaultInstallPath, ResolvesTheMarkerTokensAndFullPaths) {
  struct Case {
    const char* location;
    core::InstallerSettings settings;
    bool windows64;
    std::string expected;
  };
  // A location matching no token loses its first three characters to the system drive and keeps
  // the rest: "D:\\Games\\Tool" gives "C:\\Games\\Tool", "themes\\Extra" gives "C:\\mes\\Extra"
  // and "ab" leaves "C:\\".
  const Case cases[] = {
      {"<>", app(" 1 ", " 0 ", " 1 "), true, "C:\\Program Files (x86)\\Acme\\Tool"},
      {"<>", app(" 1 ", " 1 "), false, "C:\\Program Files (x86)\\Tool"},
      {"<>", app(" 1 ", " 1 "), true, "C:\\Program Files\\Tool"},
      {"<>", app(" 0 ", " 1 ", " 1 "), false, "C:\\Program Files\\Acme\\Tool"},
      {"<>", app(" 0 ", " 0 "), true, ""},
      {"<>", app(" 2 ", " 1 "), false, ""},
      {"<>", app("", ""), true, ""},
      {"Themes\\Extra", app(" 1 ", " 0 "), true, "C:\\windows\\resources\\Tool"},
      {"Allusers ApplicationData\\x", app(" 1 ", " 0 ", " 1 "), true, "C:\\ProgramData\\Acme\\Tool"},
      {"User Local ApplicationData\\", app(" 1 ", " 0 "), true, "C:\\Users\\ann\\Local\\Tool"},
      {"User ApplicationData (Roaming)\\a", app(" 1 ", " 0 "), true, "C:\\Users\\ann\\Roaming\\Tool"},
      {"User MyDocuments\\", app(" 1 ", " 0 "), true, "C:\\Users\\ann\\Documents\\Tool"},
      // Mapped like the other tokens rather than read as a path without a drive.
      {"Program Files\\Games", app(" 1 ", " 0 ", " 1 "), true, "C:\\Program Files (x86)\\Acme\\Tool"},
      {"D:\\Games\\Tool", app(" 1 ", " 0 ", " 1 "), true, "C:\\Games\\Tool"},
      {"themes\\Extra", app(" 1 ", " 0 "), true, "C:\\mes\\Extra"},  // tokens are case-sensitive
      {"ab", app(" 1 ", " 0 "), true, "C:\\"},
      // Named as Windows makes the folders: trailing dots and blanks dropped.
      {"<>", named("Tool. ", "Acme, Inc."), true, "C:\\Program Files (x86)\\Acme, Inc\\Tool"},
      {"User MyDocuments\\", named("Tool", "Ltd. "), true, "C:\\Users\\ann\\Documents\\Ltd\\Tool"},
  };
  for (const Case& c : cases) {
    const test::FakeMachine m = machine(c.windows64);
    EXPECT_EQ(default_install_path(c.location, c.settings, m, m.disk), c.expected)
        << c.location << " 64-bit Windows: " << c.windows64;
  }
}

// A full path keeps 999 characters after the drive: 1200 'a's after "D:\\" come back as "C:\\"
// followed by 999 of them.
TEST(DefaultInstallPath, CutsAFullPathAfter999CharactersAndLosesMissingFolders) {
  const std::string longPath = "D:\\" + std::string(1200, 'a');
  const test::FakeMachine m = machine(true);
  EXPECT_EQ(default_install_path(longPath, app(" 1 ", " 0 "), m, m.disk), "C:\\" + std::string(999, 'a'));

  // With no special folders known, the token's folder is empty and only the app name is left.
  test::FakeMachine bare;
  EXPECT_EQ(default_install_path("Themes\\", app(" 1 ", " 0 "), bare, bare.disk), "Tool");
}

// The 64-bit program files folder is joined below the system drive: without one, or for names that
// would not stay below it, there is no default to offer.
TEST(DefaultInstallPath, OffersNoSixtyFourBitFolderItCannotJoin) {
  struct Case {
    const char* appName;
    bool systemDrive;
    std::string expected;
  };
  // Only a plain name is joined. A name climbing out with "..", a reserved device name, a colon or
  // a wildcard gives no default, and so does a machine without folders.
  const Case cases[] = {
      {"Tool", true, "C:\\Program Files\\Tool"},
      {"Tool", false, ""},
      {"..\\..\\Windows", true, ""},
      {"CON", true, ""},
      {"a:b", true, ""},
      {"a*b", true, ""},
  };
  for (const Case& c : cases) {
    const test::FakeMachine m = c.systemDrive ? machine(true) : test::FakeMachine();
    core::InstallerSettings settings = app(" 0 ", " 1 ");
    settings.appName = c.appName;
    EXPECT_EQ(default_install_path("<>", settings, m, m.disk), c.expected) << c.appName;
  }
}

// The location is resolved against the install folder "D:\\Tool": "<>" is replaced by it and the
// rest is kept, a token is replaced by its special folder, and a full path has its drive replaced
// by the system drive. A token with nothing after it has no target.
TEST(PackLocation, KeepsThePathAfterTheTokenAndReplacesTheDrive) {
  struct Case {
    std::string location;
    std::string expected;
  };
  // The text after a token or drive is cut to 260 characters, so 300 letters become 260.
  const Case cases[] = {
      {"<>\\Plugins", "D:\\Tool\\Plugins"},
      {"<>", "D:\\Tool"},
      {"User MyDocuments\\", ""},
      {"User MyDocuments\\Saves", "C:\\Users\\ann\\Documents\\Saves"},
      {"Program Files\\Foo", "C:\\Program Files (x86)\\Foo"},
      {"Program Files\\", ""},
      {"Themes\\Dark", "C:\\windows\\resources\\Dark"},
      {"Allusers ApplicationData\\Shared", "C:\\ProgramData\\Shared"},
      {"User Local ApplicationData\\L", "C:\\Users\\ann\\Local\\L"},
      {"User ApplicationData (Roaming)\\R", "C:\\Users\\ann\\Roaming\\R"},
      {"E:\\Data", "C:\\Data"},
      {"Themes\\" + std::string(300, 't'), "C:\\windows\\resources\\" + std::string(260, 't')},
      {"E:\\" + std::string(300, 'd'), "C:\\" + std::string(260, 'd')},
  };
  for (const Case& c : cases) {
    const std::optional<core::Path> target =
        resolve_pack_location(c.location, core::Path::from("D:\\Tool"), machine(true));
    // A missing target compares as the empty string.
    EXPECT_EQ(target ? target->text() : "", c.expected) << c.location;
  }

  const std::string corpus = "installer_locations";
  velmora::test::writeSeed(corpus, "tokens", "Themes\\Extra\n<>\\Plugins\nD:\\Tool\n 1 \n 1 \nTool\r\nn\r\n<>\r\n");
  velmora::test::writeSeed(corpus, "paths", "D:\\Games\nE:\\Data\n\n1.10\n1.9\n");
}

TEST(InstallLocation, AnInstallFolderKeepsClearOfOtherApplicationsFolders) {
  const std::vector<std::string> others = {"C:\\apps\\NA", "D:\\Tools\\Editor\\", "C:\\", "C:\\Program Files (x86)",
                                           "not a path"};
  struct Case {
    const char* path;
    bool nests;
  };
  // A path nests when, after Windows name rules (case folded, trailing dots and blanks dropped,
  // ".." resolved), it is, lies below or lies above a registered folder. Sharing only a prefix
  // ("NAB" beside "NA") does not nest, and in these cases neither the drive root nor the guarded
  // folder counts as an application's own.
  const Case cases[] = {
      {"C:\\apps\\NA\\NB", true},
      {"c:\\APPS\\na", true},  // the same folder, as Windows opens it
      {"C:\\apps\\NA. \\NB", true},
      {"C:\\apps", true},  // above: this uninstaller would take the other along
      {"D:\\Tools\\Editor\\Plugins\\", true},
      {"C:\\apps\\NAB", false},
      {"C:\\apps\\NA\\..\\NC", false},
      {"C:\\Program Files (x86)\\Notes", false},  // a registered protected folder is no application's own
      {"E:\\Notes", false},
  };
  const core::FolderGuard guard({.systemTrees = {"C:\\Windows"}, .folders = {"C:\\Program Files (x86)"}});
  for (const Case& c : cases)
    EXPECT_EQ(otherInstallNestedWith(*core::Path::from(c.path), others, guard).has_value(), c.nests) << c.path;
  // The match comes back as it was registered, trailing backslash kept, not as the path that was
  // checked.
  EXPECT_EQ(otherInstallNestedWith(*core::Path::from("D:\\Tools\\Editor\\Plugins"), others, guard),
            std::optional<std::string>("D:\\Tools\\Editor\\"))
      << "named as registered";
}

}  // namespace
}  // namespace installer
