// Records that a damaged or hostile installer might leave, run through the uninstaller's window
// with canary files around every folder they aim at: nothing outside the application goes, and
// each refusal shows the guard's message.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/services/special_folder.h"
#include "forms/program.h"
#include "tests/support/test_session.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "uninstaller/main.h"
#include "uninstaller/tests/record_fixture.h"

namespace uninstaller {
namespace {

using test::exists;
using velmora::test::scriptedPrompts;

constexpr char kGuardMessage[] =
    "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files were "
    "changed or hacked. Be sure you downloaded the installer from trusted sources.";

std::string withoutBackslash(std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

bool isLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Wine makes and removes no folder link from Windows code. The host's own symlink and unlink,
// called straight into the Linux kernel under Wine on x86-64, plant a Unix symbolic link, which
// Wine lists as a reparse point: the junction a user would plant with mklink on Windows.
long hostCall(long number, const char* first, const char* second) {
  long result = 0;
  asm volatile("syscall" : "=a"(result) : "a"(number), "D"(first), "S"(second) : "rcx", "r11", "memory");
  return result;
}

std::string hostPath(const std::string& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  const std::wstring wide(path.begin(), path.end());
  char* unix = unixFileName ? unixFileName(wide.c_str()) : nullptr;
  const std::string result = unix ? unix : "";
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

constexpr long kHostSymlink = 88;
constexpr long kHostUnlink = 87;

void plantLink(const std::string& link, const std::string& target) {
  ASSERT_EQ(hostCall(kHostSymlink, target.c_str(), hostPath(link).c_str()), 0) << link;
  ASSERT_TRUE(isLink(link));
}

void removeLink(const std::string& link) {
  if (isLink(link)) hostCall(kHostUnlink, hostPath(link).c_str(), nullptr);
}

std::string setupSettings(const std::string& app, const std::string& option, const std::string& cleanItAll) {
  return app + "\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\n" + app + ".exe\r\n" + option + "\r\n" + cleanItAll +
         "\r\n\r\n 0 \r\n";
}

std::string pack(const std::string& location) { return "Pack\r\n" + location + "\r\nA pack.\r\n1\r\n0\r\n1\r\n1\r\n"; }

struct Row {
  std::string name;
  std::string installFolder;  // empty: a fresh folder of the application's own
  std::string cleanItAll;
  std::map<std::string, std::string> recordFiles;
  std::string settingsOption = "NONE";
  std::vector<std::string> links;  // links planted in the install folder, to the canaries' folder
  int messages = 0;
  bool ended = false;  // the guard stopped the uninstaller before anything of the application went
};

class HostileRecords : public ::testing::Test {
 protected:
  HostileRecords() {
    const std::string pictures = core::GetSpecialFolder(CSIDL_MYPICTURES);
    const std::string fonts = core::GetSpecialFolder(CSIDL_FONTS);
    const std::string local = core::GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    outside = velmora::test::scratchFolder("uninstaller-hostile-outside");
    holiday = pictures + "VelmoraHoliday";
    uncFolder = local + "VelmoraUncTest";
    otherRecord = core::GetSpecialFolder(35) + "Velmora\\VelmoraOtherApp.s";
    for (const std::string& folder : {holiday, uncFolder, uncFolder + "\\maps", otherRecord}) {
      CreateDirectoryA(folder.c_str(), nullptr);
    }
    canaries = {pictures + "velmora-canary.txt", holiday + "\\canary.txt",         fonts + "velmora-canary.txt",
                uncFolder + "\\canary.txt",      uncFolder + "\\maps\\canary.txt", otherRecord + "\\canary.txt",
                outside + "\\canary.txt"};
    for (const std::string& canary : canaries) core::writeWholeFile(canary, "canary");
  }
  ~HostileRecords() override {
    for (const std::string& canary : canaries) DeleteFileA(canary.c_str());
    for (const std::string& folder : {holiday, uncFolder + "\\maps", uncFolder, otherRecord}) {
      RemoveDirectoryA(folder.c_str());
    }
  }

  std::string outside;
  std::string holiday;
  std::string uncFolder;
  std::string otherRecord;
  std::vector<std::string> canaries;
};

TEST_F(HostileRecords, LoseNoCanaryAndEachRefusalShowsTheGuardsMessage) {
  const std::string pictures = withoutBackslash(core::GetSpecialFolder(CSIDL_MYPICTURES));
  const std::string fonts = withoutBackslash(core::GetSpecialFolder(CSIDL_FONTS));
  const std::string unc = "\\\\localhost\\C$\\" + uncFolder.substr(3);
  ASSERT_TRUE(exists(unc + "\\canary.txt")) << "the prefix shares drive C: as \\\\localhost\\C$";
  const std::string profileRest = withoutBackslash(core::GetSpecialFolder(CSIDL_PROFILE)).substr(3);
  const Row rows[] = {
      {"VelmoraHostileUncWhole", unc, " 1 ", {{"packages.cfg", pack("<>\\maps")}}, "NONE", {}, 2, true},
      {"VelmoraHostileUncListed", unc, " 0 ", {{"files.cfg", "canary.txt\r\n"}}, "NONE", {}, 1, true},
      {"VelmoraHostileFonts", fonts, " 1 ", {}, "NONE", {}, 1, true},
      {"VelmoraHostilePictures", pictures, " 1 ", {}, "NONE", {}, 1, true},
      {"VelmoraHostileHoliday", holiday, " 1 ", {}, "NONE", {}, 1, true},
      {"VelmoraHostilePacks",
       "",
       " 1 ",
       {{"packages.cfg", pack("C:\\" + fonts.substr(3)) + pack("XX\\" + profileRest + "\\Pictures") +
                             pack("<>\\..\\..\\uninstaller-hostile-outside") + pack("User MyDocuments\\..\\Pictures")}},
       "NONE",
       {},
       4,
       false},
      {"VelmoraHostileAppData",
       "",
       " 1 ",
       {{"appdatalocations.cfg", "ALL\\Velmora\\VelmoraOtherApp.s\r\nALL\\Velmora\r\nLOCAL\\..\\Local\r\n"}},
       "FULLDEL",
       {},
       3,
       false},
      {"VelmoraHostileLinkWhole", "", " 1 ", {}, "NONE", {"link"}, 0, false},
      {"VelmoraHostileLinkListed",
       "",
       " 0 ",
       {{"files.cfg", "link\\canary.txt\r\napp.exe\r\n"}, {"folders.cfg", "link\r\n"}},
       "NONE",
       {"link"},
       0,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    forms::TestSession session;
    scriptedPrompts().reset();
    for (int i = 0; i < row.messages; ++i) scriptedPrompts().answer(core::kAnswerOk);
    std::string installFolder = row.installFolder;
    if (installFolder.empty()) {
      installFolder = velmora::test::scratchFolder("uninstaller-hostile-" + row.name) + "\\" + row.name;
      CreateDirectoryA(installFolder.c_str(), nullptr);
      core::writeWholeFile(installFolder + "\\app.exe", "x");
    }
    for (const std::string& link : row.links)
      plantLink(installFolder + "\\" + link, "../../uninstaller-hostile-outside");
    auto files = test::completeRecord(row.name, row.settingsOption);
    files["setupsettings.cfg"] = setupSettings(row.name, row.settingsOption, row.cleanItAll);
    for (const auto& [name, bytes] : row.recordFiles) files[name] = bytes;
    const test::RecordFixture record(row.name, files, installFolder);
    test::TestMachine machine;
    {
      main window("-" + row.name, machine.ports());
      window.Show();
      ASSERT_TRUE(window.loaded());
      window.Command1->raise(forms::Event::Click);
      test::runRemoval(window, session);
      EXPECT_EQ(forms::programEnded(), row.ended);
    }
    for (const std::string& canary : canaries) EXPECT_TRUE(exists(canary)) << canary;
    EXPECT_EQ(scriptedPrompts().messageBoxes().size(), static_cast<std::size_t>(row.messages));
    for (const core::MessageBoxRequest& told : scriptedPrompts().messageBoxes()) {
      EXPECT_EQ(told.text, kGuardMessage);
      EXPECT_EQ(told.style, static_cast<unsigned>(MB_ICONERROR));
    }
    EXPECT_TRUE(exists(record.folder()));
    for (const std::string& link : row.links) removeLink(installFolder + "\\" + link);
  }
}

}  // namespace
}  // namespace uninstaller
