// The main window's lists: the dependency entry box, the lists rebuilt from
// the project folder, and the uninstaller page's removal lists and any-file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/dialogs/prompts.h"
#include "main_window_fixture.h"
#include "project_folder.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace frontend::test {
namespace {

using Entries = std::vector<std::string>;

// Copies the entries in index order, 0 to ListCount()-1, so a whole list compares in one EXPECT_EQ
// and prints in full when it fails.
Entries entriesOf(forms::ListBox& list) {
  Entries entries;
  for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
  return entries;
}

// Raises the forms Click event on the control itself rather than sending a window message.
void click(forms::Control& control) { control.raise(forms::Event::Click); }

// Fixture pairing the window with a ProjectFolder, through which tests write, read and check files
// below the project folder the window uses.
class MainWindowListsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Built after the base SetUp, because it takes the window, which exists only from then on.
    project = std::make_unique<ProjectFolder>(*window);
  }
  // Opens the entry box, types the name and confirms it with "ok" or Enter.
  void enterDependency(const std::string& name, bool withEnter = false) {
    // Command5 opens the entry box and Command46 is its "ok".
    click(*window->Command5);
    window->Text30->setText(name);
    if (withEnter) {
      forms::EventArgs args;
      args.keyCode = VK_RETURN;
      window->Text30->raise(forms::Event::KeyDown, args);
    } else {
      click(*window->Command46);
    }
  }
  // Returns whether the entry box is open, and checks that the buttons swap with it. While it is
  // open, Text30 and Command46 show. While it is closed, Command5 and Command4 show instead.
  bool entryBoxOpen() {
    const bool open = window->Text30->Visible();
    EXPECT_EQ(window->Command46->Visible(), open);
    EXPECT_EQ(window->Command5->Visible(), !open);
    EXPECT_EQ(window->Command4->Visible(), !open);
    return open;
  }
  std::unique_ptr<ProjectFolder> project;
};

// An entry is ticked (selected) by its ending: "Reg.OCX" is ticked while "bin\a.dll" is not. Names
// may include a subfolder of files.
TEST_F(MainWindowListsTest, DependencyEntryAddsExistingNamesTickedByTheirEnding) {
  project->write("files\\Reg.OCX");
  project->write("files\\reg.Ocx.dll");
  project->write("files\\bin\\a.dll");

  click(*window->Command5);
  EXPECT_TRUE(entryBoxOpen());
  window->Text30->setText("Reg.OCX");
  click(*window->Command46);
  EXPECT_FALSE(entryBoxOpen());
  // Confirming also empties the text box, so the next opening starts blank.
  EXPECT_EQ(window->Text30->Text(), "");

  enterDependency("bin\\a.dll", true);  // Enter does what "ok" does
  enterDependency("Reg.OCX");           // the same name twice gives two entries
  enterDependency("");                  // closes without a message

  EXPECT_EQ(entriesOf(*window->List1), (Entries{"Reg.OCX", "bin\\a.dll", "Reg.OCX"}));
  EXPECT_TRUE(window->List1->Selected(0));
  EXPECT_FALSE(window->List1->Selected(1));
  EXPECT_TRUE(window->List1->Selected(2));
  EXPECT_FALSE(entryBoxOpen());
  // scriptedPrompts records each message box the window raises. An empty record proves that the
  // three entries, including the empty one, showed none.
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
}

// Only the ".ocx" and ".OCX" spellings tick. "b.Ocx" and "c.oCX" are added but left unticked.
TEST_F(MainWindowListsTest, DependencyOnlyOcxInTwoSpellingsIsTicked) {
  for (const char* name : {"a.ocx", "b.Ocx", "c.oCX"}) project->write(std::string("files\\") + name);
  for (const char* name : {"a.ocx", "b.Ocx", "c.oCX"}) enterDependency(name);
  EXPECT_EQ(entriesOf(*window->List1), (Entries{"a.ocx", "b.Ocx", "c.oCX"}));
  EXPECT_TRUE(window->List1->Selected(0));
  EXPECT_FALSE(window->List1->Selected(1));
  EXPECT_FALSE(window->List1->Selected(2));
}

