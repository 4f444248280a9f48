// The uninstaller's window from the Uninstall button to Exit: the packs chosen in the
// packs-to-remove window, the MSI products (recorded: no MSI is installed), the running
// application ended by the button, and the clean-up batch that outlives the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "controls/listview/tests/list_view_form.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_error.h"
#include "tests/support/cleanup_batches.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/helper_programs.h"
#include "tests/support/test_session.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "uninstaller/main.h"
#include "uninstaller/packages.h"
#include "uninstaller/removal_ports_win32.h"
#include "uninstaller/services.h"
#include "uninstaller/tests/fake_ports.h"
#include "uninstaller/tests/record_fixture.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace uninstaller {
namespace {

using test::completeRecord;
using test::exists;
using test::RecordedPrograms;
using test::RecordFixture;
using test::RecordingFiles;
using velmora::test::scriptedPrompts;

// Joins seven CRLF-ended lines: the name, the location, a description "The <name> pack.", then
// "1", "0", the size in bytes and "1". Because every line ends in CRLF, records for several packs
// can be concatenated as they are into packages.cfg.
std::string packRecord(const std::string& name, const std::string& location, const std::string& size) {
  return name + "\r\n" + location + "\r\nThe " + name + " pack.\r\n1\r\n0\r\n" + size + "\r\n1\r\n";
}

// An install folder with the application and three packs beside its record.
struct InstalledApp {
  // Without a folder, the app goes in <scratch folder "uninstaller-<name>">\<name>. A folder can
  // be given instead, as the long-name test does to reach an exact length. The constructor writes
  // the disk first and then fills the record map that a RecordFixture writes out.
  explicit InstalledApp(const std::string& name, const std::string& extraRecordFiles = {},
                        const std::string& folder = {})
      : installFolder(folder.empty() ? velmora::test::scratchFolder("uninstaller-" + name) + "\\" + name : folder) {
    // The error code is never read: it only keeps create_directories from throwing when the folder
    // is already there from an earlier run.
    std::error_code error;
    std::filesystem::create_directories(installFolder, error);
    velmora::test::writeWholeFile(installFolder + "\\" + name + ".exe", "x");
    // Each pack folder holds one data.bin. The placed list names the pack folders but not this
    // file, so only removing the whole pack folder takes it.
    for (const char* pack : {"maps", "music", "voices"}) {
      CreateDirectoryA((installFolder + "\\" + pack).c_str(), nullptr);
      velmora::test::writeWholeFile(installFolder + "\\" + pack + "\\data.bin", "x");
    }
    files = completeRecord(name, "NONE");
    // The sizes differ by one byte and fall on either side of the switch from KB to MB in the
    // packs window. Maps at 1000096 shows "1 MB". Music at 1000095 shows "977 KB", which is
    // 1000095 / 1024 = 976.65 rounded.
    files["packages.cfg"] = packRecord("Maps", "<>\\maps", "1000096") + packRecord("Music", "<>\\music", "1000095") +
                            packRecord("Voices", "<>\\voices", "2048");
    // The blank line between the two product codes starts no msiexec: the packs test expects
    // exactly two runs, one per code, in file order.
    files["msi.cfg"] = "{11111111-2222-3333-4444-555555555555}\r\n\r\n{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\r\n";
    // The folders come first and the application's executable after them, so everything the
    // install placed is on record.
    files["placed.cfg"] = test::placedFolders({installFolder, installFolder + "\\maps", installFolder + "\\music",
                                               installFolder + "\\voices"}) +
                          installFolder + "\\" + name + ".exe\r\n";
    // The extra text is stored as note.txt only when the caller gives some, so the default record
    // has no such file.
    if (!extraRecordFiles.empty()) files["note.txt"] = extraRecordFiles;
  }
  std::string installFolder;
  // The record's files, keyed by file name, holding each file's whole text.
  std::map<std::string, std::string> files;
};

// The background and logo of the test fixtures, for the screenshots.
void addPictures(std::map<std::string, std::string>& recordFiles) {
  // The background is stored under the record name 1.jpg and the logo under its own name. The
  // fixtures keep both pictures beside the test program.
  for (const char* picture : {"background.jpg", "logo.png"}) {
    const auto bytes = velmora::test::readWholeFile(std::string("uninstaller_fixtures\\") + picture);
    // On failure, ASSERT_TRUE returns only from this helper. The caller's test goes on without the
    // pictures, but it is already marked failed.
    ASSERT_TRUE(bytes);
    recordFiles[picture == std::string("logo.png") ? "logo.png" : "1.jpg"] = *bytes;
  }
}

class PacksAndEnd : public testing::Test {
 protected:
  // Runs the timers of the removal until the end page shows.
  void runToEndPage(main& window) {
    // runRemoval drives the session's timers, and through them the removal, to its end. Nothing
    // runs on a thread of its own.
    test::runRemoval(window, session);
    // On failure this returns only from the helper. Callers that go on after it read the end page
    // as the helper left it.
    ASSERT_TRUE(window.mainzone[kEndPage].Visible());
  }
  // The whole road with the real files and programs, up to Exit and its clean-up batch.
  void uninstallAndExit(main& window) {
    window.Show();
    ASSERT_TRUE(window.loaded());
    window.Command1->raise(forms::Event::Click);
    runToEndPage(window);
    window.Command1->raise(forms::Event::Click);
  }
  void show(main& window) {
    window.Show();
    ASSERT_TRUE(window.loaded());
  }
  // The removed folder trees and the started programs recorded.
  Machine recorded() { return {files, machine.removalFiles, machine.registry, machine.pins, programs}; }

