// The packs manager on a scratch project: the file it writes, the locations it
// refuses, the pack folders it creates and measures, and its picture.
#include "frontend/windows/packages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/test_session.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/shell_port.h"
#include "frontend/windows/shared_packs.h"
#include "tests/support/hit_test.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "secondary_window_fixture.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

class PacksManagerTest : public test::SecondaryWindowTest {
 protected:
  PacksManagerTest() : SecondaryWindowTest("packs") {}
  // The packs window is released before the base class resets main, the window it was shown for.
  void TearDown() override {
    window.reset();
    SecondaryWindowTest::TearDown();
  }
  void open() {
    window = std::make_unique<packages>(packs);
    window->showFor(*main);
  }
  // Reads packages.cfg whole and in binary mode, so the CRLF line ends compare exactly as written.
  // A missing file reads as "".
  std::string file() const {
    std::ifstream in(project + "\\packages.cfg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeFile(const std::string& bytes) { std::ofstream(project + "\\packages.cfg", std::ios::binary) << bytes; }
  // Selecting an item does not load the pack by itself. The Click that follows makes the window
  // fill Text1 and the other boxes from the selected pack.
  void select(int item) {
    window->List1->setListItemsSelected(item, true);
    window->List1->raise(forms::Event::Click);
  }
  // The first Command2 click enters adding mode, where its caption is "OK". The boxes are then
  // filled, and the second click commits the pack, or shows a refusal box and stays in adding
  // mode.
  void add(const std::string& name, const std::string& location, const std::string& description = "") {
    window->Command2->raise(forms::Event::Click);
    window->Text1->setText(name);
    window->Combo5->setText(location);
    window->Text2->setText(description);
    window->Check1->setValue(0);  // the flags keep their state from the last pack
    window->Command2->raise(forms::Event::Click);
  }
  // Gathers the text of every recorded message box in order. Every box must be a plain OK box with
  // the exclamation icon.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : velmora::test::scriptedPrompts().messageBoxes()) {
      EXPECT_EQ(box.style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
      texts.push_back(box.text);
    }
    return texts;
  }

  SharedPacks packs;
  std::unique_ptr<packages> window;
};

// Opening creates an empty packages.cfg. Remove and the edit boxes stay disabled until a pack
// exists or adding starts.
TEST_F(PacksManagerTest, AddEditAndRemoveWriteTheExactFile) {
  open();
  EXPECT_TRUE(fs::exists(project + "\\packages.cfg"));
  EXPECT_EQ(file(), "");
  EXPECT_FALSE(window->Command3->Enabled());
  EXPECT_FALSE(window->Text1->Enabled());

  window->Command2->raise(forms::Event::Click);
  EXPECT_EQ(window->Command2->Caption(), "OK");
  EXPECT_EQ(window->Command3->Caption(), "C");
  EXPECT_EQ(window->Check3->Value(), 1);  // "<>\" ticks "Remove by default"
  window->Text1->setText("Sounds");
  window->Combo5->setText("Program Files\\Sounds");
  EXPECT_EQ(window->Check3->Value(), 0);
  window->Text2->setText("Extra sounds\r\nfor the game");
  window->Check2->setValue(1);  // required ticks "install by default"
  EXPECT_EQ(window->Check1->Value(), 1);
  window->Command2->raise(forms::Event::Click);
  EXPECT_EQ(window->Command2->Caption(), "+");
  EXPECT_EQ(window->Command3->Caption(), "-");
  add("Plugins", "<>\\Plugins", "More");

  // Each pack is seven CRLF-ended lines: name, location, description with its line break dropped,
  // install flag, required flag, folder size, and remove-by-default flag. For example, Plugins at
  // "<>\" gets 0,0,0,1.
  EXPECT_EQ(file(),
            "Sounds\r\nProgram Files\\Sounds\r\nExtra soundsfor the game\r\n1\r\n1\r\n0\r\n0\r\n"
            "Plugins\r\n<>\\Plugins\r\nMore\r\n0\r\n0\r\n0\r\n1\r\n");
  // Committing a pack creates packages\<name>, even before any file is put there.
  EXPECT_TRUE(fs::is_directory(project + "\\packages\\Sounds"));
  EXPECT_TRUE(window->List1->ItemChecked(0));
  EXPECT_FALSE(window->List1->ItemChecked(1));

  // Renaming carries the files along; the size shown is the folder's.
  std::ofstream(project + "\\packages\\Sounds\\a.wav", std::ios::binary) << std::string(1234, 'x');
  // Command4 (save) stays disabled until a box differs from the stored pack. Renaming Sounds to
  // Music enables it.
  select(0);
  EXPECT_EQ(window->Text1->Text(), "Sounds");
  EXPECT_FALSE(window->Command4->Enabled());
  window->Text1->setText("Music");
  EXPECT_TRUE(window->Command4->Enabled());
  window->Command4->raise(forms::Event::Click);
  EXPECT_TRUE(fs::exists(project + "\\packages\\Music\\a.wav"));
  EXPECT_FALSE(fs::exists(project + "\\packages\\Sounds"));
  select(0);
  // 1234 is the byte count of a.wav. It is measured from the renamed folder and also written as
  // the sixth line of the Music pack.
  EXPECT_EQ(window->Text3->Text(), "1234");
  EXPECT_EQ(file(),
            "Music\r\nProgram Files\\Sounds\r\nExtra soundsfor the game\r\n1\r\n1\r\n1234\r\n0\r\n"
            "Plugins\r\n<>\\Plugins\r\nMore\r\n0\r\n0\r\n0\r\n1\r\n");

  // A check mark in the list is the install flag.
  window->List1->setItemChecked(1, true);
  EXPECT_EQ(window->Text1->Text(), "Music");     // the selected pack shows again
  window->Command3->raise(forms::Event::Click);  // removes Music
  EXPECT_EQ(file(), "Plugins\r\n<>\\Plugins\r\nMore\r\n1\r\n0\r\n0\r\n1\r\n");
  EXPECT_TRUE(fs::exists(project + "\\packages\\Music\\a.wav"));  // the folder stays
  select(0);
  window->Command3->raise(forms::Event::Click);
  // Removing the last pack leaves packages.cfg in place but empty, and clears the shared list too.
  EXPECT_EQ(file(), "");
  EXPECT_TRUE(packs.packs.empty());
}

// Names that differ in letter case only share one folder: renaming one pack leaves the
// other's files where they are.
TEST_F(PacksManagerTest, RenamingKeepsAFolderAnotherPackNamesInOtherLetterCase) {
  // On Windows, Maps and MAPS are the same folder. Renaming Maps to Roads creates Roads but leaves
  // a.dat for MAPS, and no message appears.
  open();
  add("Maps", "<>\\Maps");
  add("MAPS", "<>\\Atlas");
  std::ofstream(project + "\\packages\\Maps\\a.dat", std::ios::binary) << "map";
  select(0);
  window->Text1->setText("Roads");
  window->Command4->raise(forms::Event::Click);
  EXPECT_TRUE(fs::exists(project + "\\packages\\Maps\\a.dat"));
  EXPECT_TRUE(fs::is_directory(project + "\\packages\\Roads"));
  EXPECT_TRUE(messages().empty());
}

// Each case adds one pack. An empty message means it is accepted; otherwise that exact text must
// be the only box shown.
TEST_F(PacksManagerTest, LocationsAndNamesAreRefusedWithTheirMessages) {
  const std::string wrongForm = "If you're not using the provided default paths use this structure 'x:\\mylocation'";
  const std::string root = "Root folders not allowed or wrong folder location! Change your package folder location.";
  const std::string badName =
      "The package name must be a valid folder name: no \\ / : * ? \" < > | % or control characters, no device name "
      "such as CON or COM1, no more than 255 characters, and not only dots and blanks.";
  struct Case {
    const char* name;
    const char* location;
    std::string message;  // empty: accepted
  } cases[] = {
      {"Extras", "Program Files\\Extras", ""},
      {"Extras", "D:\\Extras", ""},
      {"Extras", "Program Files\\", root},
      {"Extras", "<>\\", root},
      {"Extras", "Extras", wrongForm},
      {"Extras", "<>\\..\\..\\Windows", root},
      {"", "<>\\Extras", badName},
      {"..\\..\\evil", "<>\\Extras", badName},
      {"a\\b", "<>\\Extras", badName},
      // What the installer would refuse at start-up.
      {"%COMSPEC%", "<>\\Extras", badName},
      {"COM\xB9", "<>\\Extras", badName},
  };
  // packs counts the accepted cases so far, which the list's item count must match after each
  // case.
  open();
  int packs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + c.location);
    // Prompts are cleared per case, and an IDOK answer is scripted only when a refusal box is
    // expected.
    velmora::test::scriptedPrompts().reset();
    if (!c.message.empty()) velmora::test::scriptedPrompts().answer(IDOK);
    add(c.name, c.location);
    if (c.message.empty()) {
      ++packs;
      EXPECT_TRUE(messages().empty());
    } else {
      EXPECT_EQ(messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(window->Command2->Caption(), "OK");  // still adding
      window->Command3->raise(forms::Event::Click);  // "C"
    }
    EXPECT_EQ(window->List1->ListItemsCount(), packs);
  }
  // The "..\..\evil" name was refused before any folder was created outside packages.
  EXPECT_FALSE(fs::exists(project + "\\evil"));

