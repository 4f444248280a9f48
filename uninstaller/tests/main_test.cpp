// The uninstaller's window started in the test process from record folders and uninstall
// entries that the tests write, with every prompt scripted.
#include "uninstaller/main.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "forms/program.h"
#include "tests/support/test_session.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "uninstaller/tests/record_fixture.h"

namespace uninstaller {
namespace {

using test::completeRecord;
using test::RecordFixture;
using test::recordWithPictures;
using velmora::test::scriptedPrompts;

// Install folder that most fixtures write into the uninstall entry; the welcome test expects Text1
// to show it unchanged, while the progress test builds a real scratch folder because it runs the
// removal.
const std::string kInstallFolder = "C:\\Program Files\\Velmora Tests\\App";

// Each test gets a fresh session and machine from the test framework; every window is built with
// machine.ports(), so what it reads goes through the test machine.
class UninstallerWindow : public testing::Test {
 protected:
  forms::TestSession session;
  test::TestMachine machine;
};

// Reads Visible() of a tick picture, used for okay and okay2, which are alpha pictures rather than
// form controls.
bool shown(imaging::alphaPicture& picture) { return picture.Visible(); }

// With a complete record and an entry naming kInstallFolder, the window loads without any prompt
// and opens on the welcome page with both option rows and the first row ticked.
TEST_F(UninstallerWindow, WelcomePageShowsWhatTheRecordAndTheUninstallEntryHold) {
  const RecordFixture record("UninstallerWelcome", completeRecord("UninstallerWelcome"), kInstallFolder);
  // The argument is the application name after a leading dash; state().argumentAppName holds it
  // without the dash.
  main window("-UninstallerWelcome", machine.ports());
  window.Show();
  // ASSERT rather than EXPECT, so a window that failed to load ends the test before its controls
  // are read.
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.Caption(), "Uninstall UninstallerWelcome");
  EXPECT_EQ(window.Label1->Caption(), "UninstallerWelcome");
  EXPECT_EQ(window.Label3->Caption(),
            "You are about to uninstall UninstallerWelcome. Make sure you select the desired settings to delete.");
  EXPECT_EQ(window.Label6->Caption(),
            "Thank you for using UninstallerWelcome.\r\nYour documents stay where they are.\r\n");
  EXPECT_EQ(window.Label7->Caption(), "Goodbye.\r\n");
  EXPECT_EQ(window.Text1->Text(), kInstallFolder);
  EXPECT_TRUE(window.Text1->Locked());
  EXPECT_TRUE(window.Label4->Visible() && window.check1->Visible() && shown(*window.okay));
  EXPECT_TRUE(window.Label5->Visible() && window.check2->Visible());
  EXPECT_FALSE(shown(*window.okay2));
  // The tick on the first row alone maps to AllSettings.
  EXPECT_EQ(window.settingsRemovalChoice(), SettingsRemovalChoice::AllSettings);
  EXPECT_TRUE(window.mainzone[kWelcomePage].Visible());
  EXPECT_FALSE(window.mainzone[kProgressPage].Visible());
  EXPECT_FALSE(window.mainzone[kEndPage].Visible());
  EXPECT_FALSE(window.Label21->Visible());
  EXPECT_FALSE(window.unin->Visible()) << "no logo: no strike over it";
  // Timer2 is already running once the welcome page is up.
  EXPECT_TRUE(window.Timer2->Enabled());
  const UninstallState& state = window.state();
  EXPECT_EQ(state.argumentAppName, "UninstallerWelcome");
  EXPECT_EQ(state.appRecordFolder, core::Path::from(record.folder()));
  // The record folder sits in the shared data folder under the application name plus ".s"; the
  // traversal cases further down rely on this.
  EXPECT_EQ(*state.sharedDataFolder / "UninstallerWelcome.s", core::Path::from(record.folder()));
  EXPECT_TRUE(state.tempFolder);
  EXPECT_EQ(state.record.mainExecutable, "UninstallerWelcome.exe");
  EXPECT_EQ(state.installFolder->text(), kInstallFolder);
  // A normal start must leave no message box behind.
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  window.Unload();
}

// The record of an install that stopped before it completed leads to the same pages, its intro text
// after words that say so.
TEST_F(UninstallerWindow, AnIncompleteInstallIsSaidSoBeforeTheIntroText) {
  auto files = completeRecord("UninstallerJournal");
  // An extra "incomplete" line in setupsettings.cfg marks the install as stopped; the expected
  // Label6 then puts that paragraph and a blank line before the usual intro text.
  files["setupsettings.cfg"] += "incomplete\r\n";
  const RecordFixture record("UninstallerJournal", files, kInstallFolder);
  main window("-UninstallerJournal", machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.Label6->Caption(),
            "The installation of UninstallerJournal did not complete. Uninstalling removes what it placed before it "
            "stopped, files of an earlier version included.\r\n\r\nThank you for using UninstallerJournal.\r\nYour "
            "documents stay where they are.\r\n");
  EXPECT_EQ(window.Label7->Caption(), "Goodbye.\r\n");
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  window.Unload();
}

// Each case sets both lists and the preselection option, then checks which rows and ticks show,
// the choice they give and the welcome wording.
TEST_F(UninstallerWindow, OptionRowsFollowTheListsAndThePreselection) {
  struct Case {
    const char* keys;
    const char* folders;
    const char* option;
    bool row1, row2, okay, okay2;
    SettingsRemovalChoice choice;
    const char* welcome;
  };
  const char* ask = "You are about to uninstall UninstallerRows. Make sure you select the desired settings to delete.";
  // "<>" stands for an empty list. Case 1 has both empty: no rows, but FULLDEL still shows the
  // okay tick, gives AllSettings and drops the "Make sure" sentence. Case 2 has keys only and no
  // option: only row 2 with okay2 ticked, giving GeneralSettingsOnly. Case 3 has both lists and
  // NONE: both rows, no tick, giving None.
  const Case cases[] = {
      {"<>", "<>", "FULLDEL", false, false, true, false, SettingsRemovalChoice::AllSettings,
       "You are about to uninstall UninstallerRows."},
      {"HKCU\\Software\\Rows", "<>", "", false, true, false, true, SettingsRemovalChoice::GeneralSettingsOnly, ask},
      {"HKCU\\Software\\Rows", "ROAMING\\Rows", "NONE", true, true, false, false, SettingsRemovalChoice::None, ask},
  };
  for (const Case& c : cases) {
    // completeRecord takes the preselection option as its second argument; the two list files are
    // then replaced with one line each.
    auto files = completeRecord("UninstallerRows", c.option);
    files["registrylocations.cfg"] = std::string(c.keys) + "\r\n";
    files["appdatalocations.cfg"] = std::string(c.folders) + "\r\n";
    const RecordFixture record("UninstallerRows", files, kInstallFolder);
    main window("-UninstallerRows", machine.ports());
    window.Show();
    ASSERT_TRUE(window.loaded());
    // Label printed with every failure so the failing case can be identified.
    const std::string label = std::string(c.keys) + " | " + c.folders + " | " + c.option;
    EXPECT_EQ(window.Label4->Visible(), c.row1) << label;
    EXPECT_EQ(window.check1->Visible(), c.row1) << label;
    EXPECT_EQ(window.Label5->Visible(), c.row2) << label;
    EXPECT_EQ(window.check2->Visible(), c.row2) << label;
    EXPECT_EQ(shown(*window.okay), c.okay) << label;
    EXPECT_EQ(shown(*window.okay2), c.okay2) << label;
    // A tick shown at load must already be fully opaque, with no fade still pending.
    if (c.okay) {
      EXPECT_EQ(window.okay->Opacity(), 100) << label;
    }
    if (c.okay2) {
      EXPECT_EQ(window.okay2->Opacity(), 100) << label;
    }
    EXPECT_EQ(window.settingsRemovalChoice(), c.choice) << label;
    EXPECT_EQ(window.Label3->Caption(), c.welcome) << label;
    // Unload before the next case, whose fixture rewrites the same record folder.
    window.Unload();
  }
}

// The clicks trace the tick rules: one row ticked at most, a box only ticks, and a label or a tick
// picture toggles. Starting from AllSettings, check2 gives GeneralSettingsOnly, Label5 gives None,
// Label4 gives AllSettings, Label5 gives GeneralSettingsOnly with okay hidden, and okay2 gives
// None.
TEST_F(UninstallerWindow, BoxesTickTheirRowLabelsToggleItTicksUntick) {
  const RecordFixture record("UninstallerTicks", completeRecord("UninstallerTicks"), kInstallFolder);
  main window("-UninstallerTicks", machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  auto choice = [&] { return window.settingsRemovalChoice(); };
  auto click = [&](forms::Control& control) { control.raise(forms::Event::Click); };

  click(*window.check2);
  EXPECT_EQ(choice(), SettingsRemovalChoice::GeneralSettingsOnly);
  // Simulated time moves 500 ms forward so the okay2 fade-in can finish before its opacity is
  // checked.
  session.advance(500);
  EXPECT_EQ(window.okay2->Opacity(), 100);
  click(*window.check2);  // the box of a ticked row keeps it ticked
  EXPECT_EQ(choice(), SettingsRemovalChoice::GeneralSettingsOnly);
  click(*window.Label5);  // the label of a ticked row unticks it
  EXPECT_EQ(choice(), SettingsRemovalChoice::None);
  // Unticking sets the opacity to 0 at once, with no time advanced.
  EXPECT_EQ(window.okay2->Opacity(), 0);
  click(*window.Label4);  // the label of an unticked row ticks it
  EXPECT_EQ(choice(), SettingsRemovalChoice::AllSettings);
  click(*window.Label5);
  EXPECT_EQ(choice(), SettingsRemovalChoice::GeneralSettingsOnly);
  EXPECT_FALSE(shown(*window.okay));
  click(*window.okay2);  // the tick itself unticks
  EXPECT_EQ(choice(), SettingsRemovalChoice::None);
  window.Unload();
}

TEST_F(UninstallerWindow, ExitClosesTheWindowAndEndsTheProgram) {
  const RecordFixture record("UninstallerExit", completeRecord("UninstallerExit"), kInstallFolder);
  main window("-UninstallerExit", machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  // Command2 is the exit button: it unloads the window and ends the program in one click.
  window.Command2->raise(forms::Event::Click);
  EXPECT_FALSE(window.loaded());
  EXPECT_TRUE(forms::programEnded());
}

TEST_F(UninstallerWindow, WithoutAnArgumentItSaysSoAndEnds) {
  // The answer is queued before Show because the prompt is raised while the window loads;
  // answering No leaves nothing else to follow.
  scriptedPrompts().answer(core::kAnswerNo);
  main window("", machine.ports());
  window.Show();
  EXPECT_FALSE(window.loaded());
  EXPECT_TRUE(forms::programEnded());
  // Exactly one prompt, and its text, caption and Yes/No style are checked verbatim.
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  const core::MessageBoxRequest& asked = scriptedPrompts().messageBoxes()[0];
  EXPECT_EQ(asked.text,
            "Hai there! You can't run me specifying an unavailable application or no application at all. Anyway, "
            "click yes to listen to the new world hit!!");
  EXPECT_EQ(asked.caption, "Velmora Uninstaller");
  EXPECT_EQ(asked.style, static_cast<unsigned>(MB_YESNO | MB_ICONINFORMATION));
}

// None of these arguments may lead to a window or a prompt: the program just ends.
TEST_F(UninstallerWindow, WithoutARecordFolderItEndsWithoutAWord) {
  // "-" alone, a name without a record folder, and names that would reach outside the shared
  // data folder.
  const RecordFixture outside("UninstallerOutside", completeRecord("UninstallerOutside"), kInstallFolder);
  for (const char* argument :
       {"-", "-UninstallerNoSuchApplication", "-..\\Velmora\\UninstallerOutside", "-UninstallerOut*"}) {
    forms::TestSession::restart();  // each argument is a run of its own
    main window(argument, machine.ports());
    window.Show();
    EXPECT_FALSE(window.loaded()) << argument;
    EXPECT_TRUE(forms::programEnded()) << argument;
  }
  // Checked once after the loop: not one of the four runs may have prompted.
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
}

// Started to remove an application whose record it cannot act on, it says so before it ends.
TEST_F(UninstallerWindow, ARecordWithoutItsSettingsOrUninstallEntrySaysWhatItCannotDo) {
  auto withoutSettings = completeRecord("UninstallerUnread");
  withoutSettings.erase("setupsettings.cfg");
  // An empty install folder in the uninstall entry gives the "names no install folder" message.
  const RecordFixture noEntry("UninstallerNoEntry", completeRecord("UninstallerNoEntry"), "");
  const RecordFixture noSettings("UninstallerUnread", withoutSettings, kInstallFolder);
  // What a taken-back install leaves in a folder that was there before it: its texts went too.
  const RecordFixture emptied("UninstallerEmptied", {}, kInstallFolder);
  struct Case {
    const char* argument;
    std::string told;
  } const cases[] = {
      {"-UninstallerNoEntry",
       "UninstallerNoEntry cannot be uninstalled: its uninstall entry "
       "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\UninstallerNoEntry names no install folder. "
       "Nothing was removed."},
      {"-UninstallerUnread", "UninstallerUnread cannot be uninstalled: its record " + noSettings.folder() +
                                 "\\setupsettings.cfg cannot be read. Nothing was removed. Run the installer of "
                                 "UninstallerUnread again: it repairs the record, and the uninstaller can then remove "
                                 "the application."},
      {"-UninstallerEmptied", "UninstallerEmptied cannot be uninstalled: its record " + emptied.folder() +
                                  "\\setupsettings.cfg cannot be read. Nothing was removed. Run the installer of "
                                  "UninstallerEmptied again: it repairs the record, and the uninstaller can then "
                                  "remove the application."},
  };
  for (const Case& c : cases) {
    // Reset for each case, so index 0 is this run's message box and the count is not carried over.
    scriptedPrompts().reset();
    // The error box offers only OK (MB_ICONERROR without a button flag), so OK is the scripted
    // answer.
    scriptedPrompts().answer(core::kAnswerOk);
    forms::TestSession::restart();
    main window(c.argument, machine.ports());
    window.Show();
    EXPECT_FALSE(window.loaded()) << c.argument;
    EXPECT_TRUE(forms::programEnded()) << c.argument;
    ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u) << c.argument;
    const core::MessageBoxRequest& told = scriptedPrompts().messageBoxes()[0];
    // The two record messages embed the fixture's own folder path, so they are built at run time
    // with noSettings.folder() and emptied.folder().
    EXPECT_EQ(told.text, c.told);
    EXPECT_EQ(told.caption, "Velmora Uninstaller");
    EXPECT_EQ(told.style, static_cast<unsigned>(MB_ICONERROR));
  }
}

// Unlike a missing setupsettings.cfg, losing any one of these four files gives only the generic
// start-up message.
TEST_F(UninstallerWindow, AMissingTextOrListEndsWithTheStartUpMessage) {
  for (const char* missing :
       {"registrylocations.cfg", "appdatalocations.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg"}) {
    auto files = completeRecord("UninstallerBroken");
    // Exactly one file is taken out of a record that is otherwise complete, so the failure comes
    // from that file alone.
    files.erase(missing);
    const RecordFixture record("UninstallerBroken", files, kInstallFolder);
    scriptedPrompts().reset();
    scriptedPrompts().answer(core::kAnswerOk);
    forms::TestSession::restart();  // each record is a run of its own
    main window("-UninstallerBroken", machine.ports());
    window.Show();
    EXPECT_FALSE(window.loaded()) << missing;
    ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u) << missing;
    const core::MessageBoxRequest& told = scriptedPrompts().messageBoxes()[0];
    EXPECT_EQ(told.text, "Something went wrong while initializing the uninstaller.");
    EXPECT_EQ(told.caption, "Velmora Uninstaller");
    EXPECT_EQ(told.style, static_cast<unsigned>(MB_ICONERROR));
  }
}

TEST_F(UninstallerWindow, WelcomePageScreenshot) {
  // recordWithPictures adds picture files, so the screenshot shows the background and logo.
  const RecordFixture record("Notes", recordWithPictures("Notes"), "C:\\Program Files\\Notes");
  main window("-Notes", machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.Caption(), "Uninstall Notes");
  const auto picture = velmora::test::saveScreenshot(window.hwnd(), "uninstall-welcome");
  // uncovered checks that nothing in the window is drawn over the welcome page or over Command1.
  EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), window.mainzone[kWelcomePage].hwnd()));
  EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), window.Command1->hwnd()));
  // The background shows through the page: its pale blue, not the window's white.
  EXPECT_NE(picture.clientPixel(window.toPx(900), window.toPx(1000)), 0xFFFFFFu);
  window.Unload();
}