  // The fake clock and message loop; advance() runs the timers that fall due.
  forms::TestSession session;
  test::TestMachine machine;
  RecordedPrograms programs;
  RecordingFiles files;
};

TEST_F(PacksAndEnd, AnUntickedPackStaysAndTheOthersGoInRecordOrderBeforeTheMsiProducts) {
  const InstalledApp app("UninstallerPacks");
  const RecordFixture record("UninstallerPacks", app.files, app.installFolder);
  main window("-UninstallerPacks", recorded());
  show(window);
  // The count line and the ">" button show only because the record lists packs. All three start
  // ticked, which gives 3/3.
  EXPECT_TRUE(window.Label21->Visible() && window.Command6->Visible());
  EXPECT_EQ(window.Label21->Caption(), "3/3 packages to remove");

  // The button opens the packs window and turns its caption to "<" while the window is open.
  window.Command6->raise(forms::Event::Click);
  EXPECT_EQ(window.Command6->Caption(), "<");
  packages* list = window.packagesWindow();
  ASSERT_NE(list, nullptr);
  core::ctlListView& ticks = *list->List1;
  EXPECT_TRUE(ticks.Checkboxes());
  EXPECT_EQ(ticks.View(), 1);
  EXPECT_TRUE(GetWindowLongA(ticks.listHwnd(), GWL_STYLE) & LVS_NOCOLUMNHEADER);
  // A single column 200 pixels wide, with no header.
  EXPECT_EQ(SendMessageA(ticks.listHwnd(), LVM_GETCOLUMNWIDTH, 0, 0), 200);
  ASSERT_EQ(ticks.ListItemsCount(), 3);
  EXPECT_TRUE(ticks.ItemChecked(0) && ticks.ItemChecked(1) && ticks.ItemChecked(2));
  // Ticking every item while the list is filled is no change of the user's.
  EXPECT_EQ(window.Label21->Caption(), "3/3 packages to remove");
  // Clicking an item's label selects it, and the window shows that pack's description and size.
  core::test::clickAt(ticks, core::test::labelCentre(ticks, 0));
  EXPECT_EQ(list->Label1->Caption(), "The Maps pack.");
  EXPECT_EQ(list->Label3->Caption(), "1 MB");
  // Clicking the check box unticks Music. The count drops to 2/3 at once, and the pack's record is
  // set not to be removed by default.
  core::test::clickAt(ticks, core::test::checkBoxCentre(ticks, 1));
  EXPECT_FALSE(ticks.ItemChecked(1));
  EXPECT_EQ(window.Label21->Caption(), "2/3 packages to remove");
  EXPECT_EQ(list->Label3->Caption(), "977 KB");
  EXPECT_EQ(window.state().packs.records[1].packageRemoveByDefault, "0");
  // A double click toggles the selected pack's tick as a click on its box does.
  ticks.setListItemsSelected(2, true);
  list->List1_DblClick();
  EXPECT_FALSE(ticks.ItemChecked(2));
  EXPECT_EQ(window.Label21->Caption(), "1/3 packages to remove");
  list->List1_DblClick();
  EXPECT_TRUE(ticks.ItemChecked(2));
  EXPECT_EQ(window.Label21->Caption(), "2/3 packages to remove");

  // Leaving the window hides it 200 ms later; ">" shows it again as it was.
  list->Form_Deactivate();
  // 200 ms is the delay after the window loses activation before it hides.
  session.advance(200);
  EXPECT_FALSE(list->Visible());
  EXPECT_EQ(window.Command6->Caption(), ">");
  window.Command6->raise(forms::Event::Click);
  EXPECT_TRUE(list->Visible());
  // Hidden, not rebuilt: Music is still unticked when ">" shows the window again.
  EXPECT_FALSE(list->List1->ItemChecked(1));
  // Closed with "<" and opened again: the unticked pack is no longer offered.
  window.Command6->raise(forms::Event::Click);
  // Closing with "<" and opening again builds the list afresh from the packs still chosen. Music
  // drops out, Voices moves up to index 1, and the count keeps 3 as the total.
  window.Command6->raise(forms::Event::Click);
  packages* reopened = window.packagesWindow();
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->List1->ListItemsCount(), 2);
  EXPECT_EQ(reopened->List1->ListItemsText(1), "Voices");
  EXPECT_EQ(window.Label21->Caption(), "2/3 packages to remove");
  window.Command6->raise(forms::Event::Click);

