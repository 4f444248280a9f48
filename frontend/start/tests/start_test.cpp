// The start screen on a scratch workspace under Wine: the project list, the
// selection and lastproject, opening, creating with the real copy, removing
// with the real batch file, the name check and the placeholders.
#include "frontend/start/start.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "core/formats/text_lines.h"
#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/tests/cut_texts.h"
#include "frontend/project/front_end.h"
#include "frontend/start/start_rules.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/text_extent.h"
#include "tests/support/whole_files.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;
using velmora::test::scriptedPrompts;

// The status text of a removal that worked, as the window writes it.
constexpr const char* kRemoved = "Project removel successfuly!";

// If the write fails, ASSERT_TRUE here ends only this helper, not the test that called it.
void writeFile(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(velmora::test::writeWholeFile(path, bytes));
}

// The first lines of "mainsettings.cfg" as a save writes them, every other line empty.
std::string settingsFor(const std::string& app, const std::string& author) {
  std::vector<std::string> lines(56);
  lines[0] = app;
  lines[1] = author;
  return core::writeLines(lines);
}

// Sends a key through the message loop's own path (the dialog manager first),
// as a key the user presses.
void pressEnter(HWND window) {
  // Window, message and key, with no lParam, as the message loop would pass them on.
  MSG msg{window, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  // When the dialog manager takes the key, as it does for Enter on a default button, the message
  // is handled and must not be dispatched a second time.
  if (IsDialogMessageA(GetAncestor(window, GA_ROOT), &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

// Raises Click straight on the control. The tests also use it while Create is disabled, and expect
// nothing to be made.
void click(forms::Control& control) { control.raise(forms::Event::Click); }

class StartScreenTest : public ::testing::Test {
 protected:
  // Each test gets its own registry key and scratch workspace named after it, so a stored
  // lastproject or a leftover folder from one test never reaches another.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    values.productRegKey = std::string("HKCU\\Software\\VelmoraTest-Start-") + info->name();
    ASSERT_TRUE(core::CreateRegistryKey(values.settingsKey()));
    // The workspace name holds a space and a percent sign, so every batch file the screen writes
    // must quote and double them to work.
    workspace = velmora::test::scratchFolder(std::string("start ws% ") + info->name());
    values.workspaceFolder = core::Path::from(workspace);
    // These are the two folders a workspace has before the screen runs; project folders and the
    // background copy are looked for inside them.
    fs::create_directories(workspace + "\\myinstallers");
    fs::create_directories(workspace + "\\backgrounds");
    // The open callback only records the path, so a test can tell which entry was opened without
    // any project being read.
    main = std::make_unique<mainfrm>(links, values, disk,
                                     [this](const std::string& file, const std::string&) { opened.push_back(file); });
    screen = std::make_unique<start>(*main, startHidden);
  }
  // The start window is destroyed first, since it holds a reference to the main window.
  void TearDown() override {
    screen.reset();
    main.reset();
    // substr(5) drops "HKCU\\", leaving the path under HKEY_CURRENT_USER that both calls need.
    RegDeleteTreeA(HKEY_CURRENT_USER, values.productRegKey.substr(5).c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, values.productRegKey.substr(5).c_str());
    // By this point, every scripted prompt answer a test queued must have been asked for.
    velmora::test::expectAllAnswersUsed();
  }

  std::string project(const std::string& name) { return workspace + "\\myinstallers\\" + name; }
  void makeProject(const std::string& name, const std::string& app, const std::string& author) {
    fs::create_directories(project(name));
    writeFile(project(name) + "\\mainsettings.cfg", settingsFor(app, author));
  }
  std::vector<std::string> listed() {
    std::vector<std::string> entries;
    for (int i = 0; i < screen->Combo1->ListCount(); ++i) entries.push_back(screen->Combo1->List(i));
    return entries;
  }
  // Gives the list size when the entry is absent.
  int positionOf(const std::string& entry) {
    const auto entries = listed();
    return static_cast<int>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
  }
  // Gives -1 when no position has been stored.
  int storedLastproject() { return core::GetRegistryDword(values.settingsKey(), "lastproject", -1); }
  // Focus comes first, so the placeholder is cleared and its grey italic look dropped before the
  // text arrives, as when a user types.
  void typeName(const std::string& name) {
    screen->Text1->raise(forms::Event::GotFocus);
    screen->Text1->setText(name);
  }

  forms::TestSession session;
  MainWindowLinks links;  // the main window's links do nothing here
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::string workspace;
  std::vector<std::string> opened;
  std::unique_ptr<mainfrm> main;
  std::unique_ptr<start> screen;
};

// A hidden system file is not listed, while a plain stray file is. With no stored position nothing
// is selected, and Open stays disabled.
TEST_F(StartScreenTest, ListsProjectsAndStrayFilesButNotHiddenEntriesAndShowsTheSelection) {
  makeProject("Alpha", "Alpha App", "Alpha Inc");
  fs::copy_file(values.picture("default.png")->text(), project("Alpha") + "\\logo.png");
  fs::create_directories(project("Beta"));
  writeFile(project("notes.txt"), "stray");
  writeFile(project("desktop.ini"), "[.ShellClassInfo]");
  SetFileAttributesA(project("desktop.ini").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  screen->Show();

  const auto entries = listed();
  EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
            (std::set<std::string>{"Alpha", "Beta", "notes.txt"}));
  EXPECT_EQ(entries.size(), 3u);
  EXPECT_EQ(screen->Combo1->ListIndex(), -1);
  EXPECT_EQ(screen->Label5->Caption(), "none selected");
  EXPECT_FALSE(screen->Command4->Enabled());

  // Selecting an entry reads its settings and logo and stores its position at once.
  screen->Combo1->setListIndex(positionOf("Alpha"));
  EXPECT_EQ(screen->Label5->Caption(), "Alpha App");
  EXPECT_EQ(screen->Label7->Caption(), "Alpha Inc");
  EXPECT_NE(screen->logo->ImageType(), 0);
  EXPECT_EQ(storedLastproject(), positionOf("Alpha"));
  EXPECT_TRUE(screen->Command4->Enabled());

  // An entry without settings or a logo empties the labels and the picture, yet its position is
  // still stored.
  screen->Combo1->setListIndex(positionOf("notes.txt"));
  EXPECT_EQ(screen->Label5->Caption(), "");
  EXPECT_EQ(screen->Label7->Caption(), "");
  EXPECT_EQ(screen->logo->ImageType(), 0);
  EXPECT_EQ(storedLastproject(), positionOf("notes.txt"));

  // Opening passes the entry's full path, whatever the entry is.
  screen->alphaPicture1->raise(forms::Event::Click);
  EXPECT_EQ(opened, (std::vector<std::string>{project("notes.txt")}));
}

TEST_F(StartScreenTest, LastprojectIsAPositionAndOneOutsideTheListSelectsNothing) {
  makeProject("One", "First", "");
  makeProject("Two", "Second", "");
  ASSERT_TRUE(core::SetRegistryDword(values.settingsKey(), "lastproject", 1));
  screen->Show();
  EXPECT_EQ(screen->Combo1->ListIndex(), 1);
  // The listing order is not fixed, so the expected caption is taken from whichever entry sits at
  // position 1.
  EXPECT_EQ(screen->Label5->Caption(), screen->Combo1->List(1) == "One" ? "First" : "Second");

  // With Two gone, position 1 lies outside the one-entry list: nothing is selected, and the stored
  // 1 stays for later.
  screen->Unload();
  fs::remove_all(project("Two"));
  screen->Show();
  EXPECT_EQ(screen->Combo1->ListIndex(), -1);
  EXPECT_FALSE(screen->Command4->Enabled());
  EXPECT_EQ(storedLastproject(), 1);
}

TEST_F(StartScreenTest, EnterInTheListOpensTheProjectInTheMainWindow) {
  makeProject("Alpha", "Alpha App", "Alpha Inc");
  screen->Show();
  screen->Combo1->setListIndex(0);
  pressEnter(screen->Combo1->hwnd());
  ASSERT_TRUE(main->loaded());
  EXPECT_TRUE(main->Visible());
  EXPECT_EQ(main->Text2->Text(), project("Alpha"));
  EXPECT_EQ(main->Text1->Text(), "Alpha App");
  EXPECT_FALSE(screen->Visible());
  EXPECT_TRUE(screen->Enabled());
}

// For verdict none, given by the empty name and the placeholder, the status line keeps the text
// before it, which is why those cases expect the control-character message.
TEST_F(StartScreenTest, InvalidOrExistingNamesKeepCreateDisabled) {
  makeProject("Alpha", "Alpha App", "");
  screen->Show();
  struct Case {
    std::string name;
    bool enabled;
    std::string loading;
  } cases[] = {
      {"Fresh App", true, ""},
      {"Alpha", false, std::string(kProjectExists)},
      {"ALPHA", false, std::string(kProjectExists)},
      {"..\\outside", false, "A name cannot hold \\ / : * ? \" < > |"},
      {"..", false, "A name cannot end in a dot or a space."},
      {"a/b", false, "A name cannot hold \\ / : * ? \" < > |"},
      {"CON", false, "\"CON\" is a name Windows reserves."},
      {"Caf\xE9", false, "A name can hold ASCII characters only."},
      {"tab\there", false, "A name cannot hold control characters."},
      {"Application name", false, "A name cannot hold control characters."},  // the last text stays
      {"", false, "A name cannot hold control characters."},
  };
  for (const auto& c : cases) {
    screen->Text1->setText(c.name);
    EXPECT_EQ(screen->Command1->Enabled(), c.enabled) << c.name;
    // Browsing is offered only when Create is, for a valid name.
    EXPECT_EQ(screen->Command3->Enabled(), c.enabled) << c.name;
    EXPECT_EQ(screen->loading->Caption(), c.loading) << c.name;
    // The reason shows whole in the status line, and pointing at the name keeps it.
    EXPECT_EQ(test::cutTexts(*screen), std::vector<std::string>{}) << c.name;
    // Hover help is checked only where a refusal or existence message is showing.
    if (c.loading.empty() || c.name.empty() || c.name == "Application name") continue;
    screen->Text1->raise(forms::Event::MouseMove);
    EXPECT_EQ(screen->loading->Caption(), c.loading) << c.name;
  }
  // Over a valid name, the pointer shows the field's help instead.
  screen->Text1->setText("Fresh App");
  screen->Text1->raise(forms::Event::MouseMove);
  EXPECT_EQ(screen->loading->Caption(), "Application's name");
  // For a refused name, neither Enter nor a click makes a folder outside "myinstallers" or loads
  // the main window.
  screen->Text1->setText("..\\outside");
  pressEnter(screen->Text1->hwnd());
  screen->Command1->raise(forms::Event::Click);
  EXPECT_FALSE(fs::exists(workspace + "\\outside"));
  EXPECT_TRUE(screen->loaded());
  EXPECT_FALSE(main->loaded());
}

TEST_F(StartScreenTest, PlaceholdersEmptyOnFocusAndComeBackWhenLeftEmpty) {
  screen->Show();
  // Focus empties a box that shows its placeholder, and leaving the box empty brings back the
  // placeholder with its grey italic look.
  screen->Text1->raise(forms::Event::GotFocus);
  EXPECT_EQ(screen->Text1->Text(), "");
  screen->Text1->raise(forms::Event::LostFocus);
  EXPECT_EQ(screen->Text1->Text(), "Application name");
  EXPECT_TRUE(screen->Text1->font().italic);
  EXPECT_EQ(screen->Text1->ForeColor(), 0x808080u);
  // Typed text takes the normal window text colour and an upright font, and it stays when focus
  // leaves.
  screen->Text3->raise(forms::Event::GotFocus);
  screen->Text3->setText("Ann");
  EXPECT_FALSE(screen->Text3->font().italic);
  EXPECT_EQ(screen->Text3->ForeColor(), forms::vbWindowText);
  screen->Text3->raise(forms::Event::LostFocus);
  EXPECT_EQ(screen->Text3->Text(), "Ann");

  // The folder dialog needs a name first; a cancelled second choice keeps the first.
  screen->Command3->raise(forms::Event::Click);
  // With the placeholder still as the name, no folder dialog opens.
  EXPECT_TRUE(scriptedPrompts().folderDialogs().empty());
  typeName("Tool");
  scriptedPrompts().answerFolder("C:\\first");
  // Focusing the source box while it shows its placeholder opens the folder dialog.
  screen->Text2->raise(forms::Event::GotFocus);
  ASSERT_EQ(scriptedPrompts().folderDialogs().size(), 1u);
  EXPECT_EQ(screen->Text2->Text(), "C:\\first");
  // An empty answer stands for a cancelled dialog.
  scriptedPrompts().answerFolder("");
  screen->Command3->raise(forms::Event::Click);
  EXPECT_EQ(screen->Text2->Text(), "C:\\first");
}

// A percent sign in the project name, the source folder and a copied file name exercises the
// doubling in copyfiles.bat.
TEST_F(StartScreenTest, CreateBuildsTheTreeSavesAndTheCopyArrivesWhole) {
  fs::copy_file(values.picture("default.png")->text(), workspace + "\\backgrounds\\Default.jpg");
  const std::string source = velmora::test::scratchFolder("start source 100%");
  fs::create_directories(source + "\\data\\empty");
  fs::create_directories(source + "\\data\\lang");
  writeFile(source + "\\app.exe", "MZ app");
  writeFile(source + "\\data\\lang\\en 100%.txt", "english");
  screen->Show();
  typeName("Tool 5%");
  screen->Text3->raise(forms::Event::GotFocus);
  screen->Text3->setText("Ann Author");
  screen->Text2->setText(source);
  // Enter in the name box is enough to create the project.
  pressEnter(screen->Text1->hwnd());

  const std::string folder = project("Tool 5%");
  // Each of the six subfolders that makeProjectTree creates is there.
  for (const char* sub : {"files", "executables", "fonts", "packages", "settingsset", "msi"})
    EXPECT_TRUE(fs::is_directory(folder + "\\" + sub)) << sub;
  // logo.png is copied from default.png, which also hides noway[1], and 1.jpg comes from the
  // workspace's backgrounds\\Default.jpg.
  EXPECT_TRUE(fs::exists(folder + "\\logo.png"));
  EXPECT_TRUE(fs::exists(folder + "\\1.jpg"));
  EXPECT_FALSE(main->noway[1].Visible());
  EXPECT_EQ(main->Caption(), "Velmora ~ Tool 5%");
  EXPECT_EQ(main->Text9->Text(), "Ann Author");
  EXPECT_EQ(main->Text2->Text(), folder);
  EXPECT_TRUE(main->Visible());
  // The start window unloads once the main window is shown.
  EXPECT_FALSE(screen->loaded());
  const auto settings = velmora::test::readWholeFile(folder + "\\mainsettings.cfg");
  ASSERT_TRUE(settings.has_value());
  // The first save wrote the typed name and author as the first two lines of the settings.
  EXPECT_EQ(core::readLines(*settings, 2).lines, (std::vector<std::string>{"Tool 5%", "Ann Author"}));

  // The copy was waited for: its batch file has deleted itself.
  ASSERT_FALSE(fs::exists(workspace + "\\copyfiles.bat"));
  EXPECT_EQ(velmora::test::readWholeFile(folder + "\\files\\app.exe"), "MZ app");
  EXPECT_EQ(velmora::test::readWholeFile(folder + "\\files\\data\\lang\\en 100%.txt"), "english");
  EXPECT_TRUE(fs::exists(folder + "\\mainsettings.cfg"));
  fs::remove_all(source);
}

// "ü" as the ANSI functions take it.
std::string ansiUmlaut() {
  char bytes[8] = {};
  const int length = WideCharToMultiByte(CP_ACP, 0, L"\u00fc", 1, bytes, sizeof bytes, nullptr, nullptr);
  return std::string(bytes, static_cast<std::size_t>(length));
}

// cmd reads "copyfiles.bat" in the OEM code page, where the ANSI "ü" is another
// letter: the source folder must still be found and copied whole.
TEST_F(StartScreenTest, CreateFromASourceFolderWithANonAsciiNameHoldsItsFiles) {
  // The folder and file names are built from the ANSI bytes, which cmd sees differently when it
  // reads the batch file in the OEM code page.
  const std::string source = velmora::test::scratchFolder("start non-ASCII") + "\\Z" + ansiUmlaut() + "rich Notes";
  ASSERT_TRUE(CreateDirectoryA(source.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((source + "\\Gr" + ansiUmlaut() + "n").c_str(), nullptr));
  writeFile(source + "\\app.exe", "MZ app");
  writeFile(source + "\\Gr" + ansiUmlaut() + "n\\" + ansiUmlaut() + ".txt", "umlaut");
  screen->Show();
  typeName("Zurich Notes");
  screen->Text2->setText(source);
  click(*screen->Command1);

  const std::string files = project("Zurich Notes") + "\\files";
  EXPECT_EQ(velmora::test::readWholeFile(files + "\\app.exe"), "MZ app");
  EXPECT_EQ(velmora::test::readWholeFile(files + "\\Gr" + ansiUmlaut() + "n\\" + ansiUmlaut() + ".txt"), "umlaut");
  // No message box means the copy reported no failure.
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  EXPECT_FALSE(fs::exists(workspace + "\\copyfiles.bat"));
  // The save waited for the copy, so the project lists the copied files.
  const auto listed = velmora::test::readWholeFile(project("Zurich Notes") + "\\files.cfg");
  ASSERT_TRUE(listed);
  EXPECT_NE(listed->find("app.exe"), std::string::npos);
}

TEST_F(StartScreenTest, ACopyThatFailsIsToldAndTheProjectIsStillMade) {
  const std::string source = velmora::test::scratchFolder("start gone") + "\\no such folder";
  // The answer is queued before the warning it dismisses.
  scriptedPrompts().answer(IDOK);
  screen->Show();
  typeName("Lost Source");
  screen->Text2->setText(source);
  click(*screen->Command1);

  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text, copyFailedMessage(source));
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
  // The project is still made and saved despite the failed copy, and neither the batch file nor
  // the failure marker is left behind.
  EXPECT_TRUE(fs::exists(project("Lost Source") + "\\mainsettings.cfg"));
  EXPECT_FALSE(fs::exists(workspace + "\\copyfiles.bat"));
  EXPECT_FALSE(fs::exists(workspace + "\\copyfiles.failed"));
}

// A relative source would be read against the folder the front end was started in: what lies
// there is not copied, though such a folder exists.
TEST_F(StartScreenTest, ASourceFolderThatIsNoFullPathIsToldAndNothingIsCopied) {
  const std::string current = velmora::test::scratchFolder("start relative source");
  ASSERT_TRUE(CreateDirectoryA((current + "\\apps").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((current + "\\apps\\tool").c_str(), nullptr));
  writeFile(current + "\\apps\\tool\\app.exe", "MZ elsewhere");
  char previous[MAX_PATH] = {};
  ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, previous), 0u);
  // The current folder is changed so that the relative path would name a real folder holding a
  // file.
  ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
  scriptedPrompts().answer(IDOK);
  screen->Show();
  typeName("Relative Source");
  screen->Text2->setText("apps\\tool");
  click(*screen->Command1);
  // The folder is restored before any assertion can end the test, so later tests do not run in the
  // scratch folder.
  SetCurrentDirectoryA(previous);

  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text, copyFailedMessage("apps\\tool"));
  EXPECT_TRUE(fs::exists(project("Relative Source") + "\\mainsettings.cfg"));
  // Nothing from the relative folder reached the project's files.
  EXPECT_FALSE(fs::exists(project("Relative Source") + "\\files\\app.exe"));
  EXPECT_FALSE(fs::exists(workspace + "\\copyfiles.bat"));
}

// The name check sees a hidden folder as the folder it is: Create is not offered, and the folder
// is not taken over.
TEST_F(StartScreenTest, CreateOverAHiddenFolderOfThatNameIsRefusedAndLeavesItAsItWas) {
  const std::string hidden = project("Hidden");
  fs::create_directories(hidden);
  writeFile(hidden + "\\mine.txt", "kept");
  // A hidden folder holding a file of its own, which Create must leave untouched.
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  screen->Show();
  typeName("Hidden");
  EXPECT_FALSE(screen->Command1->Enabled());
  // The status line shows the same text as for an existing entry.
  EXPECT_EQ(screen->loading->Caption(), nameVerdictText("Hidden", true));
  // Clicking the disabled button still makes nothing: the window stays loaded, and the folder
  // gains no subfolders.
  click(*screen->Command1);

  EXPECT_TRUE(screen->loaded());
  EXPECT_FALSE(main->loaded());
  EXPECT_FALSE(fs::exists(hidden + "\\files"));
  EXPECT_EQ(velmora::test::readWholeFile(hidden + "\\mine.txt"), "kept");
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(StartScreenTest, CreateWithoutASourceFolderWritesNoBatchFileAndKeepsTheAuthorDefault) {
  screen->Show();
  typeName("Plain");
  // The author default is read from the main window, loaded once before Create, so it can be
  // compared with what Create leaves.
  const std::string authorDefault = [&] {
    main->load();
    return main->Text9->Text();
  }();
  screen->Command1->raise(forms::Event::Click);
  EXPECT_TRUE(fs::is_directory(project("Plain") + "\\files"));
  // Without a source folder, "files" stays empty and no batch file is written. With no
  // backgrounds\\Default.jpg in the workspace, no 1.jpg is made either.
  EXPECT_TRUE(fs::is_empty(project("Plain") + "\\files"));
  EXPECT_FALSE(fs::exists(workspace + "\\copyfiles.bat"));
  EXPECT_FALSE(fs::exists(project("Plain") + "\\1.jpg"));
  EXPECT_EQ(main->Text9->Text(), authorDefault);
  // Creating never goes through the open callback.
  EXPECT_TRUE(opened.empty());
}

TEST_F(StartScreenTest, RemoveDeletesTheFolderRefillsTheListAndSelectsTheLastEntry) {
  makeProject("One", "First", "");
  makeProject("Two", "Second", "");
  screen->Show();
  screen->Combo1->setListIndex(positionOf("One"));

  // Answering no keeps the project.
  scriptedPrompts().answerTaskDialog(IDNO);
  screen->Command5->raise(forms::Event::Click);
  EXPECT_TRUE(fs::exists(project("One")));

  // Answering yes removes it: the batch file deletes itself, the list is refilled, and its last
  // entry, here position 0, is selected and stored.
  scriptedPrompts().answerTaskDialog(IDYES);
  screen->Command5->raise(forms::Event::Click);
  ASSERT_EQ(scriptedPrompts().taskDialogs().size(), 2u);
  EXPECT_EQ(scriptedPrompts().taskDialogs()[1].mainInstruction, "Remove selected project");
  EXPECT_FALSE(fs::exists(project("One")));
  EXPECT_FALSE(fs::exists(workspace + "\\deleteproject.bat"));
  EXPECT_EQ(listed(), (std::vector<std::string>{"Two"}));
  EXPECT_EQ(screen->loading->Caption(), kRemoved);
  EXPECT_EQ(screen->Combo1->ListIndex(), 0);
  EXPECT_EQ(storedLastproject(), 0);

  // Removing the last entry leaves an empty list and no selection.
  scriptedPrompts().answerTaskDialog(IDYES);
  screen->Command5->raise(forms::Event::Click);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(screen->Combo1->ListIndex(), -1);
  EXPECT_TRUE(screen->Command4->Enabled());
}

TEST_F(StartScreenTest, RemoveThatLeavesTheFolderSaysSoAndListsItAgain) {
  makeProject("Busy", "Busy App", "");
  screen->Show();
  screen->Combo1->setListIndex(0);
  // A file held open without delete sharing keeps the folder, as a program using it would.
  HANDLE held = CreateFileA((project("Busy") + "\\mainsettings.cfg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  scriptedPrompts().answerTaskDialog(IDYES);
  // The handle is closed only after the removal ran, so rd met the open file.
  screen->Command5->raise(forms::Event::Click);
  CloseHandle(held);
  EXPECT_FALSE(fs::exists(workspace + "\\deleteproject.bat"));  // the batch file ran
  EXPECT_TRUE(fs::exists(project("Busy")));
  EXPECT_NE(screen->loading->Caption(), kRemoved);
  // The status line names the failure instead of the success text, and the entry is listed again.
  EXPECT_NE(screen->loading->Caption().find("could not be removed"), std::string::npos);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Busy"}));
}

// Hover help stays until another text replaces it, and leaving a picture clears it.
TEST_F(StartScreenTest, HoverHelpStaysInTheStatusLineUntilReplaced) {
  screen->Show();
  struct Case {
    forms::Control& control;
    forms::Event event;
    std::string loading;
  } cases[] = {
      {*screen->Text1, forms::Event::MouseMove, "Application's name"},
      {*screen->Command1, forms::Event::Click, "Application's name"},  // kept until another text replaces it
      {*screen->Text3, forms::Event::MouseMove, "Author/publisher name"},
      {*screen->Text2, forms::Event::MouseMove, "Specify application files folder"},
      {*screen->alphaPicture1, forms::Event::MouseEnter, "Open project folder index"},
      {*screen->alphaPicture1, forms::Event::MouseExit, ""},
      {*screen->Command5, forms::Event::MouseEnter, "Remove selected project"},
      {*screen->Command5, forms::Event::MouseExit, ""},
  };
  for (const auto& c : cases) {
    c.control.raise(c.event);
    EXPECT_EQ(screen->loading->Caption(), c.loading) << c.control.Name();
  }
  // Moving over the form itself clears the help shown for a box.
  screen->Text1->raise(forms::Event::MouseMove);
  screen->raiseOwn(forms::Event::MouseMove, {});
  EXPECT_EQ(screen->loading->Caption(), "");
}

// The columns that differ from the button face's colour: where a caption is drawn.
struct Ink {
  int left = 0;
  // right starts one column left of left, so an Ink with no columns has width 0.
  int right = -1;
  int width() const { return right - left + 1; }
};

template <class PixelAt>
Ink inkIn(const RECT& area, const PixelAt& pixelAt) {
  // The button face is packed as 0xRRGGBB, and pixelAt must return the same packing for the
  // comparison to hold.
  const COLORREF system = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t face = (GetRValue(system) << 16) | (GetGValue(system) << 8) | GetBValue(system);
  // Starts inverted, so the first differing pixel sets both edges. With no such pixel, width()
  // comes out as area.left - area.right, which is never positive for a non-empty area.
  Ink ink{area.right, area.left - 1};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (pixelAt(x, y) != face) {
        ink.left = std::min<int>(ink.left, x);
        ink.right = std::max<int>(ink.right, x);
      }
  return ink;
}

// The caption's ink on the button as the screenshot shows it, in the window's client coordinates.
Ink buttonCaptionInk(const velmora::test::WindowPicture& picture, HWND window, HWND button) {
  RECT face{};
  GetClientRect(button, &face);
  // The rectangle's two corners are mapped from the button's client coordinates to the window's.
  MapWindowPoints(button, window, reinterpret_cast<POINT*>(&face), 2);
  InflateRect(&face, -3, -3);  // inside the frame
  return inkIn(face, [&](int x, int y) { return picture.clientPixel(x, y); });
}

// The text drawn disabled, as the system draws a disabled caption, with room to spare around it.
Ink disabledTextInk(HFONT font, const std::string& text) {
  const SIZE size = velmora::test::textExtent(font, text);
  const int margin = 10;
  // The bitmap is the text size plus the margin on each side, so nothing drawn is cut off.
  const RECT all{0, 0, size.cx + 2 * margin, size.cy + 2 * margin};
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, all.right, all.bottom);
  // The screen DC was needed only to make the compatible DC and bitmap.
  ReleaseDC(nullptr, screen);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  // Filled with the button face, so that only the drawn text differs from it.
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  struct Caption {
    // DrawState calls this with the size it was given, and DSS_DISABLED then renders the result
    // the way a disabled caption is drawn.
    static BOOL CALLBACK draw(HDC target, LPARAM text, WPARAM, int cx, int cy) {
      RECT place{0, 0, cx, cy};
      DrawTextA(target, reinterpret_cast<const char*>(text), -1, &place, DT_CENTER | DT_SINGLELINE);
      return TRUE;
    }
  };
  // The text is placed margin/2 from the left and margin from the top, inside the filled area.
  DrawStateA(dc, nullptr, &Caption::draw, reinterpret_cast<LPARAM>(text.c_str()), 0, margin / 2, margin,
             size.cx + margin, size.cy, DST_COMPLEX | DSS_DISABLED);
  const Ink ink = inkIn(all, [&](int x, int y) {
    const COLORREF c = GetPixel(dc, x, y);
    return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  });
  // The original objects are selected back in before the bitmap and DC are deleted, as GDI
  // requires.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

// Saves three screenshots: on opening with the sample project selected, after a refused name with
// its reason shown, and with Create enabled.
TEST_F(StartScreenTest, StartScreenScreenshot) {
  makeProject("Sample App", "Sample App", "Velmora Samples");
  fs::copy_file(values.picture("default.png")->text(), project("Sample App") + "\\logo.png");
  ASSERT_TRUE(core::SetRegistryDword(values.settingsKey(), "lastproject", 0));
  screen->Show();
  const velmora::test::WindowPicture greyed = velmora::test::saveScreenshot(screen->hwnd(), "start");
  // Neither the name box nor Create may be covered by another control.
  for (forms::Control* shown : std::initializer_list<forms::Control*>{&*screen->Text1, &*screen->Command1})
    EXPECT_TRUE(velmora::test::uncovered(screen->hwnd(), shown->hwnd())) << shown->Name();
  // "Create" fits its button in the font the button draws with, inside the button's edges.
  const auto buttonFont = reinterpret_cast<HFONT>(SendMessageA(screen->Command1->hwnd(), WM_GETFONT, 0, 0));
  EXPECT_EQ(buttonFont, screen->Command1->fontHandle());
  RECT client{};
  GetClientRect(screen->Command1->hwnd(), &client);
  // "Create" must fit within the client width less four system edge widths.
  EXPECT_LE(velmora::test::textExtent(buttonFont, "Create").cx, client.right - 4 * GetSystemMetrics(SM_CXEDGE));
  typeName("Caf\xE9 <Notes>");
  screen->Text1->raise(forms::Event::MouseMove);
  velmora::test::saveScreenshot(screen->hwnd(), "start-refused-name");
  typeName("Acme Notes");
  ASSERT_TRUE(screen->Command1->Enabled());
  velmora::test::saveScreenshot(screen->hwnd(), "start-create");
  // The greyed caption is drawn whole: as wide as the same text drawn disabled with room to spare.
  const Ink greyedInk = buttonCaptionInk(greyed, screen->hwnd(), screen->Command1->hwnd());
  // The greyed caption in the first screenshot must be as wide as the reference drawing, so no
  // part of it is clipped or missing.
  EXPECT_EQ(greyedInk.width(), disabledTextInk(buttonFont, "Create").width());
}

}  // namespace
}  // namespace frontend
