/*
 * Checks the uninstaller's services against real Windows calls: the folder check, shell error and
 * open messages shown through the scripted prompts, the version name, and registry deletion that
 * keeps the system's reason on failure. Most of the file tests the system folder guard, which is
 * built from a shared folder path plus the machine's special folders and profile list. Each guard
 * case asks three separate questions: whether a path may go whole (allows), item by item
 * (allowsRecorded), or below a given folder (allowsBelow). Registry tests work under test keys and
 * delete what they create before they end.
 */
#include "uninstaller/services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <sddl.h>
#include <shlobj.h>

#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder_guard.h"
#include "core/services/windows_file_system.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace uninstaller {
namespace {

using velmora::test::scriptedPrompts;

// Root of this file's test keys; the deletion test removes it at its end.
const std::string kKey = "HKCU\\Software\\VelmoraTests\\Uninstaller";

// The record folder's check: a file of that name counts too.
TEST(UninstallerServices, FolderExistsAlsoForAFileOfThatName) {
  const core::Path folder = core::Path::from(velmora::test::scratchFolder("uninstaller-folder-exists")).value();
  ASSERT_TRUE(velmora::test::writeWholeFile((folder / "notes.txt").text(), "x"));
  const core::WindowsFileSystem files;
  EXPECT_TRUE(files.folderExists(folder));
  EXPECT_TRUE(files.folderExists(folder / "notes.txt"));
  EXPECT_FALSE(files.folderExists(folder / "missing"));
  EXPECT_FALSE(core::Path::from("")) << "an empty text names no folder to look for";
}

TEST(UninstallerServices, ShellErrorsShowTheirTextUnderTheUninstallersTitle) {
  // Code 31 has a known text and 0 gets an empty one, both under the same caption; each box takes
  // one scripted answer.
  for (int code : {31, 0}) {
    scriptedPrompts().answer(core::kAnswerOk);
    ShellErrorMessage(code);
  }
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 2u);
  const auto& known = scriptedPrompts().messageBoxes()[0];
  EXPECT_EQ(known.text, "N\xE3o existe um programa associado a este ficheiro.");
  EXPECT_EQ(known.caption, "Erro a correr programa!");
  EXPECT_EQ(known.style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
  const auto& unknown = scriptedPrompts().messageBoxes()[1];
  EXPECT_EQ(unknown.text, "");
  EXPECT_EQ(unknown.caption, "Erro a correr programa!");
}

TEST(UninstallerServices, AFileTheShellCannotFindIsReported) {
  scriptedPrompts().answer(core::kAnswerOk);
  // Opening a path that does not exist goes through the shell and is reported in one message box.
  ShellOpen(velmora::test::scratchFolder("uninstaller-shell") + "\\missing.txt");
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text, "File not found.");
}

TEST(UninstallerServices, WindowsVersionNameOfWinesWindows7) { EXPECT_EQ(WindowsVersionName(), "Windows 7"); }