  window.Command1->raise(forms::Event::Click);
  runToEndPage(window);
  // Set-aside folders that earlier removals of this test program left to batches that never ran are
  // finished first; the application's own folders follow in their order.
  std::vector<std::string> removed = files.removedTrees;
  std::erase_if(removed,
                [](const std::string& tree) { return tree.find("\\Velmora\\Appcleaner.") != std::string::npos; });
  // Music stays because it was unticked. Maps and Voices go in record order, and the install
  // folder goes last, after the packs inside it.
  EXPECT_EQ(removed, (std::vector<std::string>{app.installFolder + "\\maps", app.installFolder + "\\voices",
                                               app.installFolder}));
  // Each product code becomes a quiet msiexec /x run, in the order the codes appear in msi.cfg.
  EXPECT_EQ(programs.ran, (std::vector<std::string>{"msiexec.exe /q /x {11111111-2222-3333-4444-555555555555}",
                                                    "msiexec.exe /q /x {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"}));
  EXPECT_EQ(window.Label15->Caption(), "UninstallerPacks was successfuly uninstalled from: " + app.installFolder);
  EXPECT_EQ(window.Command1->Caption(), "Exit");
  EXPECT_TRUE(window.Command1->Visible());
  // No message box was scripted or shown at any point of this road.
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  window.Unload();
}

