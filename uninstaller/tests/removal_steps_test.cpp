#include "uninstaller/removal_steps.h"

#include <gtest/gtest.h>

#include "uninstaller/tests/fake_ports.h"

namespace uninstaller {
namespace {

using test::FakeFiles;
using test::FakeRegistry;

const char* const kRecord = "C:\\ProgramData\\Velmora\\Notes.s";
const AppDataRoots kRoots{"C:\\ProgramData\\", "C:\\Users\\ann\\Local\\", "C:\\Users\\ann\\Roaming\\"};
const std::vector<std::string> kProtected = {
    "C:\\Windows",    "C:\\Program Files",     "C:\\ProgramData",         "C:\\ProgramData\\Velmora",
    "C:\\Users\\ann", "C:\\Users\\ann\\Local", "C:\\Users\\ann\\Roaming", "C:\\Users\\ann\\Desktop"};

class FakeTaskbar final : public TaskbarPins {
 public:
  std::vector<std::string> unpinned;
  void unpin(const std::string& taskBarFolder, const std::string& itemName) override {
    unpinned.push_back(taskBarFolder + "|" + itemName);
  }
};

class FakeProgress final : public RemovalProgress {
 public:
  std::vector<std::string> statuses;
  void status(const std::string& text) override { statuses.push_back(text); }
  void runPendingMessages() override {}
};

class RemovalSteps : public ::testing::Test {
 protected:
  RemovalSteps() {
    record.appName = "Notes";
    record.quickLaunchShortcutPath = "<>";
    record.desktopShortcutPath = "<>";
    record.startMenuShortcutPath = "<>";
    record.publisherFolderName = "<>";
    record.mainExecutable = "notes.exe";
    record.runAtStartupRegistered = "n";
  }
  void recordFile(const std::string& name, const std::string& bytes) {
    files.files[std::string(kRecord) + "\\" + name] = bytes;
  }
  RemovalContext context(const std::string& windowsVersion = "Windows 7") {
    return {kRecord, record, installFolder, kRoots, windowsVersion, guard};
  }
  RemovalPorts ports() { return {files, registry, taskbar, progress}; }