  // Saving refuses with the one long message and stores nothing.
  const std::string before = file();
  // Saving "Themes\" shows the root message and the wrong-form message joined by one space in a
  // single box.
  velmora::test::scriptedPrompts().reset();
  velmora::test::scriptedPrompts().answer(IDOK);
  select(0);
  window->Combo5->setText("Themes\\");
  window->Command4->raise(forms::Event::Click);
  EXPECT_EQ(messages(), std::vector<std::string>{root + " " + wrongForm});
  EXPECT_EQ(file(), before);
}

// Three packs are read from the file. Pack C's install line holds 7, which still shows as a check
// mark.
TEST_F(PacksManagerTest, ClosingCountsThePacksOnTheMainWindowButton) {
  writeFile(
      "A\r\n<>\\A\r\n\r\n1\r\n0\r\n0\r\n1\r\nB\r\nD:\\B\r\n\r\n0\r\n0\r\n0\r\n0\r\nC\r\nD:"
      "\\C\r\n\r\n7\r\n0\r\n0\r\n0\r\n");
  open();
  EXPECT_EQ(window->List1->ListItemsCount(), 3);
  EXPECT_TRUE(window->List1->ItemChecked(2));  // any non-zero number
  select(1);
  EXPECT_EQ(window->Check3->Enabled(), true);
  // Focus on the location box writes a help tip into the main window's tips label.
  window->Combo5->raise(forms::Event::GotFocus);
  EXPECT_EQ(main->tips->Caption().substr(0, 40), "You must input the package full path. Th");
  // Command5 opens the selected pack's folder through the main window's shell callback, which the
  // fixture records in opened.
  window->Command5->raise(forms::Event::Click);
  EXPECT_EQ(opened, std::vector<std::string>{project + "\\packages\\B"});
  // Closing with Command1 unloads the window and writes the pack count into the main window's
  // Command35 caption.
  window->Command1->raise(forms::Event::Click);
  EXPECT_FALSE(window->loaded());
  EXPECT_EQ(main->Command35->Caption(), "Manage packages \r\n3 package(s)");
}

// Two packs are loaded from the file with the first one selected. The captions must be drawn
// whole, and List1, Text1 and Command2 must each test as uncovered in the window.
TEST_F(PacksManagerTest, ScreenshotOfThePacksManager) {
  writeFile(
      "Sounds\r\nProgram Files\\Sounds\r\nExtra sounds\r\n1\r\n1\r\n1234\r\n0\r\n"
      "Plugins\r\n<>\\Plugins\r\nMore plugins\r\n0\r\n0\r\n0\r\n1\r\n");
  open();
  select(0);
  EXPECT_EQ(window->List1->ListItemsText(1), "Plugins");
  // "Save changes" greyed stays on one line, the other captions whole.
  velmora::test::expectTextsDrawnWhole(*window, "packages");
  for (forms::Control* shown :
       std::initializer_list<forms::Control*>{&*window->List1, &*window->Text1, &*window->Command2})
    EXPECT_TRUE(velmora::test::uncovered(window->hwnd(), shown->hwnd())) << shown->Name();
  EXPECT_EQ(window->Text1->Text(), "Sounds");
}

}  // namespace
}  // namespace frontend