// A file held open without delete sharing cannot be deleted until it is closed.
core::UniqueKernelHandle holdOpen(const std::string& path) {
  // Sharing only reading leaves out FILE_SHARE_DELETE, so the uninstaller's delete fails while the
  // handle is open.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  // On failure the expectation records the path, and an empty handle comes back, so the caller's
  // reset still has nothing to close.
  return core::UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

TEST_F(PacksAndEnd, TheEndPageTellsWhetherSomethingAskedForRemainsAndKeepsTheRecordForASecondRun) {
  struct Case {
    const char* name;
    // The setting exactly as the record spells it: " 1 " removes the whole folder, " 0 " goes file
    // by file.
    const char* cleanItAll;
    const char* heldFile;  // nullptr: nothing held open
    bool leftOver;
  };
  const Case cases[] = {
      // File by file, a file the installer did not list keeps its folder: that is no failure.
      {"UninstallerUnlisted", " 0 ", nullptr, false},
      {"UninstallerHeldListed", " 0 ", "\\data.dll", true},
      {"UninstallerHeldWhole", " 1 ", "\\data.dll", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InstalledApp app(c.name);
    auto recordFiles = app.files;
    // Without packs, the only thing removed is the application itself.
    recordFiles.erase("packages.cfg");
    recordFiles["setupsettings.cfg"] = std::string(c.name) + "\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\n" + c.name +
                                       ".exe\r\nNONE\r\n" + c.cleanItAll + "\r\n\r\n 0 \r\n";
    // files.cfg lists the executable and data.dll, so "user notes.txt" is the one file the
    // installer did not list.
    recordFiles["files.cfg"] = std::string(c.name) + ".exe\r\ndata.dll\r\n";
    recordFiles["placed.cfg"] += app.installFolder + "\\data.dll\r\n";
    velmora::test::writeWholeFile(app.installFolder + "\\data.dll", "x");
    velmora::test::writeWholeFile(app.installFolder + "\\user notes.txt", "mine");
    core::UniqueKernelHandle held;
    // Held from before the window opens until after the end page shows, so the removal meets a
    // data.dll it cannot delete.
    if (c.heldFile) held = holdOpen(app.installFolder + c.heldFile);
    const RecordFixture record(c.name, recordFiles, app.installFolder);
    main window(std::string("-") + c.name, recorded());
    show(window);
    window.Command1->raise(forms::Event::Click);
    runToEndPage(window);
    // Let go before Exit, so the next case can write its scratch folder again.
    held.reset();
    // The user's file stays in every case except the whole-folder one, where it may go along with
    // the folder.
    EXPECT_TRUE(exists(app.installFolder + "\\user notes.txt") || std::string(c.cleanItAll) == " 1 ");
    const std::string folder = app.installFolder;
    // What stays is told after the headline, each thing with why: the unlisted file keeps its folder.
    const std::string headline =
        c.leftOver
            ? std::string(c.name) + " was uninstalled, but some of its files could not be removed from: " + folder +
                  ". Its uninstall entry was kept, so the uninstaller can be run again to remove them."
            : std::string(c.name) + " was uninstalled from: " + folder + ". " + folder +
                  " stays: it holds what the install did not place there";
    // Only the headline is compared. What follows lists each remaining thing with its reason, and
    // that list differs from case to case.
    EXPECT_EQ(window.Label15->Caption().substr(0, headline.size()), headline);
    // The uninstall entry is kept exactly when something the user asked to remove is still there,
    // so a second run can finish the job.
    EXPECT_EQ(core::RegistryKeyExists(test::uninstallEntry(c.name)), c.leftOver);
    window.Command1->raise(forms::Event::Click);
    EXPECT_FALSE(window.loaded());
    // A clean-up batch is recorded as a command "batch <temp folder>\Appcleaner....", so the
    // prefix alone shows whether one was started.
    const std::string batchStart = "batch " + window.state().tempFolder->text() + "\\Appcleaner.";
    const bool batchStarted = std::any_of(programs.ran.begin(), programs.ran.end(),
                                          [&](const std::string& ran) { return ran.starts_with(batchStart); });
    EXPECT_EQ(batchStarted, !c.leftOver) << "the record folder stays for a second run";
    // Cleared so the next case sees only the programs it started itself.
    programs.ran.clear();
  }
}

// A copy of the test helper that sleeps, run as the application's executable.
PROCESS_INFORMATION startCopy(const std::string& folder, const std::string& exeName) {
  const std::string exe = folder + "\\" + exeName;
  // FALSE overwrites a copy left over from an earlier run.
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("sleeper.exe").c_str(), exe.c_str(), FALSE));
  std::string commandLine = "\"" + exe + "\" 60000 0";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  EXPECT_TRUE(velmora::test::startProcess(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &startup, &process));
  // The caller owns both handles and must pass them to stop().
  return process;
}

// A zero timeout makes this a poll: true only if the process has already ended.
bool ended(const PROCESS_INFORMATION& process) { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }

