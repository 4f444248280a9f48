// The background themes manager on a scratch workspace and project, with a
// stand-in for the installer preview.
#include "frontend/windows/themesmanager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/services/registry.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/windows/themes_rules.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "wizardui/welcome_dressing.h"
#include "secondary_window_fixture.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// The wizard's window as the preview is, dressed as the preview dresses it.
class StandInPreview : public wizardui::WizardPages, public BackgroundPreview {
 public:
  // A wizard pages form serving as a BackgroundPreview. It is its own window, a background dresses
  // its welcome page, and Command2 is its exit button.
  StandInPreview() : WizardPages({}) {}
  forms::Form& window() override { return *this; }
  void showBackground(const forms::Picture& background) override { wizardui::dressWelcomePage(*this, {}, background); }
  forms::CommandButton& exitButton() override { return *Command2; }
};

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture counts as shown when its source image has a non-null handle.
bool hasPicture(imaging::alphaPicture& picture) { return picture.SourceImage().Handle() != nullptr; }

// GetMenuState returns (UINT)-1 for an item absent from the menu, so true means SC_CLOSE is gone
// from the system menu.
bool closeCommandRemoved(forms::Form& form) {
  return GetMenuState(GetSystemMenu(form.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND) == static_cast<UINT>(-1);
}

// Converts the work area's bottom from pixels to twips at 1440 per inch. For example, 1040 px at
// 96 dpi gives 15600 twips.
double workAreaBottomTwips() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return work.bottom * 1440.0 / dpi;
}

class ThemesManagerTest : public test::SecondaryWindowTest {
 protected:
  ThemesManagerTest() : SecondaryWindowTest("themes") {}
  // The workspace is a Velmora folder inside the project. Its backgrounds folder starts empty, so
  // each test lists only the files it adds.
  void SetUp() override {
    SecondaryWindowTest::SetUp();
    values.workspaceFolder = core::Path::from(project + "\\Velmora");
    backgrounds = values.workspaceFolder->text() + "\\backgrounds";
    fs::create_directories(backgrounds);
  }
  // The themes window goes first, then the preview, both before the base class releases main.
  void TearDown() override {
    window.reset();
    preview.discard();
    SecondaryWindowTest::TearDown();
  }
  // Copies one of the front end's own pictures into the backgrounds folder.
  void addBackground(const std::string& name, core::FixedName picture = "mainback.jpg") {
    fs::copy_file(values.picture(picture)->text(), backgrounds + "\\" + name);
  }
  // backPreview is the stored preview setting. Reading returns -1 when the value is absent.
  void storeBackPreview(int value) { ASSERT_TRUE(core::SetRegistryDword(values.settingsKey(), "backPreview", value)); }
  int storedBackPreview() { return core::GetRegistryDword(values.settingsKey(), "backPreview", -1); }
  // As the main window's "Change" button: the preview loaded, then this window.
  void open() {
    // The preview is loaded before showFor, which then shows it or unloads it according to the
    // stored setting.
    preview.load();
    window = std::make_unique<themesmanager>(values);
    window->showFor(*main, preview);
  }
  std::vector<std::string> listed() {
    std::vector<std::string> entries;
    for (int i = 0; i < window->List1->ListCount(); ++i) entries.push_back(window->List1->List(i));
    return entries;
  }

  std::string backgrounds;
  StandInPreview preview;
  std::unique_ptr<themesmanager> window;
};

