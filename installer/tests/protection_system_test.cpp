// The installer's integrity check on packages made by the front end's list
// writer: the untouched package passes in silence, every tampering is refused
// with the one message, and a refused installer ends without going on.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "core/formats/folder_on_disk.h"
#include "core/formats/text_lines.h"
#include "core/services/handles.h"
#include "tests/support/helper_programs.h"
#include "core/formats/integrity_list_file.h"
#include "tests/support/project_fixture.h"
#include "installer/protection_system.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace installer {
namespace {

using velmora::test::scriptedPrompts;

// Couples a project fixture with the file name the integrity list writer chose for it; root()
// builds a new view of the fixture folder on the real disk on each call.
struct Package {
  velmora::test::ProjectFixture fixture;
  std::string listName;
  core::FolderOnDisk root() const {
    return core::FolderOnDisk(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  }
};

// An empty listName means the writer returned no name; the test asserts against that before
// applying any case.
Package makePackage(const std::string& name) {
  Package package{velmora::test::makeProjectFixture(name), {}};
  package.listName = core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(package.fixture.folder),
                                              package.fixture.sources)
                         .name.value_or("");
  return package;
}

// listName is updated after the move so later steps and the check look the list up under its new
// name.
void renameList(Package& package, const std::string& newName) {
  core::FolderOnDisk root = package.root();
  MoveFileA(root.path(package.listName)->text().c_str(), root.path(newName)->text().c_str());
  package.listName = newName;
}

// XOR with 1 flips only the lowest bit, so the file keeps its size but its bytes differ. An empty
// file has no first byte, hence the assert, which returns only from this helper.
void changeFirstByte(const core::FolderOnDisk& root, const std::string& file) {
  std::string bytes = root.bytes(file).value_or("");
  ASSERT_FALSE(bytes.empty()) << file;
  bytes[0] ^= 1;
  velmora::test::writeWholeFile(root.path(file)->text(), bytes);
}

// Hidden and system files cannot be rewritten in place, so the attributes go
// on after the change.
void changeAndSetAttributes(const core::FolderOnDisk& root, const std::string& file, DWORD attributes) {
  SetFileAttributesA(root.path(file)->text().c_str(), FILE_ATTRIBUTE_NORMAL);
  changeFirstByte(root, file);
  SetFileAttributesA(root.path(file)->text().c_str(), attributes);
}

// The first character of the name swapped for another of its own kind (hex
// letter or digit symbol), so the name still decodes but to another checksum.
std::string otherFirstCharacter(std::string name) {
  // The replacement comes from the same set so the name keeps its form. For example, 'A' becomes
  // 'B', and 'F' wraps to 'A' through the modulo. A character found in neither set gives npos + 1
  // == 0, so it becomes kind[0].
  std::string_view kind =
      core::kDigitSymbols.find(name[0]) != std::string_view::npos ? core::kDigitSymbols : std::string_view("ABCDEF");
  name[0] = kind[(kind.find(name[0]) + 1) % kind.size()];
  return name;
}

// Each case builds a fresh package, applies its change, then runs the check with an owner window
// and a caption. Every refusal must show exactly one stop-icon message box with kPackageRefused,
// hide the window and raise no task dialog. Every acceptance must leave the window visible and
// show no prompt at all.
TEST(PackageIntegrity, UntouchedPackageIsAcceptedAndEachTamperingRefused) {
  struct Case {
    const char* what;
    std::function<void(Package&)> change;
    bool accepted;
  };
  const Case cases[] = {
      {"untouched", [](Package&) {}, true},
      {"one byte of mainsettings.cfg", [](Package& p) { changeFirstByte(p.root(), "mainsettings.cfg"); }, false},
      {"one byte of tips.cfg", [](Package& p) { changeFirstByte(p.root(), "tips.cfg"); }, false},
      {"a byte added to the empty executables.cfg",
       [](Package& p) { velmora::test::writeWholeFile(p.root().path("executables.cfg")->text(), " "); }, false},
      {"tips.cfg deleted", [](Package& p) { DeleteFileA(p.root().path("tips.cfg")->text().c_str()); }, false},
      {"no list", [](Package& p) { DeleteFileA(p.root().path(p.listName)->text().c_str()); }, false},
      {"the list hidden",
       [](Package& p) { SetFileAttributesA(p.root().path(p.listName)->text().c_str(), FILE_ATTRIBUTE_HIDDEN); }, false},
      {"only the letter changed",
       [](Package& p) {
         std::string name = p.listName;
         // size() - 5 is the character just before the four-character ".hsh" extension; it toggles
         // between 'A' and 'F'. The case expects the package to still be accepted.
         name[name.size() - 5] = name[name.size() - 5] == 'A' ? 'F' : 'A';
         renameList(p, name);
       },
       true},
      {"the letter's case changed in the extension",
       [](Package& p) { renameList(p, p.listName.substr(0, p.listName.size() - 3) + "HSH"); }, true},
      {"a symbol or hex letter changed", [](Package& p) { renameList(p, otherFirstCharacter(p.listName)); }, false},
      {"a name without any symbol", [](Package& p) { renameList(p, "ABCDEFA.hsh"); }, false},
      {"the list cut to 36 lines and named after its own checksum",
       [](Package& p) {
         // Keeps the first 36 lines of the list, rewrites it, then renames it from its new
         // checksum with 'C'. The name then agrees with the shortened content, and the case still
         // expects a refusal.
         core::FolderOnDisk root = p.root();
         std::string cut = core::writeLines(core::readLines(root.bytes(p.listName).value_or(""), 36).lines);
         velmora::test::writeWholeFile(root.path(p.listName)->text(), cut);
         renameList(p, core::integrityListName(root.checksum(p.listName), 'C'));
       },
       false},
      {"recorded 1.jpg deleted", [](Package& p) { DeleteFileA(p.root().path("1.jpg")->text().c_str()); }, false},
      {"recorded any-file deleted", [](Package& p) { DeleteFileA(p.root().path("readme.txt")->text().c_str()); },
       false},
      {"main executable changed", [](Package& p) { changeFirstByte(p.root(), "files\\app.exe"); }, false},
      {"logo, license and preview deleted",
       [](Package& p) {
         // The case expects acceptance, so deleting these three files must not make the check
         // refuse the package.
         for (const char* file : {"logo.png", "slicense.txt", "preview.png"}) {
           SetFileAttributesA(p.root().path(file)->text().c_str(), FILE_ATTRIBUTE_NORMAL);
           DeleteFileA(p.root().path(file)->text().c_str());
         }
       },
       true},
      {"the hidden preview changed",
       [](Package& p) { changeAndSetAttributes(p.root(), "preview.png", FILE_ATTRIBUTE_HIDDEN); }, false},
      {"main executable changed and hidden",
       [](Package& p) { changeAndSetAttributes(p.root(), "files\\app.exe", FILE_ATTRIBUTE_HIDDEN); }, false},
      {"main executable changed and marked system",
       [](Package& p) { changeAndSetAttributes(p.root(), "files\\app.exe", FILE_ATTRIBUTE_SYSTEM); }, false},
      {"license changed and hidden",
       [](Package& p) { changeAndSetAttributes(p.root(), "slicense.txt", FILE_ATTRIBUTE_HIDDEN); }, false},
  };

  // Passed to the check as owner. A refused case expects the window to be hidden, so it is shown
  // again at the start of every iteration.
  HWND main = CreateWindowExA(0, "STATIC", "Installer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Package package = makePackage("integrity-package");
    ASSERT_FALSE(package.listName.empty());
    c.change(package);
    ShowWindow(main, SW_SHOW);
    // Clears prompts recorded by the previous case. Refused cases queue one OK answer for the
    // single message box they expect.
    scriptedPrompts().reset();
    if (!c.accepted) scriptedPrompts().answer(core::kAnswerOk);

    bool accepted =
        packageAccepted({*core::Path::from(package.fixture.folder), package.fixture.settings, main, "install"});

    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(IsWindowVisible(main) != FALSE, c.accepted);
    EXPECT_TRUE(scriptedPrompts().taskDialogs().empty());
    if (c.accepted) {
      EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
      continue;
    }
    // Exactly one box is expected; its caption must be the one given in the request, with a stop
    // icon and only an OK button.
    ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
    const core::MessageBoxRequest& shown = scriptedPrompts().messageBoxes()[0];
    EXPECT_EQ(shown.text, kPackageRefused);
    EXPECT_EQ(shown.caption, "install");
    EXPECT_EQ(shown.style, static_cast<unsigned>(MB_ICONSTOP | MB_OK));
  }
  DestroyWindow(main);
}

// Attributes are set before the list is written, so hidden and system files are recorded and the
// untouched package passes. Each file is then changed in turn, must be refused, and is restored.
TEST(PackageIntegrity, HiddenAndSystemFilesOfAProjectAreRecordedAndChecked) {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("integrity-hidden");
  core::FolderOnDisk root(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  SetFileAttributesA(root.path("1.jpg")->text().c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA(root.path("readme.txt")->text().c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  ASSERT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources));
  scriptedPrompts().reset();
  EXPECT_TRUE(packageAccepted({*core::Path::from(fixture.folder), fixture.settings, nullptr, "install"}));
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());

  for (const char* file : {"1.jpg", "readme.txt"}) {
    SCOPED_TRACE(file);
    // Original attributes and bytes are kept so the file can be put back. Otherwise the next
    // file's check would also fail because of this file's change.
    const DWORD attributes = GetFileAttributesA(root.path(file)->text().c_str());
    const std::string original = root.bytes(file).value_or("");
    changeAndSetAttributes(root, file, attributes);
    scriptedPrompts().reset();
    scriptedPrompts().answer(core::kAnswerOk);
    EXPECT_FALSE(packageAccepted({*core::Path::from(fixture.folder), fixture.settings, nullptr, "install"}));
    // Attributes are cleared for the rewrite and then set back, matching the state recorded in the
    // list.
    SetFileAttributesA(root.path(file)->text().c_str(), FILE_ATTRIBUTE_NORMAL);
    velmora::test::writeWholeFile(root.path(file)->text(), original);
    SetFileAttributesA(root.path(file)->text().c_str(), attributes);
  }
}

// What the probe reported and its exit code, after running the check on the folder.
struct ProbeRun {
  std::string report;
  DWORD exitCode = 0;
};

// Runs integrityprobe.exe from beside the test program, passing the package folder and a report
// path. It waits up to 30 seconds, then returns the exit code and the report text.
ProbeRun runProbe(const std::string& packageFolder) {
  std::string report = packageFolder + ".report";
  // Removes any stale report, so a probe that writes nothing yields an empty string rather than a
  // previous run's output.
  DeleteFileA(report.c_str());
  std::string command;
  for (const std::string& argument : {velmora::test::besideTestProgram("integrityprobe.exe"), packageFolder, report})
    command.append("\"").append(argument).append("\" ");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ProbeRun run;
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process)) {
    // On a failed start, run keeps exitCode 0 and an empty report, and the test continues with
    // those values.
    ADD_FAILURE() << "integrityprobe did not start: " << GetLastError();
    return run;
  }
  const core::ProcessHandles handles(process);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  run.report = velmora::test::readWholeFile(report).value_or("");
  return run;
}

// An untouched package lets the probe return normally with exit code 0 and "returned". A package
// with one changed byte makes it exit with kPackageRefusedExitCode. Its report then holds the
// message text and the numeric box style on separate lines, with no "returned" line.
TEST(PackageIntegrity, RefusedPackageEndsTheProgramAfterItsMessage) {
  Package package = makePackage("integrity-probe");
  ProbeRun accepted = runProbe(package.fixture.folder);
  EXPECT_EQ(accepted.exitCode, 0u);
  EXPECT_EQ(accepted.report, "returned\n");

  // intro.cfg is changed here, a file that no case of the table test touches.
  changeFirstByte(package.root(), "intro.cfg");
  ProbeRun refused = runProbe(package.fixture.folder);
  EXPECT_EQ(refused.exitCode, kPackageRefusedExitCode);
  EXPECT_EQ(refused.report, std::string(kPackageRefused) + "\n" + std::to_string(MB_ICONSTOP | MB_OK) + "\n");
}

}  // namespace
}  // namespace installer