void stop(PROCESS_INFORMATION& process) {
  TerminateProcess(process.hProcess, 0);
  // Waits up to five seconds for the end before closing both handles, so the copy's executable is
  // free again when the test's folders are reused.
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

TEST_F(PacksAndEnd, ARunningCopyIsFlaggedAndEndedByTheButtonButASameNamedProgramElsewhereIsNot) {
  const InstalledApp app("UninstallerRunning");
  const std::string elsewhere = velmora::test::scratchFolder("uninstaller-running-elsewhere");
  // The same name in another case and another folder. Only the copy started from the install
  // folder should count as the application.
  PROCESS_INFORMATION other = startCopy(elsewhere, "uninstallerrunning.EXE");
  PROCESS_INFORMATION running = startCopy(app.installFolder, "UninstallerRunning.exe");
  const RecordFixture record("UninstallerRunning", app.files, app.installFolder);
  main window("-UninstallerRunning", recorded());
  show(window);
  EXPECT_EQ(window.Command1->Caption(), "Uninstall");
  // The check for a running copy is timer-driven. 100 ms lets it run once, after which it repeats
  // every 4000 ms.
  session.advance(100);
  EXPECT_EQ(window.Timer2->Interval(), 4000);
  EXPECT_TRUE(window.Label17->Visible());
  EXPECT_EQ(window.Label17->Caption(), "Close UninstallerRunning before uninstalling.");
  EXPECT_EQ(window.Command1->Caption(), "Close for me and Uninstall");
  // The process found is remembered, so the button can end that process and no other.
  EXPECT_NE(window.state().runningProcessId, 0u);

  window.Command1->raise(forms::Event::Click);
  EXPECT_TRUE(ended(running));
  EXPECT_FALSE(ended(other));
  runToEndPage(window);
  EXPECT_FALSE(exists(app.installFolder));
  window.Unload();
  // running has already ended, so stop() here only waits and closes its handles.
  stop(running);
  stop(other);
}

// Waits for the clean-up batch that runs after the window is gone.
bool goneWithin(const std::string& path, int seconds) {
  // Ten checks a second, so 15 seconds gives 150 checks, 100 ms apart.
  for (int wait = 0; wait < seconds * 10; ++wait) {
    if (!exists(path)) return true;
    Sleep(100);
  }
  return false;
}

// The uninstall entry of the uninstaller itself, shared by every application it serves.
const std::string kSharedEntry = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\ZUUninstaller";

TEST_F(PacksAndEnd, ExitWithAnotherRecordRemovesOnlyThisRecordFolder) {
  const InstalledApp app("UninstallerExitOne");
  const RecordFixture other("UninstallerExitOther", completeRecord("UninstallerExitOther"), "");
  const RecordFixture record("UninstallerExitOne", app.files, app.installFolder);
  // Created so the test can show that Exit leaves the shared entry in place while another record
  // still exists.
  ASSERT_TRUE(core::CreateRegistryKey(kSharedEntry));
  main window("-UninstallerExitOne", machine.ports());
  uninstallAndExit(window);
  EXPECT_FALSE(window.loaded());
  EXPECT_TRUE(goneWithin(record.folder(), 15));
  // The next test writes a batch of the same name: this one must have ended first.
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(15000, window.state().tempFolder->text()));
  // The other application's record keeps both the shared folder and the shared entry alive.
  EXPECT_TRUE(exists(other.folder()));
  EXPECT_TRUE(core::RegistryKeyExists(kSharedEntry));
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  (void)DeleteRegistryKey(kSharedEntry);
}