// c.JPG fails on letter case and hidden.jpg is not listed. The folderpng directory is listed
// because its name ends in png.
TEST_F(ThemesManagerTest, ListsLowerCaseJpgAndPngEntriesAndShowsTheFirst) {
  addBackground("a.jpg");
  addBackground("b.png", "save.png");
  addBackground("c.JPG");
  addBackground("xjpg");
  addBackground("hidden.jpg");
  SetFileAttributesA((backgrounds + "\\hidden.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN);
  fs::create_directory(backgrounds + "\\folderpng");
  storeBackPreview(0);
  open();
  const std::vector<std::string> entries = listed();
  // Compared as a set because the listing follows the directory's order.
  EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
            (std::set<std::string>{"a.jpg", "b.png", "xjpg", "folderpng"}));
  // Four entries give the counter "1/4" and a scroll maximum of 3. At index 0 the left small
  // picture stays empty.
  EXPECT_EQ(window->Label2->Caption(), "1/4");
  EXPECT_EQ(window->HScroll1->Max(), 3);
  EXPECT_EQ(window->Label1->Text(), backgroundName(entries[0]));
  EXPECT_FALSE(hasPicture(*window->alphaPicture2));

  // Stepping through: the neighbours beside the current entry, none past the ends.
  for (int value = 0; value < 4; ++value) {
    window->HScroll1->setValue(value);
    EXPECT_EQ(window->Label2->Caption(), positionText(value, 4));
    EXPECT_EQ(window->Label1->Text(), backgroundName(entries[value]));
    const bool folder = entries[value] == "folderpng";
    EXPECT_EQ(hasPicture(*window->alphaPicture1), !folder) << entries[value];
    EXPECT_EQ(hasPicture(*window->alphaPicture2), value > 0 && entries[value - 1] != "folderpng") << value;
    EXPECT_EQ(hasPicture(*window->alphaPicture3), value < 3 && entries[value + 1] != "folderpng") << value;
  }
}

TEST_F(ThemesManagerTest, ASingleEntryCountsOneOfOneWithBothSmallPicturesEmpty) {
  addBackground("Default.jpg");
  open();
  EXPECT_EQ(window->Label2->Caption(), "1/1");
  EXPECT_EQ(window->Label1->Text(), "Default");
  EXPECT_EQ(window->HScroll1->Max(), 0);
  EXPECT_TRUE(hasPicture(*window->alphaPicture1));
  EXPECT_FALSE(hasPicture(*window->alphaPicture2));
  EXPECT_FALSE(hasPicture(*window->alphaPicture3));
}

// Command3 copies the selected entry, here b.jpg at index 1, byte for byte to project\1.jpg. It
// reloads the main window's thumbnail and closes both windows.
TEST_F(ThemesManagerTest, ApplyCopiesTheBackgroundToTheProjectReloadsTheThumbnailAndCloses) {
  addBackground("a.jpg");
  addBackground("b.jpg", "mainbackxp.jpg");
  open();
  window->HScroll1->setValue(1);
  window->Command3->raise(forms::Event::Click);
  EXPECT_EQ(fileBytes(project + "\\1.jpg"), fileBytes(backgrounds + "\\b.jpg"));
  EXPECT_TRUE(hasPicture(*main->alphaPicture3));
  EXPECT_FALSE(window->loaded());
  EXPECT_FALSE(preview.loaded());
}

// A PNG is re-encoded rather than copied: the written file starts with the JPEG marker FF D8 FF
// and loads back as a picture.
TEST_F(ThemesManagerTest, AppliedPngIsWrittenAsJpegForTheInstallersPictureLoader) {
  addBackground("b.png", "save.png");
  open();
  window->Command3->raise(forms::Event::Click);
  const std::string written = fileBytes(project + "\\1.jpg");
  ASSERT_GE(written.size(), 3u);
  EXPECT_EQ(written.substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_FALSE(forms::Picture::load(*core::Path::from(project + "\\1.jpg")).empty());
}

// The only entry is a folder, so copying it fails. One exclamation box is shown, no 1.jpg is
// written, and the window stays loaded.
TEST_F(ThemesManagerTest, AFailedCopyIsReportedAndTheWindowStaysOpen) {
  fs::create_directory(backgrounds + "\\folderjpg");
  open();
  velmora::test::scriptedPrompts().answer(IDOK);
  window->Command3->raise(forms::Event::Click);
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style & MB_ICONEXCLAMATION, static_cast<unsigned>(MB_ICONEXCLAMATION));
  EXPECT_FALSE(fs::exists(project + "\\1.jpg"));
  EXPECT_TRUE(window->loaded());
}

// With no stored setting the preview shows, owned by main, with Exit disabled and no close
// command. Its background and all four mainzone frames carry pictures, and after 50 ms the window
// sits at the top within 15 twips.
TEST_F(ThemesManagerTest, WithThePreviewOnItShowsTheBackgroundBehindTheLockedPreview) {
  addBackground("a.jpg");
  addBackground("b.jpg", "mainbackxp.jpg");
  open();
  ASSERT_TRUE(preview.Visible());
  EXPECT_EQ(preview.owner(), main.get());
  EXPECT_FALSE(preview.Command2->Enabled());
  EXPECT_TRUE(closeCommandRemoved(preview));
  EXPECT_FALSE(preview.picture().empty());
  for (int frame = 0; frame < 4; ++frame) EXPECT_FALSE(preview.mainzone[frame].picture().empty()) << frame;
  session.advance(50);
  EXPECT_NEAR(window->Top(), 0, 15);

  // Clearing the box takes the preview away; ticking it shows it again, now
  // owned by this window and with its "Exit" button working.
  window->Check1->setValue(0);
  EXPECT_FALSE(preview.loaded());
  EXPECT_EQ(storedBackPreview(), 0);
  window->Check1->setValue(1);
  EXPECT_TRUE(preview.Visible());
  EXPECT_EQ(preview.owner(), window.get());
  EXPECT_TRUE(preview.Command2->Enabled());
  EXPECT_TRUE(closeCommandRemoved(preview));
  EXPECT_EQ(storedBackPreview(), 1);

  // Command4 closes both windows without writing 1.jpg.
  window->Command4->raise(forms::Event::Click);
  EXPECT_FALSE(window->loaded());
  EXPECT_FALSE(preview.loaded());
  EXPECT_FALSE(fs::exists(project + "\\1.jpg"));
}

// A stored 0 keeps the preview unloaded, the box unticked and the value unchanged.
TEST_F(ThemesManagerTest, WithThePreviewStoredOffNoPreviewRemainsAndTheWindowStaysOnTheWorkArea) {
  addBackground("a.jpg");
  storeBackPreview(0);
  open();
  EXPECT_FALSE(preview.loaded());
  EXPECT_EQ(window->Check1->Value(), 0);
  EXPECT_EQ(storedBackPreview(), 0);
  // Asked for 100 twips below the screen's edge; held at the work area's.
  EXPECT_LE(window->Top() + window->Height(), workAreaBottomTwips() + 15);
  // The lower bound allows 30 twips of rounding below the work area's bottom.
  EXPECT_GT(window->Top() + window->Height(), workAreaBottomTwips() - 30);
}

TEST_F(ThemesManagerTest, AnEmptyFolderSaysSoAndTheWindowClosesWithThePreview) {
  // The answer is scripted before open because the empty-folder box appears during showFor.
  velmora::test::scriptedPrompts().answer(IDOK);
  open();
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Backgrounds folder is empty.");
  EXPECT_EQ(boxes[0].style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_TRUE(window->loadFailed);
  EXPECT_FALSE(window->loaded());
  EXPECT_FALSE(preview.Visible());
  EXPECT_FALSE(preview.loaded());

  // The front end keeps the window: once a picture is there, it opens again.
  addBackground("a.jpg");
  storeBackPreview(0);
  // The same window object is shown again. The second showFor clears loadFailed, lists the new
  // picture and shows no further box.
  window->showFor(*main, preview);
  EXPECT_FALSE(window->loadFailed);
  EXPECT_TRUE(window->loaded());
  EXPECT_EQ(window->List1->ListCount(), 1);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ThemesManagerTest, TheBackgroundsFolderOpensInTheShellAndTheListIsNotReadAgain) {
  addBackground("a.jpg");
  storeBackPreview(0);
  open();
  // Command5 hands the backgrounds folder to the shell callback. A file added afterwards is not
  // listed by a second click.
  window->Command5->raise(forms::Event::Click);
  EXPECT_EQ(opened, std::vector<std::string>{backgrounds});
  addBackground("b.jpg");
  window->Command5->raise(forms::Event::Click);
  EXPECT_EQ(window->List1->ListCount(), 1);
}

// Saves a screenshot with the second of three backgrounds selected and the preview stored off.
TEST_F(ThemesManagerTest, ThemesManagerScreenshot) {
  addBackground("Aurora.jpg");
  addBackground("Default.jpg", "mainbackxp.jpg");
  addBackground("Slate.jpg");
  storeBackPreview(0);
  open();
  window->HScroll1->setValue(1);
  velmora::test::saveScreenshot(window->hwnd(), "themesmanager");
}

}  // namespace
}  // namespace frontend