// The name must exist below the files folder. A file of that name directly in the project folder
// does not count.
TEST_F(MainWindowListsTest, DependencyNotInTheFilesFolderIsRefused) {
  project->write("missing.dll");  // in the project folder, not in its files folder
  // Queues the answer for the expected message box so the refusal runs to its end.
  velmora::test::scriptedPrompts().answer(IDOK);
  enterDependency("missing.dll");

  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The dependency file with this name was not found on the project files root folder.");
  EXPECT_EQ(boxes[0].style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(window->List1->ListCount(), 0);
  EXPECT_FALSE(entryBoxOpen());
  EXPECT_EQ(window->Text30->Text(), "");
}

// Command4 ("-") is enabled only while an entry is selected, so removing the last entry disables
// it again.
TEST_F(MainWindowListsTest, RemovingTheOnlyDependencyDisablesMinus) {
  project->write("files\\a.dll");
  enterDependency("a.dll");
  // Adding leaves nothing selected, so this click removes nothing.
  click(*window->Command4);  // nothing selected: nothing removed
  EXPECT_EQ(window->List1->ListCount(), 1);
  EXPECT_FALSE(window->Command4->Enabled());

  window->List1->setListIndex(0);
  EXPECT_TRUE(window->Command4->Enabled());
  click(*window->Command4);
  EXPECT_EQ(window->List1->ListCount(), 0);
  EXPECT_FALSE(window->Command4->Enabled());
}

// Command32 rebuilds List2 from the fonts folder by ending, folders included. The folder "x.otf"
// is listed, while "c.woff" is left out.
TEST_F(MainWindowListsTest, FontsRebuildListsFontNamesAndFoldersAlike) {
  for (const char* name : {"Arial.TTF", "b.fon", "c.woff"}) project->write(std::string("fonts\\") + name);
  project->makeFolder("fonts\\x.otf");
  window->Command32_Click();
  EXPECT_EQ(entriesOf(*window->List2), (Entries{"Arial.TTF", "b.fon", "x.otf"}));

  // A second rebuild gives the same three entries, not six, so the list is emptied before it is
  // refilled.
  window->Command32_Click();
  EXPECT_EQ(entriesOf(*window->List2), (Entries{"Arial.TTF", "b.fon", "x.otf"}));
  std::filesystem::remove(project->path("fonts\\b.fon"));
  click(*window->Command32);
  EXPECT_EQ(entriesOf(*window->List2), (Entries{"Arial.TTF", "x.otf"}));
}

// Command33 fills List6 with files and Command34 fills List7 with folders, as paths relative to
// files. With no files folder, both lists are emptied rather than left holding old entries.
TEST_F(MainWindowListsTest, FilesAndFoldersRebuildListPathsBelowTheFilesFolder) {
  window->List6->AddItem("left over");
  window->List7->AddItem("left over");
  window->Command33_Click();  // no files folder at all
  window->Command34_Click();
  EXPECT_EQ(entriesOf(*window->List6), Entries{});
  EXPECT_EQ(entriesOf(*window->List7), Entries{});

  project->write("files\\setup.exe");
  window->Command33_Click();
  window->Command34_Click();
  EXPECT_EQ(entriesOf(*window->List6), Entries{"setup.exe"});
  EXPECT_EQ(entriesOf(*window->List7), Entries{});

  project->write("files\\bin\\app.exe");
  project->write("files\\bin\\lang\\en.txt");
  click(*window->Command33);
  click(*window->Command34);
  EXPECT_EQ(entriesOf(*window->List6), (Entries{"setup.exe", "bin\\app.exe", "bin\\lang\\en.txt"}));
  EXPECT_EQ(entriesOf(*window->List7), (Entries{"bin", "bin\\lang"}));
}

// shellRequests records each request to open something in the shell. Command30's request is the
// project's fonts folder with empty arguments.
TEST_F(MainWindowListsTest, FolderButtonOpensTheFontsFolder) {
  window->executables_refresher();  // lists the executables and keeps nothing
  click(*window->Command30);
  EXPECT_EQ(shellRequests, (std::vector<ShellRequest>{{project->folder + "\\fonts", ""}}));
}

struct OptionStates {
  bool deleteAll, registryOnly, none;
  bool operator==(const OptionStates&) const = default;
};

// Judging by the four states below, Option1 is enabled exactly while List4 holds an entry, Option2
// exactly while List3 does, and Option3 stays enabled throughout.
TEST_F(MainWindowListsTest, SettingsChoicesFollowWhatTheRemovalListsHold) {
  auto states = [&] {
    return OptionStates{window->Option1->Enabled(), window->Option2->Enabled(), window->Option3->Enabled()};
  };
  // Command2 joins "HKCU" to Text3, and Command18 joins "ROAMING\" to Text4.
  window->Text3->setText("\\Software\\Notes");
  window->Text4->setText("Notes");
  click(*window->Command2);
  EXPECT_EQ(entriesOf(*window->List3), Entries{"HKCU\\Software\\Notes"});
  EXPECT_EQ(states(), (OptionStates{false, true, true}));
  click(*window->Command18);
  EXPECT_EQ(entriesOf(*window->List4), Entries{"ROAMING\\Notes"});
  EXPECT_EQ(states(), (OptionStates{true, true, true}));

  window->Option2->setValue(true);
  window->List3->setListIndex(0);
  click(*window->Command3);
  EXPECT_EQ(states(), (OptionStates{true, false, true}));
  EXPECT_TRUE(window->Option2->Value());  // a disabled choice stays selected

  window->List4->setListIndex(0);
  click(*window->Command19);
  EXPECT_EQ(states(), (OptionStates{false, false, true}));
  // Recomputing from the lists gives the same states that the remove clicks left.
  window->re_uninoptions();
  EXPECT_EQ(states(), (OptionStates{false, false, true}));
}

struct ButtonStates {
  bool remove, up, down;
  bool operator==(const ButtonStates&) const = default;
};

// Runs the same checks on both removal lists. Up is off on the first entry, down is off on the
// last, and all three buttons are off with no selection.
TEST_F(MainWindowListsTest, RemovalListButtonsFollowTheSelection) {
  const struct {
    forms::ListBox& list;
    forms::CommandButton &add, &remove, &up, &down;
    forms::TextBox& text;
  } lists[] = {
      {*window->List3, *window->Command2, *window->Command3, *window->Command43, *window->Command42, *window->Text3},
      {*window->List4, *window->Command18, *window->Command19, *window->Command48, *window->Command47, *window->Text4},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list.Name());
    auto buttons = [&] { return ButtonStates{l.remove.Enabled(), l.up.Enabled(), l.down.Enabled()}; };
    // List3 joins "HKCU" straight to the text, so "a" becomes "HKCUa". List4's root carries its
    // own separator.
    const std::string root = l.list.Name() == "List3" ? "HKCU" : "ROAMING\\";
    for (const char* text : {"a", "b", "c"}) {
      l.text.setText(text);
      click(l.add);
    }
    EXPECT_EQ(buttons(), (ButtonStates{false, false, false}));
    click(l.up);  // nothing selected: nothing moves
    EXPECT_EQ(entriesOf(l.list), (Entries{root + "a", root + "b", root + "c"}));

    l.list.setListIndex(1);
    EXPECT_EQ(buttons(), (ButtonStates{true, true, true}));
    click(l.up);
    EXPECT_EQ(entriesOf(l.list), (Entries{root + "b", root + "a", root + "c"}));
    // The moved entry stays selected at its new index.
    EXPECT_EQ(l.list.ListIndex(), 0);
    EXPECT_EQ(buttons(), (ButtonStates{true, false, true}));
    l.list.setListIndex(1);
    click(l.down);
    EXPECT_EQ(entriesOf(l.list), (Entries{root + "b", root + "c", root + "a"}));
    EXPECT_EQ(l.list.ListIndex(), 2);
    EXPECT_EQ(buttons(), (ButtonStates{true, true, false}));

    l.list.setListIndex(1);  // the middle one goes, the last is selected
    click(l.remove);
    EXPECT_EQ(entriesOf(l.list), (Entries{root + "b", root + "a"}));
    EXPECT_EQ(l.list.ListIndex(), 1);
    EXPECT_EQ(buttons(), (ButtonStates{true, true, false}));
    // Removing the last entry selects the one before it: from [b, a] with index 1, one entry is
    // left at index 0.
    click(l.remove);
    EXPECT_EQ(l.list.ListIndex(), 0);
    EXPECT_EQ(buttons(), (ButtonStates{true, false, false}));
    click(l.remove);
    EXPECT_EQ(l.list.ListCount(), 0);
    EXPECT_FALSE(l.remove.Enabled());
  }
}