TEST_F(UninstallerWindow, ProgressPageScreenshot) {
  // A real folder under the test scratch area, because the removal touches the disk.
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-progress-shot") + "\\Notes";
  CreateDirectoryA(installFolder.c_str(), nullptr);
  auto files = recordWithPictures("Notes");
  // setupsettings.cfg is replaced with fixed content, and files.cfg lists Notes.exe alone, so the
  // removal has a single file to report.
  files["setupsettings.cfg"] = "Notes\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\nNotes.exe\r\nNONE\r\n 0 \r\n\r\n 0 \r\n";
  files["files.cfg"] = "Notes.exe\r\n";
  const RecordFixture record("Notes", files, installFolder);
  main window("-Notes", machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  // Command1 starts the uninstall and switches to the progress page.
  window.Command1->raise(forms::Event::Click);
  // The files go on the worker thread; Timer1 shows the last status line once they are gone.
  while (window.removing()) Sleep(10);
  // One simulated second lets Timer1 run and copy the last status into Label13 and the progress
  // bar.
  session.advance(1000);
  EXPECT_EQ(window.Label13->Caption(), "Removing Notes.exe...");
  EXPECT_EQ(window.pb->Value(), 40);
  EXPECT_TRUE(window.mainzone[kProgressPage].Visible());
  velmora::test::saveScreenshot(window.hwnd(), "uninstall-progress");
  EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), window.mainzone[kProgressPage].hwnd()));
  EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), window.pb->hwnd()));
  window.Unload();
}