// An entry the system will not delete is told on the end page and keeps the record, which the Exit
// leaves in place; once the entry can go, a second run removes both.
TEST_F(PacksAndEnd, AnUninstallEntryThatStaysIsToldAndASecondRunRemovesItWithTheRecord) {
  const InstalledApp app("UninstallerEntryBlocked");
  const RecordFixture other("UninstallerEntryOther", completeRecord("UninstallerEntryOther"), "");
  const RecordFixture record("UninstallerEntryBlocked", app.files, app.installFolder);
  // While blocked, the system refuses to delete this entry, which the caption reports as access
  // denied.
  test::BlockedKey blocked(test::uninstallEntry("UninstallerEntryBlocked"));
  {
    main window("-UninstallerEntryBlocked", machine.ports());
    show(window);
    window.Command1->raise(forms::Event::Click);
    runToEndPage(window);
    std::string reason = core::SystemErrorText(ERROR_ACCESS_DENIED);
    // The system's text ends in a period, but the caption puts it inside parentheses, so the
    // period is dropped.
    if (reason.ends_with('.')) reason.pop_back();
    EXPECT_EQ(window.Label15->Caption(),
              "UninstallerEntryBlocked was uninstalled from: " + app.installFolder +
                  ", but its uninstall entry could not be removed (" + reason +
                  "). The entry stays in the list of installed programs, and so does its record, so the uninstaller "
                  "can be run again to remove it.");
    window.Command1->raise(forms::Event::Click);
    EXPECT_FALSE(window.loaded());
    EXPECT_FALSE(exists(app.installFolder));
    EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry("UninstallerEntryBlocked")));
    // No clean-up batch is written, because the record must stay for the second run.
    EXPECT_EQ(velmora::test::cleanupBatches(window.state().tempFolder->text()), std::vector<std::string>())
        << "no clean-up takes the record";
    EXPECT_TRUE(exists(record.folder()));
  }
  blocked.lift();
  // The first window is gone at the end of the block above. A fresh window on the same record is
  // the second run.
  main window("-UninstallerEntryBlocked", machine.ports());
  show(window);
  window.Command1->raise(forms::Event::Click);
  runToEndPage(window);
  EXPECT_EQ(window.Label15->Caption(),
            "UninstallerEntryBlocked was successfuly uninstalled from: " + app.installFolder);
  window.Command1->raise(forms::Event::Click);
  EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry("UninstallerEntryBlocked")));
  EXPECT_TRUE(goneWithin(record.folder(), 15));
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(15000, window.state().tempFolder->text()));
  EXPECT_TRUE(exists(other.folder()));
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
}

// The temporary folder for the uninstaller's clean-up batch, set while the object lives.
class TemporaryFolder {
 public:
  // The old TMP is kept for the destructor to put back; if TMP was unset, it is put back as an
  // empty value.
  explicit TemporaryFolder(const std::string& folder) : previous_(environmentValue("TMP")) {
    CreateDirectoryA(folder.c_str(), nullptr);
    set(folder);
  }
  ~TemporaryFolder() { set(previous_); }

 private:
  static std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }
  static void set(const std::string& value) {
    // TMP is set both in the C runtime's copy of the environment, which getenv reads, and in the
    // process's own environment, which Win32 calls read.
    _putenv_s("TMP", value.c_str());
    SetEnvironmentVariableA("TMP", value.c_str());
  }
  std::string previous_;
};

TEST_F(PacksAndEnd, TheCleanupBatchRunsWhateverItsFoldersNameHolds) {
  const std::string scratch = velmora::test::scratchFolder("uninstaller-batch-folders");
  // Names with %, & and ^, which a batch line treats specially. The batch must still find and
  // remove its folders.
  for (const char* name : {"tmp %PATH% x", "100% & ^done"}) {
    SCOPED_TRACE(name);
    const TemporaryFolder temporary(scratch + "\\" + name);
    const InstalledApp app("UninstallerBatchPath");
    const RecordFixture other("UninstallerBatchOther", completeRecord("UninstallerBatchOther"), "");
    const RecordFixture record("UninstallerBatchPath", app.files, app.installFolder);
    main window("-UninstallerBatchPath", machine.ports());
    uninstallAndExit(window);
    // The uninstaller takes its temporary folder from TMP, so the batch is written into the odd
    // name.
    EXPECT_EQ(window.state().tempFolder->text(), scratch + "\\" + name);
    EXPECT_TRUE(goneWithin(record.folder(), 15));
    EXPECT_TRUE(velmora::test::cleanupBatchesGone(15000, window.state().tempFolder->text()));
    EXPECT_TRUE(exists(other.folder()));
  }
}