// Ticking Check22 hides the four uninstaller frames. Unticking shows them again, and their fields
// keep what was typed.
TEST_F(MainWindowListsTest, NoUninstallerHidesTheFourFramesAndKeepsTheirContent) {
  window->Text17->setText("kept");
  window->Check22->setValue(1);
  for (const char* frame : {"Frame5", "Frame6", "Frame1", "Frame14"}) EXPECT_FALSE(control(frame).Visible()) << frame;
  window->Check22->setValue(0);
  for (const char* frame : {"Frame5", "Frame6", "Frame1", "Frame14"}) EXPECT_TRUE(control(frame).Visible()) << frame;
  EXPECT_EQ(window->Text17->Text(), "kept");
}

// Command14 copies the chosen file into the project folder under its own name, shows the name in
// Text27 and enables Command38. Command38 deletes the copy and resets both.
TEST_F(MainWindowListsTest, AnyFileIsCopiedIntoTheProjectAndRemovedAgain) {
  const std::string source = velmora::test::scratchFolder("mainfrm-anyfile-source") + "\\readme.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // dialog answer names it.
  std::ofstream(source) << "read me";
  auto& script = velmora::test::scriptedPrompts();
  script.answerOpenFile(source);
  click(*window->Command14);
  ASSERT_EQ(script.openFiles().size(), 1u);
  EXPECT_EQ(script.openFiles()[0].title, "Select a executable or any kind of file type");
  EXPECT_EQ(window->Text27->Text(), "readme.txt");
  EXPECT_EQ(project->read("readme.txt"), "read me");
  EXPECT_TRUE(window->Command38->Enabled());

  script.cancelOpenFile();  // a cancelled Add changes nothing
  click(*window->Command14);
  EXPECT_EQ(window->Text27->Text(), "readme.txt");
  EXPECT_TRUE(window->Command38->Enabled());
  EXPECT_TRUE(project->exists("readme.txt"));

  click(*window->Command38);
  EXPECT_FALSE(project->exists("readme.txt"));
  EXPECT_EQ(window->Text27->Text(), "");
  EXPECT_FALSE(window->Command38->Enabled());
}

