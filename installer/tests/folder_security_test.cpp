// The access lists the installer sets, read back from the disk. Wine keeps no
// descriptor of its own (it maps the list onto the Unix mode bits): it never
// reports a list as protected or inherited, so these tests check what holds on
// Windows and under Wine alike; what is sent is tested through the file port.
#include "installer/folder_security.h"

#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/services/handles.h"
#include "core/services/path.h"
#include "installer/installer_state.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

core::Path at(const std::string& path) { return *core::Path::from(path); }

struct Allowed {
  WELL_KNOWN_SID_TYPE trustee;  // WinNullSid for an account of its own
  bool isOwner = false;
  ACCESS_MASK rights = 0;
};

// The access list as read back: whether it is protected, and who is allowed what.
struct ReadBack {
  bool present = false;
  bool isProtected = false;
  std::vector<Allowed> allowed;
};

std::optional<ReadBack> readBack(const std::string& path) {
  PSID owner = nullptr;
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR raw = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION,
                            &owner, nullptr, &list, nullptr, &raw) != ERROR_SUCCESS)
    return std::nullopt;
  const core::UniqueLocal descriptor(raw);
  ReadBack result;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(raw, &control, &revision)) return std::nullopt;
  result.present = list != nullptr;
  result.isProtected = (control & SE_DACL_PROTECTED) != 0;
  for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(list, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    const PSID sid = &allowed->SidStart;
    Allowed entry{WinNullSid, EqualSid(sid, owner) != FALSE, allowed->Mask};
    for (WELL_KNOWN_SID_TYPE known : {WinLocalSystemSid, WinBuiltinAdministratorsSid, WinBuiltinUsersSid, WinWorldSid})
      if (IsWellKnownSid(sid, known)) entry.trustee = known;
    result.allowed.push_back(entry);
  }
  return result;
}

// Adding a file, adding a folder, or changing the list itself.
constexpr ACCESS_MASK kChanging = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;

TEST(FolderSecurity, APlacedFileReadsBackAnUnprotectedListWineKeepsNoInheritanceMarks) {
  const std::string scratch = velmora::test::scratchFolder("folder_security_placed");
  const std::string unpack = scratch + "\\unpack", target = scratch + "\\Program\\App";
  fs::create_directories(unpack);
  fs::create_directories(target);
  // A list of its own, as a file brings it from the installing user's temporary folder.
  ASSERT_TRUE(makeFolderWithAccess(at(unpack + "\\own"), "D:P(A;OICI;FA;;;WD)"));
  ASSERT_TRUE(velmora::test::writeWholeFile(unpack + "\\own\\app.exe", "program"));
  ASSERT_TRUE(MoveFileExA((unpack + "\\own\\app.exe").c_str(), (target + "\\app.exe").c_str(), 0));

  for (const std::string& placed : {target + "\\app.exe", target}) {
    EXPECT_TRUE(inheritParentPermissions(at(placed))) << placed;
    const std::optional<ReadBack> list = readBack(placed);
    ASSERT_TRUE(list) << placed;
    EXPECT_TRUE(list->present) << placed << ": an empty list must never become none, which lets everyone in";
    EXPECT_FALSE(list->isProtected) << placed;
  }
  EXPECT_FALSE(inheritParentPermissions(at(scratch + "\\missing")));
  fs::remove_all(scratch);
}