// The first block loads the pictures as written; the second rewrites 1.jpg and expects no picture
// and no prompt.
TEST_F(UninstallerWindow, BackgroundAndLogoShowAndABackgroundThatCannotBeReadIsNoObstacle) {
  auto files = recordWithPictures("UninstallerPictures");
  {
    // Scoped so the window and fixture are gone before the same record folder is written again.
    const RecordFixture record("UninstallerPictures", files, kInstallFolder);
    main window("-UninstallerPictures", machine.ports());
    window.Show();
    ASSERT_TRUE(window.loaded());
    EXPECT_FALSE(window.picture().empty());
    EXPECT_TRUE(window.unin->Visible());
    // A nonzero ImageType means an image was loaded into icone.
    EXPECT_NE(window.icone->ImageType(), 0);
    window.Unload();
  }
  // Only 1.jpg changes; the rest of the record stays valid, so the window still has to load.
  files["1.jpg"] = "not a picture";
  const RecordFixture record("UninstallerPictures", files, kInstallFolder);
  main window("-UninstallerPictures", machine.ports());
  window.Show();
  ASSERT_TRUE(window.loaded());
  // An unreadable picture leaves picture() empty without raising any prompt.
  EXPECT_TRUE(window.picture().empty());
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  window.Unload();
}

}  // namespace
}  // namespace uninstaller