// A folder of the file's name stands in the way of the copy: nothing may show as added.
TEST_F(MainWindowListsTest, AnyFileWhoseCopyFailsIsToldAndNotTaken) {
  const std::string source = velmora::test::scratchFolder("mainfrm-anyfile-blocked") + "\\notes.txt";
  std::ofstream(source) << "notes";
  // A directory at the target path makes the copy fail.
  std::filesystem::create_directory(project->path("notes.txt"));
  auto& script = velmora::test::scriptedPrompts();
  script.answerOpenFile(source);
  script.answer(IDOK);
  click(*window->Command14);

  ASSERT_EQ(script.messageBoxes().size(), 1u);
  // rfind with position 0 tests for a prefix. The message must start with both quoted paths, and
  // any reason text after them is allowed.
  EXPECT_EQ(script.messageBoxes()[0].text.rfind(
                "\"" + source + "\" could not be copied to \"" + project->path("notes.txt") + "\"", 0),
            0u)
      << script.messageBoxes()[0].text;
  EXPECT_EQ(script.messageBoxes()[0].style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(window->Text27->Text(), "");
  EXPECT_FALSE(window->Command38->Enabled());
}

// Names clash regardless of case. "MainSettings.cfg" is refused with a message, and the project's
// own file keeps its content.
TEST_F(MainWindowListsTest, AnyFileCannotTakeTheNameOfAProjectFile) {
  project->write("mainsettings.cfg", "settings");
  const std::string source = velmora::test::scratchFolder("mainfrm-anyfile-clash") + "\\MainSettings.cfg";
  std::ofstream(source) << "foreign";
  auto& script = velmora::test::scriptedPrompts();
  script.answerOpenFile(source);
  script.answer(IDOK);
  click(*window->Command14);

  ASSERT_EQ(script.messageBoxes().size(), 1u);
  EXPECT_EQ(project->read("mainsettings.cfg"), "settings");
  EXPECT_EQ(window->Text27->Text(), "");
  EXPECT_FALSE(window->Command38->Enabled());

  // Removal under a project file's name must not delete that file either, yet the field is still
  // cleared.
  window->Text27->setText("mainsettings.cfg");  // as an older project may have saved it
  click(*window->Command38);
  EXPECT_EQ(project->read("mainsettings.cfg"), "settings");
  EXPECT_EQ(window->Text27->Text(), "");
}

// A project file may name an any-file above the project folder (the save keeps it, as it
// exists, for Package it! to refuse): removing it takes nothing outside the folder.
TEST_F(MainWindowListsTest, AnyFileRemovalNeverReachesOutsideTheProject) {
  // Three names that lead above the project folder: a plain "..", one ending in a dot and a space
  // (which Windows path handling strips), and one climbing out through files.
  for (const char* name : {"..\\canary.txt", "..\\canary.txt. ", "files\\..\\..\\canary.txt"}) {
    // Rewritten each round, so every name is tried against a file that exists.
    project->write("..\\canary.txt", "keep");
    window->Text27->setText(name);
    // Enabled directly, since the field was set without the add path.
    window->Command38->setEnabled(true);
    click(*window->Command38);
    EXPECT_EQ(project->read("..\\canary.txt"), "keep") << name;
    EXPECT_EQ(window->Text27->Text(), "") << name;
    EXPECT_FALSE(window->Command38->Enabled()) << name;
  }
}

}  // namespace
}  // namespace frontend::test
