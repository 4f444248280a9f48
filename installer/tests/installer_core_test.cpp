/*
 * Drives the installer engine through a Rig that stands in for the disk, processes, shortcuts,
 * fonts, clock and window, then checks what each install stage leaves behind: progress and taskbar
 * values, stage captions, moved and created files, permission resets, the record of placed paths,
 * started processes and reported problems. Each test builds a fresh Rig, seeds its list files and
 * payload, calls install() and reads the rig's logs. MSI tests then call msitimer_Timer()
 * themselves to finish the sequence. Scripted prompt answers are queued before install() for every
 * message box the run is expected to raise.
 */
#include "installer/installer_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/services/system_tool.h"
#include "installer/tests/engine_rig.h"
#include "tests/support/scripted_prompts.h"

namespace installer {
namespace {

using test::kRoot;
using test::kSystem;
using test::Rig;

// Fixture whose only work is clearing the shared scripted prompts, which live outside any single
// Rig.
class InstallerCore : public ::testing::Test {
 protected:
  // Without this reset, an unused queued answer or a recorded message box would carry into the
  // next test and upset its message-box counts.
  void TearDown() override { velmora::test::scriptedPrompts().reset(); }
};

// The moves out of the payload; the record's files are replaced by moves too.
std::size_t payloadMoves(const Rig& rig) {
  // Only moves whose text starts with kRoot are counted. On the rename road the result is zero; on
  // the per-file road it is one per placed payload file, e.g. 2 for a.txt and data\b.txt.
  const std::vector<std::string> moves = rig.files.logged("move");
  return std::count_if(moves.begin(), moves.end(), [](const std::string& move) { return move.starts_with(kRoot); });
}

// Three listed files, one of them absent from the payload, give a bar maximum of 20 + 3 = 23. The
// early stages reach 5, 10 and 15; the copy stage shows 16 after the first file and 18 after the
// last listed one; the end fills to 23. The taskbar total is 21 at first, 22 while the two listed
// folders are made, then is set to 23 and restarts at 0.
TEST_F(InstallerCore, ProgressAndTaskbarFollowTheStagesOnWindows7) {
  Rig rig;
  rig.list_("folders.cfg", "data\r\ndata\\sub\r\n");
  rig.list_("files.cfg", "a.txt\r\ndata\\b.txt\r\nmissing.txt\r\n");
  rig.payloadFile("a.txt");
  rig.payloadFile("data\\b.txt");
  rig.install();

  EXPECT_EQ(rig.logged("pb="), (std::vector<std::string>{"pb=5", "pb=10", "pb=15", "pb=16", "pb=18", "pb=23"}));
  EXPECT_EQ(rig.logged("max="), (std::vector<std::string>{"max=23"}));
  EXPECT_EQ(rig.taskbar, (std::vector<std::string>{"taskbar 5/21", "taskbar 10/21", "taskbar 15/22", "taskbar 0/23",
                                                   "taskbar 16/23", "taskbar 18/23", "taskbar 23/23"}));
  // Some captions appear twice because their stage writes Label13 twice. No font, executable, MSI
  // or restore-point caption appears, since this rig has none of those lists or settings.
  EXPECT_EQ(rig.logged("Label13="),
            (std::vector<std::string>{"Label13=Registering uninstaller...", "Label13=Registering uninstaller...",
                                      "Label13=Copying and registering dependencies...", "Label13=Creating folders...",
                                      "Label13=Creating folders...", "Label13=Reading files-to-copy index...",
                                      "Label13=Copying files...", "Label13=Copying files...",
                                      "Label13=Installing packages...", "Label13=Creating shortcuts...",
                                      "Label13=Complete!"}));
  // After the end, the stage buttons are hidden and the end buttons shown. The copied-file name
  // line stays hidden and empty because showCopiedFileNames is not set here.
  EXPECT_TRUE(rig.window.buttonsHidden);
  EXPECT_TRUE(rig.window.complete);
  EXPECT_TRUE(rig.window.endButtons);
  EXPECT_FALSE(rig.window.itemShown);
  EXPECT_EQ(rig.window.item, "");
  EXPECT_TRUE(rig.engine().installComplete());
  // A run with no problems raises no message box at all, so no answer is queued.
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
}

// With no files.cfg entries the maximum is 20 and the copy stage adds no bar step: 5, 10, 15, then
// 20 at the end. Outside Windows 7 no taskbar value is ever sent. showCopiedFileNames set to "1"
// makes the file-name line visible even though no file was copied.
TEST_F(InstallerCore, AnEmptyFileListEndsAtTwentyAndNoTaskbarOutsideWindows7) {
  Rig rig;
  rig.windowsVersion = "Windows XP";
  rig.state.installerSettings.showCopiedFileNames = "1";
  rig.install();
  EXPECT_EQ(rig.logged("pb="), (std::vector<std::string>{"pb=5", "pb=10", "pb=15", "pb=20"}));
  EXPECT_EQ(rig.logged("max="), (std::vector<std::string>{"max=20"}));
  EXPECT_TRUE(rig.taskbar.empty());
  EXPECT_TRUE(rig.window.itemShown);
}

// A file listed twice is moved once: the second listing finds no source and is skipped.
TEST_F(InstallerCore, FilesAreMovedOverOldOnesAndAFailedMoveKeepsItsSourceAndIsReported) {
  Rig rig;
  rig.list_("files.cfg", "new.txt\r\nold.txt\r\nlocked.txt\r\nnew.txt\r\n");
  for (const char* f : {"new.txt", "old.txt", "locked.txt"}) rig.payloadFile(f);
  // old.txt already holds other bytes in the install folder; the move replaces them with the
  // payload's.
  rig.files.files["C:\\Apps\\App\\old.txt"] = "previous version";
  // The fake disk refuses copies to this path, so locked.txt's move fails, its payload source
  // stays and no delete of it is logged.
  rig.files.failCopiesTo = {"C:\\Apps\\App\\locked.txt"};
  // One OK answer for the end's message box that lists the problem.
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  rig.install();

  EXPECT_EQ(rig.files.files["C:\\Apps\\App\\new.txt"], "bytes of new.txt");
  EXPECT_EQ(rig.files.files["C:\\Apps\\App\\old.txt"], "bytes of old.txt");
  EXPECT_FALSE(rig.files.fileExists(test::at("C:\\pkg\\files\\new.txt")));
  EXPECT_FALSE(rig.files.fileExists(test::at("C:\\pkg\\files\\old.txt")));
  EXPECT_TRUE(rig.files.fileExists(test::at("C:\\pkg\\files\\locked.txt")));
  EXPECT_EQ(std::count(rig.files.log.begin(), rig.files.log.end(), "delete C:\\pkg\\files\\locked.txt"), 0);
  EXPECT_EQ(
      std::count(rig.files.log.begin(), rig.files.log.end(), "move C:\\pkg\\files\\old.txt -> C:\\Apps\\App\\old.txt"),
      1);
  EXPECT_EQ(
      std::count(rig.files.log.begin(), rig.files.log.end(), "move C:\\pkg\\files\\new.txt -> C:\\Apps\\App\\new.txt"),
      1);
  // A single failed file turns the final stage text into the error form instead of Complete!.
  EXPECT_EQ(rig.window.stage, "Completed with errors");
  EXPECT_EQ(rig.engine().problems(), (std::vector<std::string>{"file locked.txt: not copied"}));
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_NE(velmora::test::scriptedPrompts().messageBoxes()[0].text.find("file locked.txt: not copied"),
            std::string::npos);
}

// Five files and a per-case clockStep show how the caption and bar are throttled. With step 0 only
// the first file (a) and the last (e) refresh them, with 30 every second file, with 50 every file.
// In each case the last file refreshes, so e and pb=20 (15 plus five files) appear.
TEST_F(InstallerCore, CaptionBarAndTaskbarFollowOneClockAndEndOnTheLastFile) {
  struct Case {
    std::uint64_t step;
    std::vector<std::string> captions;
    std::vector<std::string> bar;  // after the folder stage's 15, before the end's 25
  };
  const Case cases[] = {
      {0, {"filecopier=... a", "filecopier=... e"}, {"pb=16", "pb=20"}},  // all within the first refresh
      {30, {"filecopier=... a", "filecopier=... c", "filecopier=... e"}, {"pb=16", "pb=18", "pb=20"}},
      {50,
       {"filecopier=... a", "filecopier=... b", "filecopier=... c", "filecopier=... d", "filecopier=... e"},
       {"pb=16", "pb=17", "pb=18", "pb=19", "pb=20"}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.clockStep = c.step;
    rig.list_("files.cfg", "a\r\nb\r\nc\r\nd\r\ne\r\n");
    for (const char* f : {"a", "b", "c", "d", "e"}) rig.payloadFile(f);
    rig.install();
    std::vector<std::string> expected = c.captions;
    expected.push_back("filecopier=");  // the finishing stage clears it
    EXPECT_EQ(rig.logged("filecopier="), expected) << "step " << c.step;
    std::vector<std::string> bar = {"pb=5", "pb=10", "pb=15"};
    bar.insert(bar.end(), c.bar.begin(), c.bar.end());
    bar.push_back("pb=25");
    EXPECT_EQ(rig.logged("pb="), bar) << "step " << c.step;
    // Taskbar totals here are 21 for the first two stages and 20 during the folder stage with no
    // listed folders. Once five files are counted the total becomes 25, and each later bar value
    // is mirrored as value/25; substr(3) drops the "pb=" prefix.
    std::vector<std::string> taskbar = {"taskbar 5/21", "taskbar 10/21", "taskbar 15/20", "taskbar 0/25"};
    for (const std::string& value : c.bar) taskbar.push_back("taskbar " + value.substr(3) + "/25");
    taskbar.push_back("taskbar 25/25");
    EXPECT_EQ(rig.taskbar, taskbar) << "step " << c.step;
    EXPECT_TRUE(rig.files.fileExists(test::at("C:\\Apps\\App\\e")));
  }
}

// Whether the install folder existed decides how placed files get their permissions reset; the
// cases below cover a fresh folder, an existing one, and an existing one whose permissions match
// the unpack folder's.
TEST_F(InstallerCore, PlacedFilesTakeThePermissionsOfTheirNewFolder) {
  struct Case {
    const char* what;
    bool folderExisted;
    std::vector<std::string> resets;
    std::vector<std::string> problems;
    bool foldersAlike = false;
  };
  const Case cases[] = {
      // A new install folder holds only what was placed: one reset after the last file covers the tree.
      {"fresh install", false, {"inherit C:\\Apps\\App"}, {"file locked.txt: not copied"}},
      // In an update each placed file is reset, and neither a missing nor an unmoved file.
      {"update",
       true,
       {"inherit C:\\Apps\\App\\a.txt", "inherit C:\\Apps\\App\\data\\b.txt", "inherit C:\\Apps\\App\\stuck.txt"},
       {"file locked.txt: not copied", "file stuck.txt: its permissions were not reset"}},
      // Where the install folder gives new files what the unpack folder gave, a reset changes nothing.
      {"update, folders alike", true, {}, {"file locked.txt: not copied"}, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Only the drive, C:\Apps and the program-data folders exist, so the install folder is new
    // unless the case adds it.
    rig.files.folders = {"C:", "C:\\Apps", "C:\\ProgramData", "C:\\ProgramData\\Velmora"};
    if (c.folderExisted) rig.files.folders.insert("C:\\Apps\\App");
    rig.list_("folders.cfg", "data\r\n");
    rig.list_("files.cfg", "a.txt\r\ndata\\b.txt\r\nmissing.txt\r\nlocked.txt\r\nstuck.txt\r\n");
    for (const char* f : {"a.txt", "data\\b.txt", "locked.txt", "stuck.txt"}) rig.payloadFile(f);
    rig.files.failCopiesTo = {"C:\\Apps\\App\\locked.txt"};
    // stuck.txt's reset is made to fail only when the folder existed, since only then is each file
    // reset on its own.
    if (c.folderExisted) rig.files.failResetsAt = {"C:\\Apps\\App\\stuck.txt"};
    // foldersAlike tells the fake disk that the install folder would give new files what the
    // unpack folder gave, so the expected resets are none.
    rig.files.foldersAlike = c.foldersAlike;
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    rig.install();
    std::vector<std::string> resets;
    // Only inherit lines are collected, in log order, so each expected vector also fixes the order
    // of resets.
    for (const std::string& line : rig.files.log)
      if (line.starts_with("inherit ")) resets.push_back(line);
    EXPECT_EQ(resets, c.resets) << c.what;
    EXPECT_EQ(rig.engine().problems(), c.problems) << c.what;
    // Each case queues its own answer, so the prompts are cleared between cases as well as at
    // teardown.
    velmora::test::scriptedPrompts().reset();
  }

  // With nothing listed and a fresh install folder whose single reset fails, that failure is the
  // only problem reported.
  Rig failing;
  failing.files.folders = {"C:", "C:\\Apps", "C:\\ProgramData", "C:\\ProgramData\\Velmora"};
  failing.files.failResetsAt = {"C:\\Apps\\App"};
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  failing.install();
  EXPECT_EQ(failing.engine().problems(),
            std::vector<std::string>{"install folder C:\\Apps\\App: its permissions were not reset"});
}

// The unpack folder's volume decides the road: one rename of the whole payload, or a move per
// file. A payload holding more than the lists name takes the per-file road on either volume.
TEST_F(InstallerCore, BothPlacementRoadsGiveTheSameTreeAndRecord) {
  struct Case {
    const char* name;
    std::vector<std::string> unlisted;  // payload files the lists do not name
    bool renamed;                       // on the unpack folder's volume
  };
  const Case cases[] = {
      {"just what the lists name", {}, true},
      {"an unlisted file", {"unlisted.txt"}, false},
      {"an unlisted folder", {"unlisted_dir\\u.txt"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Index 0 holds the same-volume run and index 1 the other-volume run, so the two roads can be
    // compared once both finish.
    std::map<std::string, std::string> trees[2];
    std::string records[2];
    for (const bool otherVolume : {false, true}) {
      Rig rig;
      rig.files.folders = {
          "C:", "C:\\Apps", "C:\\ProgramData", "C:\\ProgramData\\Velmora", "C:\\pkg\\files", "C:\\pkg\\files\\data"};
      rig.files.otherVolume = otherVolume;
      rig.list_("folders.cfg", "data\r\n");
      rig.list_("files.cfg", "a.txt\r\ndata\\b.txt\r\nmissing.txt\r\n");
      for (const char* f : {"a.txt", "data\\b.txt"}) rig.payloadFile(f);
      for (const std::string& f : c.unlisted) {
        rig.payloadFile(f);
        if (f.find('\\') != std::string::npos) rig.files.folders.insert("C:\\pkg\\files\\" + f.substr(0, f.find('\\')));
      }
      rig.install();

      // The rename road is expected only when nothing is unlisted and the payload shares the
      // install volume. Otherwise a.txt and data\b.txt are moved one by one.
      const bool renamed = c.renamed && !otherVolume;
      EXPECT_EQ(payloadMoves(rig), renamed ? 0u : 2u) << otherVolume;
      // A fresh install folder gets a single reset of the whole tree on either road.
      EXPECT_EQ(rig.files.logged("inherit"), std::vector<std::string>{"C:\\Apps\\App"}) << otherVolume;
      for (const auto& [path, bytes] : rig.files.files)
        if (path.starts_with("C:\\Apps\\App\\")) trees[otherVolume][path] = bytes;
      for (const std::string& folder : rig.files.folders)
        if (folder.starts_with("C:\\Apps\\App\\")) trees[otherVolume][folder + "\\"] = "(folder)";
      records[otherVolume] = rig.engine().placed().text();
      // missing.txt still counts toward the maximum: 20 plus three listed files gives 23.
      EXPECT_EQ(rig.logged("pb=").back(), "pb=23") << otherVolume;
      EXPECT_TRUE(rig.engine().problems().empty()) << otherVolume;
    }
    EXPECT_EQ(trees[0], trees[1]);
    EXPECT_EQ(records[0], records[1]);
    // The record lists created folders first, each with a trailing backslash, then placed files,
    // CRLF-separated. missing.txt never appears, since nothing was placed for it.
    EXPECT_EQ(records[0],
              "C:\\Apps\\App\\\r\nC:\\Apps\\App\\data\\\r\nC:\\Apps\\App\\a.txt\r\nC:\\Apps\\App\\data\\b.txt\r\n");
  }
}

// In an install folder that existed, a listed folder new there takes the payload's folder in one
// rename with what it holds (a listed folder inside it too), as a new install folder takes the whole
// payload; the rest move file by file. Either road gives the same tree and record, a renamed
// folder's permissions are reset once, and nothing the rename brought is moved again.
TEST_F(InstallerCore, ANewFolderInAnInstallFolderThatExistedTakesThePayloadsFolderInOneRename) {
  struct Case {
    const char* name;
    std::vector<std::string> unlisted;  // payload files the lists do not name
    std::vector<std::string> renames;
    std::vector<std::string> resets;  // on the unpack folder's volume
  };
  // On the per-file road every placed file is reset one by one, kept\k.txt included.
  const std::vector<std::string> perFileResets = {"C:\\Apps\\App\\a.txt", "C:\\Apps\\App\\kept\\k.txt",
                                                  "C:\\Apps\\App\\data\\b.txt", "C:\\Apps\\App\\data\\sub\\c.txt"};
  const Case cases[] = {
      {"just what the lists name",
       {},
       {"C:\\pkg\\files\\data -> C:\\Apps\\App\\data"},
       {"C:\\Apps\\App\\a.txt", "C:\\Apps\\App\\kept\\k.txt", "C:\\Apps\\App\\data"}},
      {"an unlisted file", {"data\\unlisted.txt"}, {}, perFileResets},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> trees[2];
    std::string records[2];
    for (const bool otherVolume : {false, true}) {
      SCOPED_TRACE(otherVolume ? "another volume" : "the same volume");
      Rig rig;
      // The install folder and kept already exist, while data and data\sub are new.
      rig.files.folders = {"C:",
                           "C:\\Apps",
                           "C:\\Apps\\App",
                           "C:\\Apps\\App\\kept",
                           "C:\\ProgramData",
                           "C:\\ProgramData\\Velmora",
                           "C:\\pkg\\files",
                           "C:\\pkg\\files\\data",
                           "C:\\pkg\\files\\data\\sub",
                           "C:\\pkg\\files\\kept"};
      // A file of the user's inside kept must come through untouched, which the tree comparison
      // checks on both roads.
      rig.files.files["C:\\Apps\\App\\kept\\mine.txt"] = "the user's";
      rig.files.otherVolume = otherVolume;
      rig.list_("folders.cfg", "kept\r\ndata\r\ndata\\sub\r\n");
      rig.list_("files.cfg", "a.txt\r\nkept\\k.txt\r\ndata\\b.txt\r\ndata\\sub\\c.txt\r\nmissing.txt\r\n");
      for (const char* f : {"a.txt", "kept\\k.txt", "data\\b.txt", "data\\sub\\c.txt"}) rig.payloadFile(f);
      for (const std::string& f : c.unlisted) rig.payloadFile(f);
      rig.install();

      // On the rename road only data is renamed, so only a.txt and kept\k.txt move (2). On the
      // per-file road all four listed payload files move.
      const bool renamed = !c.renames.empty() && !otherVolume;
      EXPECT_EQ(payloadMoves(rig), renamed ? 2u : 4u);
      std::vector<std::string> renames = rig.files.logged("rename");
      // Renames whose text does not start with kRoot are dropped, leaving only renames of payload
      // paths.
      std::erase_if(renames, [](const std::string& r) { return !r.starts_with(kRoot); });
      EXPECT_EQ(renames, c.renames);  // tried on either volume
      // When the rename succeeded, the renamed data folder gets one reset in place of separate
      // resets for b.txt and c.txt.
      EXPECT_EQ(rig.files.logged("inherit"), renamed ? c.resets : perFileResets);
      for (const auto& [path, bytes] : rig.files.files)
        if (path.starts_with("C:\\Apps\\App\\")) trees[otherVolume][path] = bytes;
      for (const std::string& folder : rig.files.folders)
        if (folder.starts_with("C:\\Apps\\App\\")) trees[otherVolume][folder + "\\"] = "(folder)";
      records[otherVolume] = rig.engine().placed().text();
      EXPECT_TRUE(rig.engine().problems().empty());
    }
    EXPECT_EQ(trees[0], trees[1]);
    EXPECT_EQ(records[0], records[1]);
    // The record names only what this install created: the new folders data and data\sub, then the
    // four files. The install folder and kept existed before and are left out.
    EXPECT_EQ(records[0],
              "C:\\Apps\\App\\data\\\r\nC:\\Apps\\App\\data\\sub\\\r\nC:\\Apps\\App\\a.txt\r\n"
              "C:\\Apps\\App\\kept\\k.txt\r\nC:\\Apps\\App\\data\\b.txt\r\nC:\\Apps\\App\\data\\sub\\c.txt\r\n");
  }
}

// An installation that starts before any window has shown takes what the start-up's walk found in
// the payload and walks it no more. A system dependency the dependency stage moved out since
// counts as gone: the payload still holds just what the lists name, and its list entry is skipped.
TEST_F(InstallerCore, AnInstallationStartedUnseenTakesTheStartUpsWalkOfThePayload) {
  for (const bool otherVolume : {false, true}) {
    for (const bool judgedAtStart : {false, true}) {
      SCOPED_TRACE(std::string(otherVolume ? "per file" : "renamed") + (judgedAtStart ? ", judged at start" : ""));
      Rig rig;
      rig.files.folders = {"C:",
                           "C:\\Apps",
                           "C:\\ProgramData",
                           "C:\\ProgramData\\Velmora",
                           "C:\\pkg\\files",
                           "C:\\pkg\\files\\data",
                           "C:\\Windows\\SysWOW64"};
      rig.files.otherVolume = otherVolume;
      rig.list_("folders.cfg", "data\r\n");
      rig.list_("files.cfg", "a.txt\r\ndata\\b.txt\r\nlib.dll\r\n");
      rig.list_("dependencies.cfg", "lib.dll\r\n1\r\n");
      for (const char* f : {"a.txt", "data\\b.txt", "lib.dll"}) rig.payloadFile(f);
      // When judgedAtStart is set, the start-up's walk of the payload is stored in state as if
      // taken before any window showed; install() must use it and then clear it.
      if (judgedAtStart)
        rig.state.payloadJudgedUnseen = rig.files.judgePayload(*core::Path::from("C:\\pkg\\files")).entries;
      // Folders walked while building that stored judgement are forgotten, so the count below sees
      // only walks made during install().
      rig.files.judgedFolders.clear();
      rig.install();

      // A stored judgement spares install() its own walk; without one it walks the payload once.
      EXPECT_EQ(rig.files.judgedFolders.size(), judgedAtStart ? 0u : 1u);
      EXPECT_FALSE(rig.state.payloadJudgedUnseen);
      // lib.dll has left for the system folder before placement. Only a.txt and data\b.txt move on
      // the per-file road, and on the same volume the rename road is still taken.
      EXPECT_EQ(payloadMoves(rig), otherVolume ? 2u : 0u);
      EXPECT_EQ(rig.files.files["C:\\Windows\\SysWOW64\\lib.dll"], "bytes of lib.dll");
      // lib.dll is listed in files.cfg too, but it is absent from the record because the payload
      // no longer held it.
      EXPECT_EQ(rig.engine().placed().text(),
                "C:\\Apps\\App\\\r\nC:\\Apps\\App\\data\\\r\nC:\\Apps\\App\\a.txt\r\nC:\\Apps\\App\\data\\b.txt\r\n");
      EXPECT_TRUE(rig.engine().problems().empty());
    }
  }
}

// A link anywhere in the payload, to a folder or a file, takes nothing from it on either road: the
// rename would carry the link into the install, and a move through it what it leads to.
TEST_F(InstallerCore, APayloadHoldingALinkPlacesNothingOnEitherRoad) {
  struct Case {
    const char* name;
    std::string link;
  };
  const Case cases[] = {{"a folder link", "C:\\pkg\\files\\docs"},
                        {"a file link", "C:\\pkg\\files\\a.txt"},
                        {"the payload folder itself", "C:\\pkg\\files"}};
  for (const Case& c : cases) {
    for (const bool otherVolume : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (otherVolume ? ", per file" : ", renamed"));
      velmora::test::scriptedPrompts().reset();
      velmora::test::scriptedPrompts().answer(core::kAnswerOk);
      Rig rig;
      rig.files.folders = {
          "C:", "C:\\Apps", "C:\\ProgramData", "C:\\ProgramData\\Velmora", "C:\\pkg\\files", "C:\\pkg\\files\\docs"};
      rig.files.otherVolume = otherVolume;
      // The fake disk reports just this one path as a link.
      rig.files.links = {c.link};
      rig.list_("folders.cfg", "docs\r\n");
      rig.list_("files.cfg", "a.txt\r\ndocs\\mine.txt\r\n");
      rig.list_("dependencies.cfg", "lib.dll\r\n1\r\n");
      for (const char* f : {"a.txt", "docs\\mine.txt", "lib.dll"}) rig.payloadFile(f);
      // A snapshot of every file before install(), so payload bytes can be checked afterwards.
      const std::map<std::string, std::string> before = rig.files.files;
      rig.install();

      // No logged change may name a path inside the payload or the payload folder itself; the
      // second search catches the folder as an operand followed by a space. This also shows the
      // dependency lib.dll was not moved.
      for (const std::string& change : rig.files.log) {
        EXPECT_EQ(change.find("C:\\pkg\\files\\"), std::string::npos) << change;
        EXPECT_EQ(change.find("C:\\pkg\\files "), std::string::npos) << change;
      }
      for (const auto& [path, bytes] : before) {
        if (path.starts_with("C:\\pkg\\files\\")) {
          EXPECT_EQ(rig.files.files[path], bytes) << path;
        }
      }
      // The listed folders are still created and recorded even though no file is placed.
      EXPECT_EQ(rig.engine().placed().text(), "C:\\Apps\\App\\\r\nC:\\Apps\\App\\docs\\\r\n");
      EXPECT_EQ(rig.engine().problems(),
                std::vector<std::string>{"payload folder: " + c.link + " is a link, and no file was installed"});
    }
  }
}

// A version that climbs out of the package moves nothing, whatever the start-up let through.
TEST_F(InstallerCore, APayloadOrDependencyOutsideThePackageIsNeverTaken) {
  Rig rig;
  // versionedPayload is given with surrounding spaces and still takes effect. The appVersion
  // climbs two levels above the package into a user folder.
  rig.state.installerSettings.versionedPayload = " 1 ";
  rig.state.installerSettings.appVersion = "1\\..\\..\\Users\\u\\Documents";
  rig.files.folders = {"C:", "C:\\Apps", "C:\\ProgramData", "C:\\ProgramData\\Velmora", "C:\\Users\\u\\Documents"};
  rig.files.files["C:\\Users\\u\\Documents\\letter.txt"] = "the user's";
  rig.files.files["C:\\Users\\u\\Documents\\x.dll"] = "the user's";
  rig.list_("files.cfg", "letter.txt\r\n");
  rig.list_("dependencies.cfg", "x.dll\r\n1\r\n");
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  rig.install();
  // No operation of any kind may touch the user's folder: neither the payload move nor the
  // dependency x.dll.
  for (const std::string& change : rig.files.log) EXPECT_EQ(change.find("Documents"), std::string::npos) << change;
  EXPECT_EQ(rig.files.files["C:\\Users\\u\\Documents\\letter.txt"], "the user's");
  // Only the install folder itself is recorded, since nothing from the rejected payload was
  // placed.
  EXPECT_EQ(rig.engine().placed().text(), "C:\\Apps\\App\\\r\n");
  EXPECT_EQ(rig.engine().problems(),
            std::vector<std::string>{"payload folder: it lies outside the package, and no file was installed"});
}

TEST_F(InstallerCore, VersionedPayloadIsTheSourceOfTheFiles) {
  Rig rig;
  rig.state.installerSettings.versionedPayload = " 1 ";
  rig.state.installerSettings.appVersion = "1.2";
  rig.list_("files.cfg", "a.txt\r\n");
  rig.files.files["C:\\pkg\\v1.2\\a.txt"] = "versioned";
  rig.install();
  EXPECT_EQ(rig.files.files["C:\\Apps\\App\\a.txt"], "versioned");
}

// Only C: exists, so C:\Pub\App is made one level at a time, then each listed folder, parent
// before child.
TEST_F(InstallerCore, FoldersAreCreatedLevelByLevelAndAnEmptyLineCreatesNone) {
  Rig rig;
  rig.state.installerSettings.noUninstaller = "1";  // no record folder among the folders made
  rig.files.folders = {"C:"};
  rig.window.folder = "C:\\Pub\\App";
  rig.list_("folders.cfg", "data\r\ndata\\sub\r\n");
  rig.install();
  std::vector<std::string> made;
  for (const std::string& line : rig.files.log)
    if (line.starts_with("mkdir ")) made.push_back(line);
  EXPECT_EQ(made, (std::vector<std::string>{"mkdir C:\\Pub", "mkdir C:\\Pub\\App", "mkdir C:\\Pub\\App\\data",
                                            "mkdir C:\\Pub\\App\\data\\sub"}));

  // An empty line in folders.cfg makes the whole list create nothing, even the data entry before
  // it.
  Rig ended;
  ended.state.installerSettings.noUninstaller = "1";
  ended.list_("folders.cfg", "data\r\n\r\nmore\r\n");
  ended.install();
  EXPECT_TRUE(std::none_of(ended.files.log.begin(), ended.files.log.end(),
                           [](const std::string& l) { return l.starts_with("mkdir"); }));
  EXPECT_EQ(ended.engine().lastListIndex(), -1);  // the file list was read after it
}

// Entries in dependencies.cfg come in pairs of name then flag. A flag of 1 sends the file to the
// system folder; a flag of 0 leaves it for the install folder.
TEST_F(InstallerCore, DependenciesGoToTheSystemFolderAndInstallFolderOnesRegisterAfterTheirFiles) {
  Rig rig;
  rig.list_("dependencies.cfg", "sys.dll\r\n1\r\nthere.dll\r\n1\r\nlocal.ocx\r\n0\r\n");
  rig.list_("files.cfg", "local.ocx\r\n");
  for (const char* f : {"sys.dll", "there.dll", "local.ocx"}) rig.payloadFile(f);
  // A dependency already present in the system folder is left as it was and its payload copy
  // stays, yet it is still registered.
  rig.files.files["C:\\Windows\\SysWOW64\\there.dll"] = "already there";
  rig.install();

  EXPECT_EQ(rig.files.files["C:\\Windows\\SysWOW64\\sys.dll"], "bytes of sys.dll");
  EXPECT_FALSE(rig.files.fileExists(test::at("C:\\pkg\\files\\sys.dll")));
  EXPECT_EQ(rig.files.files["C:\\Windows\\SysWOW64\\there.dll"], "already there");
  EXPECT_TRUE(rig.files.fileExists(test::at("C:\\pkg\\files\\there.dll")));
  // Registration follows list order, each through regsvr32 in silent mode. local.ocx is registered
  // from the install folder, where the file stage moved it.
  EXPECT_EQ(rig.processes.log,
            (std::vector<std::string>{
                "start 2 \"C:\\Windows\\System32\\regsvr32.exe\" /s \"C:\\Windows\\SysWOW64\\sys.dll\"",
                "start 2 \"C:\\Windows\\System32\\regsvr32.exe\" /s \"C:\\Windows\\SysWOW64\\there.dll\"",
                "start 2 \"C:\\Windows\\System32\\regsvr32.exe\" /s \"C:\\Apps\\App\\local.ocx\"",
            }));
  // The file-stage move must be logged for local.ocx, showing that it was placed before
  // registration used its installed path.
  const auto copied = std::find(rig.files.log.begin(), rig.files.log.end(),
                                "move C:\\pkg\\files\\local.ocx -> C:\\Apps\\App\\local.ocx");
  EXPECT_NE(copied, rig.files.log.end());
}

// A font already present in the Fonts folder is not copied, so only new.ttf reaches the shell's
// copy.
TEST_F(InstallerCore, FontsAreCopiedThroughTheShellUnlessPresentOrSkipped) {
  Rig rig;
  rig.list_("fonts.cfg", "new.ttf\r\nhave.ttf\r\n");
  rig.files.files["C:\\Windows\\Fonts\\have.ttf"] = "";
  rig.install();
  EXPECT_EQ(rig.fonts.copied, (std::vector<std::string>{"C:\\pkg\\fonts\\new.ttf"}));
  EXPECT_EQ(rig.logged("Label13=Installing fonts..."), (std::vector<std::string>{"Label13=Installing fonts..."}));

  // Without fonts.cfg the stage shows no caption but still brings the bar to 10.
  Rig skipped;
  skipped.install();
  EXPECT_TRUE(skipped.logged("Label13=Installing fonts...").empty());
  EXPECT_EQ(skipped.logged("pb=")[1], "pb=10");

  Rig failing;
  failing.list_("fonts.cfg", "bad.ttf\r\n");
  // The fake shell copy fails, so the font is named in the end's problems and its answer is
  // queued.
  failing.fonts.succeed = false;
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  failing.install();
  EXPECT_EQ(failing.engine().problems(), (std::vector<std::string>{"font bad.ttf: not installed"}));
}

// Each listed MSI runs with a wait, quietly and logging to its own name plus .log beside it. The
// <> entry is not a valid file name but is still run.
TEST_F(InstallerCore, MsiPackagesRunThenTheTimerReadsTheirLogsAndTheSequenceGoesOn) {
  Rig rig;
  rig.list_("msi.cfg", "one.msi\r\n<>\r\n");
  rig.install();
  EXPECT_EQ(
      rig.processes.log,
      (std::vector<std::string>{
          "wait 1 \"C:\\Windows\\System32\\msiexec.exe\" /qn /lp \"C:\\pkg\\msi\\one.msi.log\" /i "
          "\"C:\\pkg\\msi\\one.msi\"",
          "wait 1 \"C:\\Windows\\System32\\msiexec.exe\" /qn /lp \"C:\\pkg\\msi\\<>.log\" /i \"C:\\pkg\\msi\\<>\""}));
  // install() then stops at the settings-gathering stage with the timer on; the end comes only
  // from msitimer_Timer.
  EXPECT_EQ(rig.window.stage, "Gathering settings...");
  EXPECT_TRUE(rig.window.msiTimer);
  EXPECT_FALSE(rig.window.endButtons);

  // The second log cannot be: its error, then its path, and the installation goes on.
  rig.files.files["C:\\pkg\\msi\\one.msi.log"] =
      "Property(S): ProductCode = {111}\r\nProperty(S): ProductCode = {222}\r\n";
  velmora::test::ScriptedPrompts& prompts = velmora::test::scriptedPrompts();
  prompts.answer(core::kAnswerOk);
  prompts.answer(core::kAnswerOk);
  // The unreadable second log gives an empty code, leaving one code per msi.cfg entry. It raises
  // two boxes, its error text then its path.
  rig.engine().msitimer_Timer();
  EXPECT_FALSE(rig.window.msiTimer);
  EXPECT_EQ(rig.engine().productCodes(), (std::vector<std::string>{"{222}", ""}));
  ASSERT_EQ(prompts.messageBoxes().size(), 2u);
  EXPECT_EQ(prompts.messageBoxes()[0].text, "123The filename, directory name, or volume label syntax is incorrect.");
  EXPECT_EQ(prompts.messageBoxes()[1].text, "C:\\pkg\\msi\\<>.log");
  for (const core::MessageBoxRequest& message : prompts.messageBoxes()) {
    EXPECT_EQ(message.style, 0u);  // OK, no icon
    EXPECT_EQ(message.caption, kInstallerTitle);
  }
  // In an attended run the log errors are shown as they happen rather than gathered into problems,
  // so the end reads Complete!.
  EXPECT_TRUE(rig.engine().problems().empty());
  EXPECT_TRUE(rig.window.endButtons);
  EXPECT_EQ(rig.window.stage, "Complete!");
}

// updateMode "i" runs unattended: the missing log becomes a problem instead of immediate boxes.
// The single message box is the end summary, which names the log.
TEST_F(InstallerCore, AnUnattendedUpdateShowsNoLogMessageAndNamesTheLogInItsEndSummary) {
  Rig rig;
  rig.state.installerSettings.updateMode = "i";
  rig.list_("msi.cfg", "one.msi\r\n");
  rig.install();
  velmora::test::ScriptedPrompts& prompts = velmora::test::scriptedPrompts();
  prompts.answer(core::kAnswerOk);
  rig.engine().msitimer_Timer();
  EXPECT_EQ(rig.engine().problems(),
            (std::vector<std::string>{
                "MSI log C:\\pkg\\msi\\one.msi.log: could not be read (The system cannot find the file specified.)"}));
  ASSERT_EQ(prompts.messageBoxes().size(), 1u);
  EXPECT_NE(prompts.messageBoxes()[0].text.find("one.msi.log"), std::string::npos);
  EXPECT_EQ(rig.window.stage, "Completed with errors");
}

// Without msi.cfg no process runs, the timer is never touched and no product code is gathered. The
// packs and the end run within install() itself.
TEST_F(InstallerCore, WithoutMsiPackagesThePacksAndTheEndFollowAtOnce) {
  Rig rig;
  rig.install();
  EXPECT_TRUE(rig.processes.log.empty());
  EXPECT_TRUE(rig.logged("msitimer").empty());
  EXPECT_TRUE(rig.logged("Label13=Gathering settings...").empty());
  EXPECT_TRUE(rig.engine().productCodes().empty());
  EXPECT_TRUE(rig.window.endButtons);
}

// The installer copies each chosen pack itself, folders made before what they hold, empty ones
// too; no batch or tool runs, and a copy that fails is told.
TEST_F(InstallerCore, ChosenPacksAreCopiedByTheInstallerAndAPackWithoutTargetIsSkipped) {
  Rig rig;
  // Each pack row starts with its name and target. A fourth field of "1" chooses it, while " 1"
  // with a leading space does not, so Spaced is not copied. <> leads to the install folder and
  // User MyDocuments to the user's documents folder, as the expectations below show.
  rig.state.packList = {{"Extra", "<>\\extra", "", "1", "", "", ""},
                        {"Spaced", "<>\\s", "", " 1", "", "", ""},
                        {"Docs", "User MyDocuments\\Docs", "", "1", "", "", ""},
                        {"Nowhere", "User MyDocuments\\", "", "1", "", "", ""}};
  rig.state.packCount = 4;
  // Extra\empty is an empty pack folder that must still be made at the target; sub\deeper must
  // exist before b.txt is copied into it.
  rig.files.folders.insert({"C:\\pkg\\packages\\Extra\\sub\\deeper", "C:\\pkg\\packages\\Extra\\sub",
                            "C:\\pkg\\packages\\Extra\\empty", "C:\\pkg\\packages\\Docs"});
  rig.files.files["C:\\pkg\\packages\\Extra\\a.txt"] = "a";
  rig.files.files["C:\\pkg\\packages\\Extra\\sub\\deeper\\b.txt"] = "b";
  rig.files.files["C:\\pkg\\packages\\Spaced\\s.txt"] = "s";
  rig.files.files["C:\\pkg\\packages\\Docs\\locked.txt"] = "d";
  // The Docs copy of locked.txt is refused, so its problem carries the system's access-denied
  // text.
  rig.files.failCopiesTo = {"C:\\Users\\u\\Documents\\Docs\\locked.txt"};
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  rig.install();

  EXPECT_EQ(rig.files.files["C:\\Apps\\App\\extra\\a.txt"], "a");
  EXPECT_EQ(rig.files.files["C:\\Apps\\App\\extra\\sub\\deeper\\b.txt"], "b");
  EXPECT_TRUE(rig.files.folderExists(test::at("C:\\Apps\\App\\extra\\empty")));
  EXPECT_FALSE(rig.files.folderExists(test::at("C:\\Apps\\App\\s")));
  EXPECT_TRUE(rig.files.folderExists(test::at("C:\\Users\\u\\Documents\\Docs")));
  EXPECT_TRUE(rig.processes.log.empty());
  // Nowhere ends at the documents folder with no subfolder after it, and counts as having no
  // target folder.
  EXPECT_EQ(
      rig.engine().problems(),
      (std::vector<std::string>{"pack Docs: C:\\Users\\u\\Documents\\Docs\\locked.txt not copied (Access is denied.)",
                                "pack Nowhere: it has no target folder and was not installed"}));
  EXPECT_EQ(rig.window.item, "");
  // The caption names each pack while its copy runs and is cleared at the end. Spaced and Nowhere
  // never appear, since neither was copied.
  EXPECT_EQ(rig.logged("filecopier="),
            (std::vector<std::string>{"filecopier=... Extra", "filecopier=... Docs", "filecopier="}));
}

// The machine names no local application-data folder: the location leaves a relative name, which
// would copy the pack below whatever folder the installer runs in.
TEST_F(InstallerCore, APackWhoseFolderTheMachineDoesNotNameIsNotCopiedRelativeToTheInstaller) {
  Rig rig;
  // This machine names no local application-data folder, so the location cannot resolve and the
  // pack is reported as having no target.
  rig.state.packList = {{"Cache", "User Local ApplicationData\\Cache", "", "1", "", "", ""}};
  rig.state.packCount = 1;
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  rig.install();

  EXPECT_TRUE(rig.processes.log.empty());
  EXPECT_EQ(rig.engine().problems(),
            (std::vector<std::string>{"pack Cache: it has no target folder and was not installed"}));
}

TEST_F(InstallerCore, ShortcutsFollowTheTicksAndWindows7PinsThroughATemporaryShortcut) {
  Rig rig;
  // The spaces around appName and after mainExecutable are trimmed for the Start Menu shortcut,
  // its target and the temporary pin shortcut.
  rig.state.installerSettings.appName = " My App ";
  rig.state.installerSettings.mainExecutable = "app.exe ";
  rig.state.installerSettings.shortcutTooltip = "Runs it";
  rig.state.installerSettings.shortcutArguments = "-x";
  rig.state.installerSettings.noUninstaller = "1";  // the pin ends the disk's log
  rig.window.ticked = {core::InstallerOption::startMenuShortcut, core::InstallerOption::desktopShortcut,
                       core::InstallerOption::quickLaunchShortcut};
  // tmp is empty, so the temporary shortcut is made in temp's folder, C:\T.
  rig.environment = {{"tmp", ""}, {"temp", "C:\\T"}};
  rig.install();

  ASSERT_EQ(rig.shortcuts.saved.size(), 3u);
  const Shortcut expected{.path = *core::Path::from("C:\\ProgramData\\Start Menu\\Programs\\My App.lnk"),
                          .targetPath = *core::Path::from("C:\\Apps\\App\\app.exe"),
                          .description = "Runs it",
                          .arguments = "-x",
                          .workingDirectory = *core::Path::from("C:\\Apps\\App")};
  EXPECT_EQ(rig.shortcuts.saved[0], expected);
  EXPECT_EQ(rig.shortcuts.saved[1].path.text(), "C:\\Users\\u\\Desktop\\ My App .lnk");
  EXPECT_EQ(rig.shortcuts.saved[2].path.text(), "C:\\T\\My App.lnk");
  // With noUninstaller set, the pin is the last disk work: the temporary shortcut is saved,
  // pinned, then deleted.
  const std::vector<std::string> tail(rig.files.log.end() - 3, rig.files.log.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"save C:\\T\\My App.lnk", "pin C:\\T\\My App.lnk", "delete C:\\T\\My App.lnk"}));

  // On XP the quick-launch tick saves a real shortcut in the user's Quick Launch folder and
  // nothing is pinned.
  Rig xp;
  xp.windowsVersion = "Windows XP";
  xp.window.ticked.insert(core::InstallerOption::quickLaunchShortcut);
  xp.install();
  ASSERT_EQ(xp.shortcuts.saved.size(), 1u);
  EXPECT_EQ(xp.shortcuts.saved[0].path.text(),
            "C:\\Users\\u\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\App.lnk");
  EXPECT_TRUE(xp.shortcuts.pins.empty());

  // With nothing ticked no shortcut is saved, yet the Desktop and AllUsersPrograms folders are
  // still read.
  Rig none;
  none.install();
  EXPECT_TRUE(none.shortcuts.saved.empty());
  EXPECT_EQ(none.shortcuts.specialFolderReads, (std::vector<std::string>{"Desktop", "AllUsersPrograms"}));
}

TEST_F(InstallerCore, ExecutablesStartHiddenInOrderUnlessTheListIsMarkedEmpty) {
  Rig rig;
  rig.list_("executables.cfg", "a.exe\r\nb.exe\r\n");
  rig.install();
  // Executables run hidden from the package's executables folder in list order, with the animation
  // shown and one caption.
  EXPECT_EQ(rig.processes.log,
            (std::vector<std::string>{"hidden C:\\pkg\\executables\\a.exe", "hidden C:\\pkg\\executables\\b.exe"}));
  EXPECT_TRUE(rig.window.animation);
  EXPECT_EQ(rig.logged("Label13=Running executables...").size(), 1u);

  // An empty executables.cfg still plays the animation but runs nothing.
  Rig empty;
  empty.list_("executables.cfg", "");
  empty.install();
  EXPECT_TRUE(empty.window.animation);
  EXPECT_TRUE(empty.processes.log.empty());

  // With no executables.cfg the stage is skipped: no animation and no caption.
  Rig marked;
  marked.install();
  EXPECT_FALSE(marked.window.animation);
  EXPECT_TRUE(marked.logged("Label13=Running executables...").empty());
}

// A list entry or pack name that would lead out of the folder it is named in is told, and nothing
// of that name is run, copied or written, whatever the start-up let through.
TEST_F(InstallerCore, ANameThatWouldLeaveItsFolderIsNeitherRunNorCopied) {
  struct Case {
    const char* list;
    const char* bytes;
    std::string problem;
  };
  const Case cases[] = {
      {"msi.cfg", "..\\..\\Windows\\evil.msi\r\n",
       "MSI package ..\\..\\Windows\\evil.msi: it lies outside the package's msi folder and was not installed"},
      {"msi.cfg", "C:\\Windows\\evil.msi\r\n",
       "MSI package C:\\Windows\\evil.msi: it lies outside the package's msi folder and was not installed"},
      {"executables.cfg", "..\\..\\Windows\\evil.exe\r\n",
       "executable ..\\..\\Windows\\evil.exe: it lies outside the package's executables folder and was not run"},
      {"fonts.cfg", "..\\..\\evil.ttf\r\n", "font ..\\..\\evil.ttf: not installed"},
      {"packages.cfg", "..\\..\\Users\\u\\evil",
       "pack ..\\..\\Users\\u\\evil: it lies outside the package's packages folder and was not installed"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Pack names come from packList rather than a list file, so the packages case puts the name
    // there and chooses it.
    if (std::string(c.list) == "packages.cfg") {
      rig.state.packList = {{c.bytes, "<>\\extra", "", "1", "", "", ""}};
      rig.state.packCount = 1;
    } else {
      rig.list_(c.list, c.bytes);
    }
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);  // the end's list of what was not installed
    rig.install();
    // MSI entries leave the timer running, so it is fired to reach the end and its problem list.
    if (rig.window.msiTimer) rig.engine().msitimer_Timer();
    const auto problems = rig.engine().problems();
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end()) << c.bytes;
    for (const std::string& run : rig.processes.log) EXPECT_EQ(run.find("evil"), std::string::npos) << run;
    for (const std::string& change : rig.files.log) EXPECT_EQ(change.find("evil"), std::string::npos) << change;
    // The fonts case may report only "not installed", but no font may reach the shell's copy in
    // any case.
    EXPECT_TRUE(rig.fonts.copied.empty()) << c.bytes;
  }
}

TEST_F(InstallerCore, TheRestorePointIsAskedForOnlyWhenChosenAndItsFailureIsShown) {
  Rig off;
  off.install();
  // Without createRestorePoint no restore point is requested at all.
  EXPECT_EQ(off.processes.restorePoints, 0);

  Rig failing;
  failing.state.installerSettings.createRestorePoint = "1";
  // restoreResult 5 makes the request fail.
  failing.processes.restoreResult = 5;
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  failing.install();
  // The restore point comes first: its caption is the first Label13 and its request the first
  // process entry.
  EXPECT_EQ(failing.logged("Label13=")[0], "Label13=Creating a restore point...");
  EXPECT_EQ(failing.processes.log[0], "restore Automatic Restore Point");
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text, "Fail to create restore point");
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].style, 0u);
  // The failed restore point is shown in a plain message box but not counted as a problem, so the
  // end still reads Complete!.
  EXPECT_EQ(failing.window.stage, "Complete!");
}

TEST_F(InstallerCore, ACutFileListIsReported) {
  Rig rig;
  std::string lines;
  // 32749 entries exceed the limit of 32747 by 2.
  for (std::size_t i = 0; i < 32749; ++i) lines += "f\r\n";
  rig.list_("files.cfg", lines);
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  rig.install();
  // The bar maximum becomes 20 + 32747 = 32767, so the cut list still fits, and the two dropped
  // entries are reported as one problem.
  EXPECT_EQ(rig.window.max, 32767);
  EXPECT_EQ(rig.engine().problems(),
            (std::vector<std::string>{"files.cfg: 2 entries beyond the limit of 32747 were left out"}));
}

}  // namespace
}  // namespace installer