TEST_F(PacksAndEnd, ExitAfterTheLastApplicationRemovesTheSharedFolderAndEntries) {
  const InstalledApp app("UninstallerExitLast");
  const RecordFixture record("UninstallerExitLast", app.files, app.installFolder);
  // The shared data folder that holds every application's record.
  const std::string shared = core::GetSpecialFolder(35) + "Velmora";
  int records = 0;
  // Each application's record here ends in ".s". Exactly one, this test's own, makes this the last
  // application, which is what lets Exit remove the shared folder.
  for (const auto& entry : std::filesystem::directory_iterator(shared)) {
    records += entry.path().filename().string().ends_with(".s") ? 1 : 0;
  }
  ASSERT_EQ(records, 1) << "another test left a record in " << shared;
  velmora::test::writeWholeFile(shared + "\\uninstall.exe", "x");
  ASSERT_TRUE(core::CreateRegistryKey(kSharedEntry));
  ASSERT_TRUE(core::SetRegistryString(kSharedEntry, "DisplayName", "Velmora Uninstaller"));
  main window("-UninstallerExitLast", machine.ports());
  uninstallAndExit(window);
  // With the last record gone, the batch takes the whole shared folder, and the shared entry goes
  // with it.
  EXPECT_TRUE(goneWithin(shared, 15));
  EXPECT_FALSE(core::RegistryKeyExists(kSharedEntry));
  // The batch deletes itself as its last line, a moment after the folder is gone.
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(15000, window.state().tempFolder->text()));
}

// The page a person sees is the page a click reaches: at the centre of each
// page, and at the welcome page's option box.
TEST_F(PacksAndEnd, EachShownPageTakesTheClicksAtItsCentre) {
  const InstalledApp app("UninstallerPages");
  const RecordFixture record("UninstallerPages", app.files, app.installFolder);
  main window("-UninstallerPages", recorded());
  show(window);
  std::vector<HWND> pages;
  // Every page in the zone, so the hit test can tell which one is on top at a point.
  for (int page = 0; page < window.mainzone.count(); ++page) pages.push_back(window.mainzone[page].hwnd());
  // The centre of the welcome page in the window's client coordinates, reused for every page after
  // it.
  const POINT centre = velmora::test::centreIn(window.hwnd(), window.mainzone[kWelcomePage].hwnd());
  const auto pageUnderCentre = [&] { return velmora::test::indexUnder(window.hwnd(), centre, pages); };
  EXPECT_EQ(pageUnderCentre(), kWelcomePage);
  const RECT box = window.check2->pixelRect();
  POINT boxCentre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  // The box's rectangle is in its page's coordinates, and the click is made in the window's.
  MapWindowPoints(window.mainzone[kWelcomePage].hwnd(), window.hwnd(), &boxCentre, 1);
  velmora::test::clickAt(window.hwnd(), boxCentre);
  // Clicking the box changes the choice, so the box really took the click.
  EXPECT_EQ(window.settingsRemovalChoice(), SettingsRemovalChoice::GeneralSettingsOnly);

  window.Command1->raise(forms::Event::Click);
  EXPECT_EQ(pageUnderCentre(), kProgressPage);
  runToEndPage(window);
  EXPECT_EQ(pageUnderCentre(), kEndPage);
  window.Unload();
}

TEST_F(PacksAndEnd, PacksWindowAndEndPageScreenshot) {
  const InstalledApp app("Notes");
  auto recordFiles = app.files;
  addPictures(recordFiles);
  const RecordFixture record("Notes", recordFiles, app.installFolder);
  main window("-Notes", recorded());
  show(window);
  window.Command6->raise(forms::Event::Click);
  packages* list = window.packagesWindow();
  ASSERT_NE(list, nullptr);
  // Unticks the second pack, so the screenshot shows a mixed list.
  core::test::clickAt(*list->List1, core::test::checkBoxCentre(*list->List1, 1));
  velmora::test::saveScreenshot(list->hwnd(), "uninstall-packs");
  // The list is drawn and no other control lies over it.
  EXPECT_TRUE(velmora::test::uncovered(list->hwnd(), list->List1->hwnd()));
  window.Command6->raise(forms::Event::Click);
  window.Command1->raise(forms::Event::Click);
  runToEndPage(window);
  velmora::test::saveScreenshot(window.hwnd(), "uninstall-end");
  EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), window.mainzone[kEndPage].hwnd()));
  EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), window.Command1->hwnd()));
  EXPECT_EQ(window.Command1->Caption(), "Exit");
  window.Unload();
}

