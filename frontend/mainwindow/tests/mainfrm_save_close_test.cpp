// The save step and the closing rules, with the prompt layer scripted.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/dialogs/prompts.h"
#include "main_window_fixture.h"
#include "tests/support/scripted_prompts.h"

namespace frontend::test {
namespace {

using Calls = std::vector<std::string>;
using velmora::test::scriptedPrompts;

// The question shown when closing; kSimulation below adds the reason a save must come first, and
// expectSaveQuestion compares the content exactly, so even a one-character change to either text
// fails.
constexpr const char* kClosing = "Do you want to save the current project changes?";
constexpr const char* kSimulation =
    "Do you want to save the current project changes? Project must be saved before simulation.";

// Checks every field of a recorded task-dialog request, so the closing and simulation paths must
// use the same instruction, title, buttons and icon and may differ only in content.
void expectSaveQuestion(const core::TaskDialogRequest& asked, const char* content) {
  EXPECT_EQ(asked.mainInstruction, "Save project");
  EXPECT_EQ(asked.content, content);
  EXPECT_EQ(asked.windowTitle, "Velmora");
  EXPECT_EQ(asked.commonButtons, 6);  // Yes and No
  EXPECT_EQ(asked.mainIcon, 0);
}

// Each stored value other than 1, including a negative and a larger one, lets Unload save at once
// without asking. Every round reloads the window because Unload leaves it unloaded.
TEST_F(MainWindowTest, ClosingSavesWithoutAskingUnlessSaveAlwaysIsOne) {
  for (int stored : {-1, 0, 2}) {
    SCOPED_TRACE(stored);
    storeSaveAlways(stored);
    links.calls.clear();
    window->load();
    EXPECT_TRUE(window->Unload());
    // The save must come before the start screen is unloaded, in that order.
    EXPECT_EQ(links.calls, (Calls{"project_saver", "unloadStartScreen"}));
    EXPECT_FALSE(window->loaded());
  }
  // Checked after the loop, so no round of the three may have shown either kind of prompt.
  EXPECT_TRUE(scriptedPrompts().taskDialogs().empty());
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
}

// With the setting at 1 the answer decides: No skips project_saver but still unloads, and Yes
// saves first. Unload returns true for both answers, so neither one cancels the close.
TEST_F(MainWindowTest, ClosingWithSaveAlwaysAsksByTaskDialogOnWindows7) {
  storeSaveAlways(1);
  scriptedPrompts().answerTaskDialog(IDNO);
  EXPECT_TRUE(window->Unload());
  EXPECT_EQ(links.calls, (Calls{"unloadStartScreen"}));
  ASSERT_EQ(scriptedPrompts().taskDialogs().size(), 1u);
  expectSaveQuestion(scriptedPrompts().taskDialogs()[0], kClosing);

  links.calls.clear();
  // Reload because the first Unload left the window closed.
  window->load();
  scriptedPrompts().answerTaskDialog(IDYES);
  EXPECT_TRUE(window->Unload());
  EXPECT_EQ(links.calls, (Calls{"project_saver", "unloadStartScreen"}));
}

// The close box and the Start Menu link both save and leave the window unloaded, but the link
// shows the start screen instead of unloading it.
TEST_F(MainWindowTest, EveryWayOfClosingRunsTheClosingSteps) {
  // The close box.
  SendMessageA(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(window->loaded());
  EXPECT_EQ(links.calls, (Calls{"project_saver", "unloadStartScreen"}));

  // The "Start Menu" link returns to the start screen; a new window starts with its caption again.
  links.calls.clear();
  window->load();
  // After the link unloads the window, the caption check on the next load shows that a fresh load
  // restores the link's own caption.
  window->Label21->raise(forms::Event::Click);
  EXPECT_FALSE(window->loaded());
  EXPECT_EQ(links.calls, (Calls{"project_saver", "showStartScreen"}));
  window->load();
  EXPECT_EQ(window->Label21->Caption(), "Start Menu");
}

// No skips only the save: the link still returns to the start screen.
TEST_F(MainWindowTest, StartMenuWithSaveAlwaysAndNoReturnsWithoutSaving) {
  storeSaveAlways(1);
  scriptedPrompts().answerTaskDialog(IDNO);
  window->Label21->raise(forms::Event::Click);
  EXPECT_EQ(links.calls, (Calls{"showStartScreen"}));
}

// Unload chooses its path by the link's caption; with the initial caption it unloads the start
// screen rather than showing it.
TEST_F(MainWindowTest, OnlyTheLinksOwnCaptionGoesBackToTheStartScreen) {
  window->Label21->setCaption("Start Menu");  // the initial caption: a different case
  window->Unload();
  EXPECT_EQ(links.calls, (Calls{"project_saver", "unloadStartScreen"}));
}

// The preview opens only after project_saver has run. With no question the save is silent, Yes
// saves and then previews, and No does neither. The window stays loaded in every case.
TEST_F(MainWindowTest, SimulationSavesFirstAndOpensThePreviewOnlyAfterASave) {
  struct Case {
    int saveAlways;
    int answer;  // 0: no question
    Calls expected;
  } cases[] = {
      {-1, 0, {"project_saver", "showInstallerPreview"}},
      {1, IDYES, {"project_saver", "showInstallerPreview"}},
      {1, IDNO, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saveAlways);
    storeSaveAlways(c.saveAlways);
    // Clears earlier rounds' records and queued answers, so the size check counts only this
    // round's question.
    scriptedPrompts().reset();
    links.calls.clear();
    // Only rounds that expect a question queue an answer; answer 0 marks the silent case.
    if (c.answer != 0) scriptedPrompts().answerTaskDialog(c.answer);
    window->pre->raise(forms::Event::Click);
    EXPECT_EQ(links.calls, c.expected);
    if (c.answer != 0) {
      ASSERT_EQ(scriptedPrompts().taskDialogs().size(), 1u);
      expectSaveQuestion(scriptedPrompts().taskDialogs()[0], kSimulation);
    } else {
      EXPECT_TRUE(scriptedPrompts().taskDialogs().empty());
    }
    EXPECT_TRUE(window->loaded());
  }
}

// The click event and a direct handler call each save once, with no question, even though the
// setting makes closing ask.
TEST_F(MainWindowTest, TheSaveButtonNeverAsks) {
  storeSaveAlways(1);
  window->saver->raise(forms::Event::Click);
  window->saver_Click(0);
  EXPECT_EQ(links.calls, (Calls{"project_saver", "project_saver"}));
  EXPECT_TRUE(scriptedPrompts().taskDialogs().empty());
}

// The files-folder button and the logo each ask the shell to open the project's files subfolder
// with empty parameters. The package button and Command35 hand over in that order, and the packs
// manager gets this window as its owner.
TEST_F(MainWindowTest, ToolbarOpensTheFilesFolderAndHandsOnToThePackageBuilderAndPacks) {
  window->Text2->setText("C:\\Velmora\\myinstallers\\Notes");
  window->filesfolder->raise(forms::Event::Click);
  window->logo2->raise(forms::Event::Click);
  const ShellRequest files{"C:\\Velmora\\myinstallers\\Notes\\files", ""};
  EXPECT_EQ(shellRequests, (std::vector<ShellRequest>{files, files}));

  window->packageit->raise(forms::Event::Click);
  window->Command35->raise(forms::Event::Click);
  EXPECT_EQ(links.calls, (Calls{"packageIt", "showPacksManager"}));
  EXPECT_EQ(links.packsOwner, window.get());
}

}  // namespace
}  // namespace frontend::test