  RecordSettings record;
  std::string installFolder = "C:\\Program Files\\Acme\\Notes";
  DeletionGuard guard{kProtected};
  FakeFiles files;
  FakeRegistry registry;
  FakeTaskbar taskbar;
  FakeProgress progress;
};

TEST_F(RemovalSteps, SettingsGoByTheChoice) {
  recordFile("registrylocations.cfg", "HKCU\\Software\\Acme\\Notes\r\n<>\r\n");
  recordFile("registryvalues.cfg", "HKCU\\Software\\Acme!Notes\r\n");
  recordFile("appdatalocations.cfg", "ROAMING\\Acme\\Notes\r\nALL\\\r\nlocal\\Acme\r\nLOCAL\\Missing\r\n");
  files.folders = {"C:\\Users\\ann\\Roaming\\Acme\\Notes", "C:\\Users\\ann\\Local\\Acme"};
  files.files["C:\\Users\\ann\\Roaming\\Acme\\Notes\\notes.ini"] = "";

  removeSettings(SettingsRemovalChoice::None, context(), ports());
  EXPECT_TRUE(registry.deleted.empty());
  EXPECT_TRUE(files.deleted.empty());

  removeSettings(SettingsRemovalChoice::GeneralSettingsOnly, context(), ports());
  EXPECT_EQ(registry.deleted, (std::vector<std::string>{"HKCU\\Software\\Acme\\Notes", "HKCU\\Software\\Acme!Notes"}));
  EXPECT_TRUE(files.deleted.empty());

  registry.deleted.clear();
  removeSettings(SettingsRemovalChoice::AllSettings, context(), ports());
  EXPECT_EQ(registry.deleted, std::vector<std::string>{"HKCU\\Software\\Acme\\Notes"});
  EXPECT_EQ(files.deleted, std::vector<std::string>{"C:\\Users\\ann\\Roaming\\Acme\\Notes\\*"});
  EXPECT_TRUE(files.folderExists("C:\\Users\\ann\\Local\\Acme"));
}

TEST_F(RemovalSteps, AHostileRecordDeletesNothingOutside) {
  recordFile(
      "registrylocations.cfg",
      "HKCU\\Software\\Microsoft\r\nHKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\r\nHKLM\\Software\r\n"
      "HKCU\r\nHKCU\\Software\\Classes\\txtfile\r\n");
  recordFile("registryvalues.cfg", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run!Other\r\nHKLM!x\r\n");
  recordFile("appdatalocations.cfg",
             "ROAMING\\..\r\nROAMING\\..\\..\\ann\r\nLOCAL\\.\r\nALL\\Velmora\r\nALL\\C:\\Windows\r\nROAMING\\*\r\n");
  record.desktopShortcutPath = "C:\\Windows\\notepad.exe";
  record.startMenuShortcutPath = "C:\\";
  record.appName = "..\\Run";
  record.mainExecutable = "";
  record.runAtStartupRegistered = "y";
  record.runAtStartupAllUsers = "1";
  record.cleanItAll = "1";
  files.files["C:\\Windows\\notepad.exe"] = "";
  files.folders = {"C:\\Windows", "C:\\ProgramData\\Velmora", "C:\\Users\\ann"};

  for (auto choice : {SettingsRemovalChoice::AllSettings, SettingsRemovalChoice::GeneralSettingsOnly}) {
    removeSettings(choice, context("Windows XP"), ports());
  }
  removeShortcuts(context("Windows XP"), ports());
  removeSystemEntries(context(), ports());
  // The Run value named by the application is the one entry of the system's own keys it may take.
  EXPECT_EQ(registry.deleted,
            std::vector<std::string>{"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\!..\\Run"});
  EXPECT_TRUE(files.deleted.empty());

  for (const char* folder : {"C:\\Windows", "C:\\", "C:\\Program Files", "c:\\program files\\", "C:\\Users\\ann\\.."}) {
    installFolder = folder;
    EXPECT_TRUE(removeApplicationFiles(context(), ports()).refused) << folder;
  }
  record.cleanItAll = "0";
  installFolder = "C:\\Program Files\\Acme\\Notes";
  recordFile("files.cfg", "..\\..\\..\\Windows\\notepad.exe\r\nC:\\Windows\\notepad.exe\r\n");
  recordFile("folders.cfg", "..\r\n..\\..\\Windows\r\n");
  EXPECT_FALSE(removeApplicationFiles(context(), ports()).refused);
  EXPECT_TRUE(files.deleted.empty());
  EXPECT_TRUE(taskbar.unpinned.empty());
}

TEST_F(RemovalSteps, ShortcutsAndTheTaskbarPinOfWindows7) {
  const std::string pinned =
      "C:\\Users\\ann\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar";
  record.quickLaunchShortcutPath = "C:\\Users\\ann\\Roaming\\Quick Launch\\Notes.lnk";
  record.desktopShortcutPath = "C:\\Users\\ann\\Desktop\\Notes.lnk";
  record.startMenuShortcutPath = "C:\\Users\\ann\\Start\\Notes.lnk";
  files.files[record.quickLaunchShortcutPath] = "";
  files.files[record.desktopShortcutPath] = "";
  files.files[pinned + "\\Notes.lnk"] = "";

  removeShortcuts(context("Windows 7"), ports());
  EXPECT_EQ(taskbar.unpinned, std::vector<std::string>{pinned + "|Notes.lnk"});
  EXPECT_EQ(files.deleted, std::vector<std::string>{record.desktopShortcutPath});

  taskbar.unpinned.clear();
  files.deleted.clear();
  removeShortcuts(context("Windows XP"), ports());
  EXPECT_TRUE(taskbar.unpinned.empty());
  EXPECT_EQ(files.deleted, std::vector<std::string>{record.quickLaunchShortcutPath});
}

TEST_F(RemovalSteps, SystemEntriesAndTheRunValueByTheRecord) {
  struct Case {
    const char* registered;
    const char* allUsers;
    const char* runValue;  // nullptr: no Run value goes
  };
  const Case cases[] = {
      {"y", "1", "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\!Notes"},
      {"y", " 0 ", "HKCU\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\!Notes"},
      {"y", "2", nullptr},
      {"y", "", nullptr},
      {"n", "1", nullptr},
  };
  for (const Case& c : cases) {
    registry.deleted.clear();
    record.runAtStartupRegistered = c.registered;
    record.runAtStartupAllUsers = c.allUsers;
    removeSystemEntries(context(), ports());
    std::vector<std::string> expected = {"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Notes",
                                         "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\notes.exe"};
    if (c.runValue) expected.push_back(c.runValue);
    EXPECT_EQ(registry.deleted, expected) << c.registered << c.allUsers;
  }
}

TEST_F(RemovalSteps, WholeFolderTakesThePublisherFolderOnlyWhenTheApplicationIsAllItHolds) {
  record.cleanItAll = " 1 ";
  record.publisherFolderName = "Acme";
  files.folders = {"C:\\Program Files\\Acme", installFolder};
  files.files[installFolder + "\\notes.exe"] = "";

  const auto alone = removeApplicationFiles(context(), ports());
  EXPECT_FALSE(alone.refused);
  EXPECT_EQ(alone.installFolder, "C:\\Program Files\\Acme");
  EXPECT_FALSE(files.folderExists("C:\\Program Files\\Acme"));

  files.folders = {"C:\\Program Files\\Acme", installFolder, "C:\\Program Files\\Acme\\Paint"};
  const auto shared = removeApplicationFiles(context(), ports());
  EXPECT_EQ(shared.installFolder, installFolder);
  EXPECT_TRUE(files.folderExists("C:\\Program Files\\Acme\\Paint"));
  EXPECT_FALSE(files.folderExists(installFolder));
}

TEST_F(RemovalSteps, FileByFileLeavesFoldersThatStillHoldUnlistedFiles) {
  record.cleanItAll = "0";
  record.publisherFolderName = "Acme";
  recordFile("files.cfg", "notes.exe\r\ndata\\a.txt\r\nmissing.txt\r\n");
  recordFile("folders.cfg", "data\r\ndata\\cache\r\n");
  files.folders = {"C:\\Program Files\\Acme", installFolder, installFolder + "\\data", installFolder + "\\data\\cache"};
  files.files[installFolder + "\\notes.exe"] = "";
  files.files[installFolder + "\\data\\a.txt"] = "";
  files.files[installFolder + "\\data\\user.txt"] = "";

  const auto result = removeApplicationFiles(context(), ports());
  EXPECT_EQ(result.installFolder, installFolder);
  EXPECT_EQ(files.deleted, (std::vector<std::string>{installFolder + "\\notes.exe", installFolder + "\\data\\a.txt",
                                                     installFolder + "\\data\\cache"}));
  EXPECT_EQ(progress.statuses,
            (std::vector<std::string>{"Removing notes.exe...", "Removing data\\a.txt...", "Removing missing.txt..."}));

  files.files.erase(installFolder + "\\data\\user.txt");
  files.deleted.clear();
  removeApplicationFiles(context(), ports());
  EXPECT_EQ(files.deleted,
            (std::vector<std::string>{installFolder + "\\data", installFolder, "C:\\Program Files\\Acme"}));
}

}  // namespace
}  // namespace uninstaller