// Done means gone: a key or value already gone counts, a key with subkeys stays with the system's reason.
TEST(UninstallerServices, RegistryDeletionsSayWhetherTheKeyOrValueIsGone) {
  ASSERT_TRUE(core::CreateRegistryKey(kKey + "\\Leaf"));
  ASSERT_TRUE(core::CreateRegistryKey(kKey + "\\Parent\\Child"));
  ASSERT_TRUE(core::SetRegistryString(kKey, "Kept", "1"));
  ASSERT_TRUE(core::SetRegistryString(kKey, "Gone", "1"));

  EXPECT_TRUE(DeleteRegistryKey(kKey + "\\Leaf"));
  EXPECT_FALSE(core::RegistryKeyExists(kKey + "\\Leaf"));
  // Parent still has Child, so its deletion fails: the FileChange converts to false and carries
  // ERROR_ACCESS_DENIED with the system's text.
  const core::FileChange parent = DeleteRegistryKey(kKey + "\\Parent");
  EXPECT_FALSE(parent);
  EXPECT_EQ(parent.error, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(parent.errorText.empty());
  EXPECT_TRUE(core::RegistryKeyExists(kKey + "\\Parent\\Child")) << "a key with subkeys stays";
  EXPECT_TRUE(DeleteRegistryValue(kKey, "Gone"));
  EXPECT_FALSE(core::RegistryValueExists(kKey, "Gone"));
  EXPECT_TRUE(core::RegistryValueExists(kKey, "Kept"));

  // A key or value already missing counts as done, even a value whose key is missing.
  EXPECT_TRUE(DeleteRegistryKey(kKey + "\\Missing"));
  EXPECT_TRUE(DeleteRegistryValue(kKey, "Missing"));
  EXPECT_TRUE(DeleteRegistryValue(kKey + "\\Missing", "Kept"));
  // A malformed path or an unknown hive fails rather than counting as already gone.
  EXPECT_FALSE(DeleteRegistryKey("<>"));
  EXPECT_FALSE(DeleteRegistryKey("HKXX\\Software"));
  EXPECT_FALSE(DeleteRegistryValue("<>", "Kept"));

  (void)DeleteRegistryKey(kKey + "\\Parent\\Child");
  EXPECT_TRUE(DeleteRegistryKey(kKey + "\\Parent"));
  (void)DeleteRegistryKey(kKey);
  EXPECT_FALSE(core::RegistryKeyExists(kKey));
}

// The key's access list as SDDL text, set through a handle opened to change it.
bool setKeyAccess(const std::string& subkey, const char* sddl) {
  HKEY key = nullptr;
  // The handle is opened with WRITE_DAC only, which is all RegSetKeySecurity needs to replace the
  // access list; false when the key cannot be opened or either later step fails.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return false;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  bool set = ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr) &&
             RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
  LocalFree(descriptor);
  RegCloseKey(key);
  return set;
}

// A key its access list keeps from being opened for deletion is not taken for one already gone.
TEST(UninstallerServices, AKeyWhoseAccessListRefusesDeletionStaysWithTheReason) {
  const std::string subkey = "Software\\VelmoraTests\\UninstallerLocked";
  ASSERT_TRUE(core::CreateRegistryKey("HKCU\\" + subkey));
  // The deny entry for delete access to everyone comes ahead of full access, so the key can still
  // be opened but not for deletion.
  ASSERT_TRUE(setKeyAccess(subkey, "D:(D;;SD;;;WD)(A;;GA;;;WD)"));

  const core::FileChange removal = DeleteRegistryKey("HKCU\\" + subkey);

  EXPECT_FALSE(removal);
  EXPECT_EQ(removal.error, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(core::RegistryKeyExists("HKCU\\" + subkey));
  // Full access alone is restored so the key can be deleted and the test leaves nothing behind.
  ASSERT_TRUE(setKeyAccess(subkey, "D:(A;;GA;;;WD)"));
  EXPECT_TRUE(DeleteRegistryKey("HKCU\\" + subkey));
}

// A path the machine names; the guard judges paths, made where their text enters.
core::Path at(const std::string& text) { return *core::Path::from(text); }

TEST(SystemFolderGuard, RefusesTheSystemsFoldersAndAllowsWhatLiesBelowThem) {
  const std::string shared = core::GetSpecialFolder(35) + "Velmora";
  // The shared folder passed in is protected itself, as checked after the loop.
  const core::FolderGuard guard = core::systemFolderGuard(core::Path::from(shared));
  for (int csidl : {36, 37, 38, 40, 16, 11, 26, 28, 35, 5}) {
    const std::string folder = core::GetSpecialFolder(csidl);
    ASSERT_FALSE(folder.empty()) << csidl;
    EXPECT_FALSE(guard.allows(at(folder))) << folder;
  }
  EXPECT_FALSE(guard.allows(at(shared)));
  // A file below the shared folder may go, as may a new folder under a special folder, and
  // allowsBelow accepts a path under the folder it is asked about.
  EXPECT_TRUE(guard.allows(at(shared + "\\Notes.s")));
  EXPECT_TRUE(guard.allows(at(core::GetSpecialFolder(38) + "Notes")));
  EXPECT_TRUE(guard.allowsBelow(at(core::GetSpecialFolder(26) + "Notes"), at(core::GetSpecialFolder(26))));

  // The short name of a protected folder is the same folder.
  const std::string windows = core::GetSpecialFolder(36);
  char shortName[MAX_PATH] = {};
  // GetShortPathNameA gives the short form of a protected folder; the guard must refuse that
  // spelling as well.
  ASSERT_GT(GetShortPathNameA(core::GetSpecialFolder(38).c_str(), shortName, MAX_PATH), 0u);
  EXPECT_FALSE(guard.allows(at(shortName))) << shortName;
  // The first three characters give the drive root, which is refused.
  EXPECT_FALSE(guard.allows(at(windows.substr(0, 3))));
}

TEST(SystemFolderGuard, KeepsWhatLiesInWindowsAndInEveryProfilesKnownFoldersAndEveryShare) {
  const core::FolderGuard guard = core::systemFolderGuard(core::Path::from(core::GetSpecialFolder(35) + "Velmora"));
  const std::string profile = core::GetSpecialFolder(CSIDL_PROFILE);
  const std::string profiles = profile.substr(0, profile.find_last_of('\\', profile.size() - 2) + 1);
  const std::string local = core::GetSpecialFolder(CSIDL_LOCAL_APPDATA);
  struct Case {
    std::string path;
    bool whole;
    bool recorded;
  };
  // whole is the answer of allows and recorded that of allowsRecorded: fonts, system files, share
  // paths and the Public folder itself are refused both ways, known user folders only item by
  // item, application folders under a profile or local data both ways.
  const Case cases[] = {
      {core::GetSpecialFolder(CSIDL_FONTS), false, false},
      {core::GetSpecialFolder(CSIDL_FONTS) + "velmora.ttf", false, false},
      {core::GetSpecialFolder(CSIDL_SYSTEM) + "drivers", false, false},
      {core::GetSpecialFolder(CSIDL_MYPICTURES) + "Holiday", false, true},
      {core::GetSpecialFolder(CSIDL_DESKTOPDIRECTORY) + "Notes.lnk", false, true},
      {core::GetSpecialFolder(CSIDL_STARTUP) + "Notes.lnk", false, true},
      {profiles + "Public", false, false},
      {profiles + "Public\\Documents\\Notes", false, true},
      {profiles + "Public\\Apps\\Notes", true, true},
      {profile + "Apps\\Notes", true, true},
      {local + "Notes", true, true},
      // The local disk reached through the machine's own share is refused as a share.
      {"\\\\localhost\\C$\\" + local.substr(3) + "Notes", false, false},
      {"\\\\?\\UNC\\localhost\\C$\\" + local.substr(3) + "Notes", false, false},
      // The system namespace names the local path itself.
      {"\\\\.\\" + local + "Notes", true, true},
      {"\\\\?\\" + local + "Notes", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guard.allows(at(c.path)), c.whole) << c.path;
    EXPECT_EQ(guard.allowsRecorded(at(c.path)), c.recorded) << c.path;
  }
}

// Profiles the system lists elsewhere are registered as expandable text, as Windows writes them.
TEST(SystemFolderGuard, KeepsAProfileTheSystemListsOutsideTheProfilesFolder) {
  // The process id makes the SID, and with it the registry key and folder, unique to this run.
  const std::string sid = "S-1-5-21-1-2-3-" + std::to_string(GetCurrentProcessId());
  const std::string key = "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\" + sid;
  // KeyCleanup deletes the profile entry when the test ends, even after a failed assertion.
  const velmora::test::KeyCleanup cleanup(key);
  const std::string folder = "C:\\VelmoraProfile" + sid.substr(sid.size() - 6);
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  HKEY entry = nullptr;
  // substr(5) drops the leading HKLM and its backslash to get the subkey path.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.substr(5).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &entry,
                            nullptr),
            ERROR_SUCCESS);
  // The path is stored as REG_EXPAND_SZ with %SystemDrive% in place of the drive, so the guard
  // must expand it to find the folder; size + 1 writes the terminating null.
  const std::string value = "%SystemDrive%" + folder.substr(2);
  RegSetValueExA(entry, "ProfileImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(entry);

  // The guard is built after the entry exists, so it reads the new profile when it is made.
  const core::FolderGuard guard = core::systemFolderGuard(core::Path::from(core::GetSpecialFolder(35) + "Velmora"));
  EXPECT_FALSE(guard.allows(at(folder)));
  EXPECT_FALSE(guard.allows(at(folder + "\\Documents")));
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace uninstaller