// Two folders that pass the same down are alike, and the look leaves nothing in either. A
// folder made with a list of its own is judged by what Wine then gives a file there: its mode
// bits, so the verdict is only checked to match a reset's outcome.
TEST(FolderSecurity, FoldersAreAlikeWhenANewFileInEitherGetsTheSameList) {
  const std::string scratch = velmora::test::scratchFolder("folder_security_alike");
  const std::string unpack = scratch + "\\unpack", target = scratch + "\\Program\\App", own = scratch + "\\own";
  fs::create_directories(unpack);
  fs::create_directories(target);
  ASSERT_TRUE(makeFolderWithAccess(at(own), "D:P(A;OICI;FA;;;WD)"));

  EXPECT_TRUE(foldersPassDownAlike(at(unpack), at(target)));
  EXPECT_FALSE(foldersPassDownAlike(at(unpack), at(scratch + "\\missing")));
  EXPECT_FALSE(foldersPassDownAlike(at(scratch + "\\missing"), at(target)));
  // Alike or not, a file moved from the folder with its own list must end as a reset leaves it.
  ASSERT_TRUE(velmora::test::writeWholeFile(own + "\\app.exe", "program"));
  ASSERT_TRUE(velmora::test::writeWholeFile(target + "\\fresh.exe", "made there"));
  ASSERT_TRUE(MoveFileExA((own + "\\app.exe").c_str(), (target + "\\app.exe").c_str(), 0));
  if (foldersPassDownAlike(at(own), at(target))) {
    const std::optional<ReadBack> moved = readBack(target + "\\app.exe"), fresh = readBack(target + "\\fresh.exe");
    ASSERT_TRUE(moved && fresh);
    ASSERT_EQ(moved->allowed.size(), fresh->allowed.size());
    for (std::size_t i = 0; i < fresh->allowed.size(); ++i) {
      EXPECT_EQ(moved->allowed[i].trustee, fresh->allowed[i].trustee) << i;
      EXPECT_EQ(moved->allowed[i].isOwner, fresh->allowed[i].isOwner) << i;
      EXPECT_EQ(moved->allowed[i].rights, fresh->allowed[i].rights) << i;
    }
    EXPECT_EQ(moved->isProtected, fresh->isProtected);
  }
  for (const std::string& folder : {unpack, target, own})
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().rfind("~velmora-", 0), std::string::npos) << entry.path();
  fs::remove_all(scratch);
}

// Wine applies a list only when it creates the folder: on one that exists the
// call succeeds and changes nothing Wine reports, so only the new folder is read back.
TEST(FolderSecurity, TheSharedDataFolderLetsNoUserAddFilesWineKeepsNoProtectedFlagAndSetsNoListLater) {
  const std::string scratch = velmora::test::scratchFolder("folder_security_shared");
  const std::string made = scratch + "\\made", existing = scratch + "\\existing";
  fs::create_directories(existing);  // with the list of the folder above it, as under ProgramData
  EXPECT_TRUE(makeFolderWithAccess(at(existing), kSharedDataFolderAccess));
  ASSERT_TRUE(makeFolderWithAccess(at(made), kSharedDataFolderAccess));
  const std::optional<ReadBack> list = readBack(made);
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->present);
  for (const Allowed& a : list->allowed) {
    EXPECT_NE(a.trustee, WinWorldSid);
    const bool mayChange = a.trustee == WinLocalSystemSid || a.trustee == WinBuiltinAdministratorsSid || a.isOwner;
    if (!mayChange) {
      EXPECT_EQ(a.rights & kChanging, 0u);
    }
  }
  ASSERT_TRUE(velmora::test::writeWholeFile(scratch + "\\file", ""));
  EXPECT_FALSE(makeFolderWithAccess(at(scratch + "\\file"), kSharedDataFolderAccess)) << "a file in its place";
  EXPECT_FALSE(makeFolderWithAccess(at(scratch + "\\missing\\deeper"), kSharedDataFolderAccess));
  fs::remove_all(scratch);
}

TEST(FolderSecurity, OnlyAFolderOfTheInstallingAccountCountsAsMadeByAdministrators) {
  const std::string scratch = velmora::test::scratchFolder("folder_security_owner");
  const std::string record = scratch + "\\App.s";
  fs::create_directories(record);
  ASSERT_TRUE(velmora::test::writeWholeFile(scratch + "\\file.s", ""));
  EXPECT_TRUE(madeByAdministrators(at(record)));
  EXPECT_FALSE(fs::exists(record + ".owner")) << "the owner probe is removed";
  EXPECT_FALSE(madeByAdministrators(at(scratch + "\\file.s")));
  EXPECT_FALSE(madeByAdministrators(at(scratch + "\\missing.s")));
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace installer
