// The Uninstall button of the uninstaller's window on a record and install folder that the
// tests write, with the taskbar pin recorded (Wine has no unpin verb).
#include <gtest/gtest.h>
#include <windows.h>

#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "forms/program.h"
#include "tests/support/test_session.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "uninstaller/main.h"
#include "uninstaller/tests/record_fixture.h"
#include "tests/support/whole_files.h"

namespace uninstaller {
namespace {

using test::completeRecord;
using test::exists;
using test::RecordFixture;
using velmora::test::scriptedPrompts;

class RemovalWindow : public testing::Test {
 protected:
  forms::TestSession session;
  test::TestMachine machine;
};

TEST_F(RemovalWindow, UninstallRemovesTheSettingsEntriesAndTheWholeInstallFolder) {
  const std::string app = "UninstallerRemoval";
  // The install folder lies alone inside a scratch folder, so the end can check that the emptied
  // folder above goes too.
  const std::string programs = velmora::test::scratchFolder("uninstaller-removal-window");
  const std::string installFolder = programs + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  ASSERT_TRUE(velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "x"));
  // A per-user special folder and an HKCU settings key named after the application give the
  // removal something outside the install folder to take.
  const std::string roaming = core::GetSpecialFolder(26) + app;
  CreateDirectoryA(roaming.c_str(), nullptr);
  ASSERT_TRUE(velmora::test::writeWholeFile(roaming + "\\settings.ini", "x"));
  ASSERT_TRUE(core::CreateRegistryKey("HKCU\\Software\\" + app));
  auto files = completeRecord(app, "FULLDEL");
  // Both folders are recorded as placed, followed by the executable's line, so each of them is the
  // install's to remove.
  files["placed.cfg"] = test::placedFolders({programs, installFolder}) + installFolder + "\\" + app + ".exe\r\n";
  const RecordFixture record(app, files, installFolder);

  main window("-" + app, machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  // Clicking Command1 starts the removal; the checks below run before any timer has ticked.
  window.Command1->raise(forms::Event::Click);

  // The files go on the worker thread while Timer1 watches; the window shows the progress page.
  EXPECT_TRUE(window.Timer1->Enabled());
  EXPECT_EQ(window.Label13->Caption(), "Removing application files...");
  EXPECT_EQ(window.pb->Value(), 40);
  EXPECT_TRUE(window.mainzone[kProgressPage].Visible());
  EXPECT_FALSE(window.mainzone[kWelcomePage].Visible());
  EXPECT_FALSE(window.Command1->Visible() || window.Command2->Visible());
  EXPECT_FALSE(window.Timer2->Enabled());
  // GetMenuState returns -1 when the item is missing: Close is taken out of the system menu while
  // the removal runs.
  EXPECT_EQ(GetMenuState(GetSystemMenu(window.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
  // The settings key and the per-user folder are already gone on return from the click, before the
  // worker has finished.
  EXPECT_FALSE(core::RegistryKeyExists("HKCU\\Software\\" + app));
  EXPECT_FALSE(exists(roaming));
  while (window.removing()) Sleep(10);
  EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry(app))) << "the entry goes once the files are gone";
  // One second lets Timer1 tick, see the worker done, remove the uninstall entry and stop itself.
  session.advance(1000);
  EXPECT_FALSE(window.Timer1->Enabled());
  EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app)));
  EXPECT_FALSE(exists(installFolder));
  EXPECT_FALSE(exists(programs)) << "the folder above held only the application";
  EXPECT_EQ(window.pb->Value(), 100);
  EXPECT_EQ(window.Label13->Caption(), "");
  EXPECT_EQ(window.Text1->Text(), installFolder);
  EXPECT_TRUE(window.Timer3->Enabled());
  // Timer3, started by that tick, turns to the end page after another second.
  session.advance(1000);
  EXPECT_TRUE(window.mainzone[kEndPage].Visible());
  EXPECT_EQ(window.Label15->Caption(), app + " was successfuly uninstalled from: " + installFolder);
  EXPECT_TRUE(machine.pins.unpinned.empty());
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  EXPECT_EQ(window.exitCode(), 0);
  window.Unload();
}

TEST_F(RemovalWindow, AGuardedInstallFolderIsReportedAndNothingOfItGoes) {
  const std::string app = "UninstallerGuarded";
  const std::string programFiles = core::GetSpecialFolder(38);
  // The record names a special folder itself as the install folder, which the system folder guard
  // refuses.
  const RecordFixture record(app, completeRecord(app, "NONE"), programFiles);
  // One OK answer is scripted for the single error box the run shows.
  scriptedPrompts().answer(core::kAnswerOk);

  main window("-" + app, machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  window.Command1->raise(forms::Event::Click);
  test::runRemoval(window, session);

  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  const core::MessageBoxRequest& told = scriptedPrompts().messageBoxes()[0];
  EXPECT_EQ(told.text,
            "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files "
            "were changed or hacked. Be sure you downloaded the installer from trusted sources.");
  EXPECT_EQ(told.style, static_cast<unsigned>(MB_ICONERROR));
  EXPECT_TRUE(forms::programEnded());
  EXPECT_TRUE(exists(programFiles));
  EXPECT_TRUE(exists(record.folder()));
  // A stopped run ends with 7, unlike the 0 of a full removal, and leaves the special folder and
  // the record as they were.
  EXPECT_EQ(window.exitCode(), 7);
}

// Another install or removal running when Uninstall is pressed: the message says so, nothing is
// ended or removed, and the run ends with 1618.
TEST_F(RemovalWindow, AnotherRunningInstallOrRemovalStopsTheUninstallButton) {
  const std::string app = "UninstallerAnotherRun";
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-another-run") + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  ASSERT_TRUE(velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "x"));
  const RecordFixture record(app, completeRecord(app, "FULLDEL"), installFolder);
  scriptedPrompts().answer(core::kAnswerOk);

  main window("-" + app, machine.ports());
  // The run lock is reported as held elsewhere, so the click finds another install or removal
  // running.
  window.takeRunLock = [] { return false; };
  window.Show();
  ASSERT_TRUE(window.loaded());
  // Before the click the exit code is 4, per the test's own message.
  EXPECT_EQ(window.exitCode(), 4) << "nothing removed yet";
  window.Command1->raise(forms::Event::Click);

  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text,
            "Another installation or removal is running on this computer. Nothing was changed: try again once it "
            "has ended.");
  EXPECT_TRUE(forms::programEnded());
  EXPECT_EQ(window.exitCode(), 1618);
  EXPECT_TRUE(exists(installFolder + "\\" + app + ".exe"));
  EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry(app)));
  EXPECT_TRUE(exists(record.folder()));
}

}  // namespace
}  // namespace uninstaller
