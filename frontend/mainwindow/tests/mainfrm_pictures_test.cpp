// The logo, written into the project folder at once, and the background
// button that hands over to the themes manager.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/project/front_end.h"
#include "main_window_fixture.h"
#include "project_folder.h"
#include "tests/support/scripted_prompts.h"

namespace frontend::test {
namespace {

void click(forms::Control& control) { control.raise(forms::Event::Click); }

// The logo state: placeholder shown, caption of the add button, "-" enabled.
struct LogoState {
  bool placeholder;
  std::string caption;
  bool remove;
  bool operator==(const LogoState&) const = default;
};

// Fixture with a ProjectFolder for the window, through which the tests read and check logo.png.
class MainWindowPicturesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    project = std::make_unique<ProjectFolder>(*window);
  }
  LogoState logoState() {
    return {window->noway[1].Visible(), window->Command15->Caption(), window->Command40->Enabled()};
  }
  std::unique_ptr<ProjectFolder> project;
};

// The two states every logo test expects: the placeholder with "Add logo" and "-" disabled, or a
// logo with "Replace logo" and "-" enabled.
const LogoState kNoLogo{true, "Add logo", false};
const LogoState kLogo{false, "Replace logo", true};

// Reads in binary, so the copied logo compares byte for byte with its source.
std::string fileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Choosing a picture writes it into the project as logo.png at once. A second choice overwrites
// the file, and Command40 deletes it.
TEST_F(MainWindowPicturesTest, AddingReplacingAndRemovingTheLogo) {
  auto& script = velmora::test::scriptedPrompts();
  EXPECT_EQ(logoState(), kNoLogo);
  const std::string first = values.picture("save.png")->text();
  script.answerOpenFile(first);
  click(*window->Command15);
  ASSERT_EQ(script.openFiles().size(), 1u);
  EXPECT_EQ(script.openFiles()[0].title, "Select a logo image");
  EXPECT_EQ(logoState(), kLogo);
  EXPECT_EQ(project->read("logo.png"), fileContent(first));

  const std::string second = values.picture("packageit.png")->text();
  script.answerOpenFile(second);
  window->logo->raise(forms::Event::Click);  // the picture acts as the button
  EXPECT_EQ(logoState(), kLogo);
  EXPECT_EQ(project->read("logo.png"), fileContent(second));

  click(*window->Command40);
  EXPECT_EQ(logoState(), kNoLogo);
  EXPECT_FALSE(project->exists("logo.png"));
}

// A directory named logo.png blocks the copy, so a message box appears and the no-logo state
// stands.
TEST_F(MainWindowPicturesTest, ALogoThatCannotBeCopiedIsToldAndNotShown) {
  std::filesystem::create_directory(project->path("logo.png"));  // stands in the way of the copy
  auto& script = velmora::test::scriptedPrompts();
  script.answerOpenFile(values.picture("save.png")->text());
  script.answer(IDOK);
  click(*window->Command15);
  ASSERT_EQ(script.messageBoxes().size(), 1u);
  EXPECT_NE(script.messageBoxes()[0].text.find("could not be copied"), std::string::npos);
  EXPECT_EQ(logoState(), kNoLogo);
  // The -1 sentinels must stay, which shows no picture was loaded into the logo.
  std::int32_t width = -1, height = -1;
  window->logo->GetImageScales(width, height);
  EXPECT_EQ(width, -1);  // no picture shows
}

// Command36 and Command37 each ask the shell to open one template under backgrounds in the
// workspace folder, with empty arguments.
TEST_F(MainWindowPicturesTest, TheTemplateButtonsOpenTheWorkspacesTemplatesInTheShell) {
  values.workspaceFolder = core::Path::from("C:\\Users\\ann\\Documents\\Velmora");
  click(*window->Command36);
  click(*window->Command37);
  EXPECT_EQ(shellRequests, (std::vector<ShellRequest>{
                               {"C:\\Users\\ann\\Documents\\Velmora\\backgrounds\\installationBackground.psd", ""},
                               {"C:\\Users\\ann\\Documents\\Velmora\\backgrounds\\installationBackground2.psd", ""}}));
}

// The file is deleted without the window knowing. Command40 must still reset the state.
TEST_F(MainWindowPicturesTest, RemovingALogoWhoseFileIsGoneStillClearsIt) {
  velmora::test::scriptedPrompts().answerOpenFile(values.picture("save.png")->text());
  click(*window->Command15);
  std::filesystem::remove(project->path("logo.png"));
  click(*window->Command40);
  EXPECT_EQ(logoState(), kNoLogo);
}

// A file that is no picture and a cancelled dialog both leave things as they were: the existing
// logo stays, and an absent logo stays absent.
TEST_F(MainWindowPicturesTest, CancelOrAFileThatIsNoPictureChangesNothing) {
  auto& script = velmora::test::scriptedPrompts();
  script.answerOpenFile(values.picture("save.png")->text());
  click(*window->Command15);
  // Kept to prove that the later attempts leave the bytes unchanged.
  const std::string logo = project->read("logo.png");

  project->write("notapicture.png", "plain text");
  script.answerOpenFile(project->path("notapicture.png"));
  click(*window->Command15);
  script.cancelOpenFile();
  click(*window->Command15);
  EXPECT_EQ(project->read("logo.png"), logo);
  EXPECT_EQ(logoState(), kLogo);

  click(*window->Command40);
  script.answerOpenFile(project->path("notapicture.png"));
  click(*window->Command15);
  script.cancelOpenFile();
  click(*window->Command15);
  EXPECT_FALSE(project->exists("logo.png"));
  EXPECT_EQ(logoState(), kNoLogo);
}

// Moving over the placeholder turns on a shadow offset by 1 each way, and leaving turns it off.
TEST_F(MainWindowPicturesTest, PlaceholderCastsAShadowWhileThePointerIsOverIt) {
  imaging::alphaPicture& placeholder = window->noway[1];
  placeholder.raise(forms::Event::MouseMove);
  EXPECT_TRUE(placeholder.ShadowEnabled());
  EXPECT_EQ(placeholder.ShadowOffsetX(), 1);
  EXPECT_EQ(placeholder.ShadowOffsetY(), 1);
  placeholder.raise(forms::Event::MouseExit);
  EXPECT_FALSE(placeholder.ShadowEnabled());
}

// Command1 and alphaPicture3 both load the installer preview and then show the themes manager, in
// that order, with the main window as the manager's owner.
TEST_F(MainWindowPicturesTest, BackgroundLoadsThePreviewThenShowsTheThemesManager) {
  click(*window->Command1);
  window->alphaPicture3->raise(forms::Event::Click);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"loadInstallerPreview", "showThemesManager", "loadInstallerPreview",
                                                   "showThemesManager"}));
  EXPECT_EQ(links.themesOwner, window.get());
}

}  // namespace
}  // namespace frontend::test