// An application name of 60 letters in an install folder of 240: on each page every text is
// drawn whole or ends in an ellipsis, inside its control and clear of the others.
TEST_F(PacksAndEnd, LongNamesOnEachPageScreenshot) {
  const std::string name = "Northwind Professional Document Management Studio Enterprise";
  std::string folder = velmora::test::scratchFolder("uninstaller-long");
  while (folder.size() + 1 + name.size() < 240) folder += "\\Northwind Archive";
  // Cuts or pads the folder to 240 - 1 - 60 = 179 characters, so the folder plus "\" plus the name
  // is exactly 240.
  folder.resize(240 - 1 - name.size(), 'x');
  folder += "\\" + name;
  ASSERT_EQ(folder.size(), 240u);
  const InstalledApp app(name, {}, folder);
  auto recordFiles = app.files;
  addPictures(recordFiles);
  const RecordFixture record(name, recordFiles, app.installFolder);
  main window("-" + name, recorded());
  show(window);
  velmora::test::expectTextsDrawnWhole(window, "uninstall-long-welcome");
  window.Command6->raise(forms::Event::Click);
  ASSERT_NE(window.packagesWindow(), nullptr);
  velmora::test::expectTextsDrawnWhole(*window.packagesWindow(), "uninstall-long-packs");
  window.Command6->raise(forms::Event::Click);
  window.Command1->raise(forms::Event::Click);
  velmora::test::expectTextsDrawnWhole(window, "uninstall-long-progress");
  runToEndPage(window);
  velmora::test::expectTextsDrawnWhole(window, "uninstall-long-end");
  // At least one of the end page's lines is too long and must end in an ellipsis, or the check of
  // texts drawn whole would prove nothing.
  EXPECT_TRUE(window.Label15->captionCut() || window.Label1->captionCut());
  window.Unload();
}

TEST_F(PacksAndEnd, KeptRecordEndPageScreenshot) {
  const InstalledApp app("Notes");
  auto recordFiles = app.files;
  recordFiles.erase("packages.cfg");
  addPictures(recordFiles);
  // Held open for the whole run, the executable cannot go, so the record and the entry are kept.
  core::UniqueKernelHandle held = holdOpen(app.installFolder + "\\Notes.exe");
  const RecordFixture record("Notes", recordFiles, app.installFolder);
  main window("-Notes", recorded());
  show(window);
  window.Command1->raise(forms::Event::Click);
  runToEndPage(window);
  velmora::test::saveScreenshot(window.hwnd(), "uninstall-end-kept");
  EXPECT_NE(window.Label15->Caption().find("Its uninstall entry was kept"), std::string::npos);
  window.Unload();
}

// An old record without the list of what was placed: the install folder stays, to be emptied by hand.
TEST_F(PacksAndEnd, ByHandEndPageScreenshot) {
  const InstalledApp app("Notes");
  auto recordFiles = app.files;
  recordFiles.erase("packages.cfg");
  // Without placed.cfg, the uninstaller cannot tell which files the install put there, so it
  // leaves the install folder alone.
  recordFiles.erase("placed.cfg");
  addPictures(recordFiles);
  const RecordFixture record("Notes", recordFiles, app.installFolder);
  main window("-Notes", recorded());
  show(window);
  window.Command1->raise(forms::Event::Click);
  runToEndPage(window);
  velmora::test::saveScreenshot(window.hwnd(), "uninstall-end-by-hand");
  EXPECT_EQ(window.Label15->Caption(),
            "Notes was uninstalled from: " + app.installFolder + ". Its files in " + app.installFolder +
                " stay: the uninstaller does not remove them, so they must be removed by hand.");
  // The executable is still there, as the caption says it will be.
  EXPECT_TRUE(exists(app.installFolder + "\\Notes.exe"));
  // Every line of it shows: the line is as tall as the text and stays on its page.
  const RECT line = window.Label15->pixelRect();
  EXPECT_LE(window.Label15->captionHeight(), line.bottom - line.top);
  RECT page{};
  // The bottom of the label must fall within the client area of that page's container.
  GetClientRect(window.mainzone[3].containerWindow(), &page);
  EXPECT_LE(line.bottom, page.bottom);
  window.Unload();
}

}  // namespace
}  // namespace uninstaller
