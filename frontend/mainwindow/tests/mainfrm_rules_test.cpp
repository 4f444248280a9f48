// The main window's rules as an author meets them: set a control, read the
// others back.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/services/special_folder.h"
#include "main_window_fixture.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace frontend::test {
namespace {

using velmora::test::scriptedPrompts;

// The expectations append names straight to these paths, so they carry their trailing separator.
// systemRoot keeps the first three characters, the drive root.
std::string programFiles() { return core::GetSpecialFolder(core::FolderRole::programFilesX86); }
std::string documents() { return core::GetSpecialFolder(core::FolderRole::documents); }
std::string systemRoot() { return core::GetSpecialFolder(core::FolderRole::systemX86).substr(0, 3); }

// Fixture whose click sends a real BM_CLICK through Windows, and whose values() gathers named
// check boxes into a map, so a whole group compares at once and a failure names the differing box.
class MainWindowRulesTest : public MainWindowTest {
 protected:
  forms::CheckBox& check(const std::string& name) { return window->control<forms::CheckBox>(name); }
  std::map<std::string, int> values(const std::vector<std::string>& names) {
    std::map<std::string, int> result;
    for (const auto& name : names) result[name] = check(name).Value();
    return result;
  }
  void click(forms::Control& button) { SendMessageA(button.hwnd(), BM_CLICK, 0, 0); }
};

// Author (Text9) and name (Text1) rewrite the installer name, the final message, the registry key,
// the folder name and the path preview. Check20 puts the author's folder in the path.
TEST_F(MainWindowRulesTest, TheNameAuthorAndWebsiteRewriteTheDerivedFields) {
  window->Text9->setText("Acme");
  window->Text1->setText("Notes");
  EXPECT_EQ(window->Text8->Text(), "installNotes.exe");
  EXPECT_EQ(window->Text18->Text(), "Thanks for using Notes!");
  EXPECT_EQ(window->Text3->Text(), "\\Software\\Notes");
  EXPECT_EQ(window->Text4->Text(), "Notes");
  EXPECT_EQ(window->Label26->Caption(), programFiles() + "Notes");
  window->Check20->setValue(1);
  EXPECT_EQ(window->Label26->Caption(), programFiles() + "Acme\\Notes");

  window->Text8->setText("custom.exe");
  window->Text18->setText("Bye");
  // A character typed into the website box rewrites the derived fields, dropping the custom Text8
  // and Text18.
  SendMessageA(window->Text6->hwnd(), WM_CHAR, 'w', 0);
  EXPECT_EQ(window->Text8->Text(), "installNotes.exe");
  EXPECT_EQ(window->Text18->Text(), "Thanks for using Notes!");

  window->Text4->setText("kept?");
  // Changing Combo3 rewrites Text4 from the name as well.
  window->Combo3->setListIndex(2);
  EXPECT_EQ(window->Text4->Text(), "Notes");
}

// Combo5's text decides the preview in Label26 and Check24's value and enabled state. Text other
// than the two listed keywords has its first three characters replaced by the system drive root,
// so "program files\" becomes "gram files\".
TEST_F(MainWindowRulesTest, TheLocationDecidesThePreviewAndCleanItAll) {
  window->Text9->setText("Acme");
  window->Text1->setText("Notes");
  window->Check20->setValue(1);
  struct Case {
    const char* location;
    std::string preview;
    int cleanValue;
    bool cleanEnabled;
  } cases[] = {
      {"User MyDocuments\\", documents() + "Acme\\Notes", 0, false},
      {"<>", programFiles() + "Acme\\Notes", 1, true},
      {"User MyDocuments\\Games\\", documents() + "Acme\\Notes", 0, true},
      {"D:\\Games\\Themes\\", systemRoot() + "Games\\Themes\\", 0, true},
      {"D:\\Apps\\Notes", systemRoot() + "Apps\\Notes", 0, false},
      {"program files\\", systemRoot() + "gram files\\", 0, false},
  };
  for (const auto& c : cases) {
    window->Combo5->setText(c.location);
    EXPECT_EQ(window->Label26->Caption(), c.preview) << c.location;
    EXPECT_EQ(window->Check24->Value(), c.cleanValue) << c.location;
    EXPECT_EQ(window->Check24->Enabled(), c.cleanEnabled) << c.location;
  }

  // Index 4 previews the common application data folder and disables Check24.
  window->Combo5->setListIndex(4);
  EXPECT_EQ(window->Label26->Caption(), core::GetSpecialFolder(core::FolderRole::commonAppData) + "Acme\\Notes");
  EXPECT_FALSE(window->Check24->Enabled());

  // The loader sets the saved value after the location: it stands.
  window->Combo5->setText("<>");
  window->Check24->setValue(0);
  EXPECT_EQ(window->Check24->Value(), 0);
  EXPECT_TRUE(window->Check24->Enabled());
}

// The ten check boxes that the main executable switch, Check23, governs.
const std::vector<std::string> kGroup = {"Check2",  "Check28", "Check3", "Check29", "Check9",
                                         "Check10", "Check4",  "Check5", "Check30", "Check33"};

// Emptying Text21 clears Check23, zeroes and disables the whole group and disables the executable
// fields. Setting Check23 to 1 re-enables them and ticks only Check2, Check3 and Check9.
TEST_F(MainWindowRulesTest, TheMainExecutableSwitchTurnsTheWholeGroupOffAndOn) {
  window->Check4->setValue(1);
  window->Check28->setValue(1);
  window->Text21->setText("");
  EXPECT_EQ(window->Check23->Value(), 0);
  for (const auto& name : kGroup) {
    EXPECT_EQ(check(name).Value(), 0) << name;
    EXPECT_FALSE(check(name).Enabled()) << name;
  }
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &*window->Text21, &*window->Command45, &*window->Text31, &*window->Text7, &*window->Text26}) {
    EXPECT_FALSE(c->Enabled()) << c->Name();
  }

  window->Check23->setValue(2);  // greyed changes nothing
  EXPECT_FALSE(window->Text21->Enabled());

  window->Check23->setValue(1);
  const std::map<std::string, int> offersOnly = {{"Check2", 1},  {"Check28", 0}, {"Check3", 1}, {"Check29", 0},
                                                 {"Check9", 1},  {"Check10", 0}, {"Check4", 0}, {"Check5", 0},
                                                 {"Check30", 0}, {"Check33", 0}};
  EXPECT_EQ(values(kGroup), offersOnly);
  for (const auto& name : kGroup) EXPECT_TRUE(check(name).Enabled()) << name;
  EXPECT_TRUE(window->Text21->Enabled());
  EXPECT_TRUE(window->Command45->Enabled());
  EXPECT_EQ(window->Text21->Text(), "");
}

// Each case sets boxes starting from the set-up state and lists only the values that end up
// different. Ticking a default ticks its offer, and unticking an offer unticks its default. Check4
// is the offer for Check5, Check30 and Check33, and Check33 also ticks Check5.
TEST_F(MainWindowRulesTest, EachDefaultStandsOnlyWithItsOffer) {
  struct Step {
    const char* box;
    int value;
  };
  struct Case {
    std::vector<Step> steps;
    std::map<std::string, int> changed;  // against the window as set up
  } cases[] = {
      {{{"Check33", 1}}, {{"Check33", 1}, {"Check4", 1}, {"Check5", 1}}},
      {{{"Check33", 1}, {"Check30", 1}, {"Check4", 0}}, {}},
      {{{"Check30", 1}}, {{"Check30", 1}, {"Check4", 1}}},
      {{{"Check5", 1}}, {{"Check5", 1}, {"Check4", 1}}},
      {{{"Check2", 0}, {"Check28", 1}}, {{"Check28", 1}}},
      {{{"Check28", 1}, {"Check2", 0}}, {{"Check2", 0}}},
      {{{"Check3", 0}}, {{"Check3", 0}, {"Check29", 0}}},
      {{{"Check3", 0}, {"Check29", 1}}, {}},
      {{{"Check9", 0}, {"Check10", 1}}, {{"Check10", 1}}},
      {{{"Check10", 1}, {"Check9", 0}}, {{"Check9", 0}}},
      {{{"Check4", 1}, {"Check5", 1}, {"Check4", 2}}, {{"Check4", 2}, {"Check5", 1}}},
  };
  // Set-up values are the baseline, and each case restores them afterwards, so the cases stay
  // independent.
  const std::map<std::string, int> setUp = values(kGroup);
  for (const auto& c : cases) {
    std::map<std::string, int> expected = setUp;
    for (const auto& [name, value] : c.changed) expected[name] = value;
    std::string trace;
    for (const auto& step : c.steps) {
      check(step.box).setValue(step.value);
      trace += std::string(step.box) + "=" + std::to_string(step.value) + " ";
    }
    EXPECT_EQ(values(kGroup), expected) << trace;
    for (const auto& [name, value] : setUp) check(name).setValue(value);
  }
}

// Option5 disables Check36 but keeps its value, and enables Check37 and Check38 with Check38
// ticked. Option4 reverses the enabling.
TEST_F(MainWindowRulesTest, TheUpdateModeEnablesItsOptionsAndKeepsTheirValues) {
  window->Check36->setValue(1);
  window->Option5->setValue(true);
  EXPECT_FALSE(window->Check36->Enabled());
  EXPECT_EQ(window->Check36->Value(), 1);
  EXPECT_TRUE(window->Check37->Enabled());
  EXPECT_TRUE(window->Check38->Enabled());
  EXPECT_EQ(window->Check38->Value(), 1);
  window->Option4->setValue(true);
  EXPECT_TRUE(window->Check36->Enabled());
  EXPECT_FALSE(window->Check37->Enabled());
  EXPECT_FALSE(window->Check38->Enabled());
}

// Text14 shows an italic placeholder while empty. Focus removes it, leaving it empty brings it
// back and unticks Check15, and a real value keeps Check15 ticked.
TEST_F(MainWindowRulesTest, PlaceholdersLeaveOnFocusAndReturnWhenTheFieldIsLeftEmpty) {
  window->Show();
  auto& link = *window->Text14;
  link.SetFocus();
  EXPECT_EQ(link.Text(), "");
  EXPECT_FALSE(link.font().italic);
  EXPECT_EQ(link.ForeColor(), forms::vbButtonText);
  EXPECT_EQ(window->Check15->Value(), 1);

  link.setText("https://example.com/help");
  window->Text9->SetFocus();
  EXPECT_EQ(link.Text(), "https://example.com/help");
  EXPECT_EQ(window->Check15->Value(), 1);
  link.SetFocus();
  EXPECT_EQ(link.Text(), "https://example.com/help");

  link.setText("");
  window->Text9->SetFocus();
  EXPECT_EQ(link.Text(), "Support link");
  EXPECT_TRUE(link.font().italic);
  EXPECT_EQ(link.ForeColor(), 0x808080u);
  EXPECT_EQ(window->Check15->Value(), 0);

  // Typing the placeholder itself is no value: the next focus empties it.
  window->Text26->SetFocus();
  window->Text26->setText("Arguments");
  window->Text9->SetFocus();
  window->Text26->SetFocus();
  EXPECT_EQ(window->Text26->Text(), "");
}

// Focusing an empty Text21 opens the dialog in files below Text2's folder, and the choice is
// stored relative to that folder.
TEST_F(MainWindowRulesTest, EnteringTheEmptyMainExecutableChoosesTheFile) {
  window->Show();
  window->Text2->setText("C:\\Projects\\Notes");
  scriptedPrompts().answerOpenFile("C:\\Projects\\Notes\\files\\bin\\app.exe");
  window->Text21->SetFocus();
  ASSERT_EQ(scriptedPrompts().openFiles().size(), 1u);
  const auto& request = scriptedPrompts().openFiles()[0];
  EXPECT_EQ(request.title, "Select the application main executable");
  // The explicit length 29 keeps the embedded nulls: 16 characters plus a null, then 11 plus a
  // null.
  EXPECT_EQ(request.filter, std::string("Executable files\0*.exe;*.bat\0", 29));
  EXPECT_EQ(request.initialDir, "C:\\Projects\\Notes\\files");
  EXPECT_EQ(window->Text21->Text(), "bin\\app.exe");

  // A named executable does not reopen it; a cancelled choice changes nothing.
  window->Text9->SetFocus();
  window->Text21->SetFocus();
  EXPECT_EQ(scriptedPrompts().openFiles().size(), 1u);
  scriptedPrompts().cancelOpenFile();
  // Command45 also opens the dialog. Cancelling it keeps Text21 and Check23 as they were.
  click(*window->Command45);
  EXPECT_EQ(window->Text21->Text(), "bin\\app.exe");
  EXPECT_EQ(window->Check23->Value(), 1);
}

// Label18 counts the CR LF pairs too: three letters plus two pairs make 7. Text11 stops at 500, so
// the typed 501st character is refused.
TEST_F(MainWindowRulesTest, TheCountersShowTheCharactersUsed) {
  window->Text12->setText("a\r\nb\r\nc");
  EXPECT_EQ(window->Label18->Caption(), "Tips during installation 7/420 chars:");
  window->Text11->setText(std::string(500, 'x'));
  SendMessageA(window->Text11->hwnd(), WM_CHAR, 'y', 0);
  EXPECT_EQ(window->Text11->Text().size(), 500u);
  EXPECT_EQ(window->Label8->Caption(), "Start description (2 paragraphs max) 500/500 chars:");
  window->Text11->setText("");
  EXPECT_EQ(window->Label8->Caption(), "Start description (2 paragraphs max) 0/500 chars:");
}

// Ticking Check1 enables the license fields and names slicense.txt in Text10. Unticking deletes
// that file at once and resets Text10, while Text19 keeps its text.
TEST_F(MainWindowRulesTest, UntickingTheResumedLicenseDeletesItsFileAtOnce) {
  const std::string project = velmora::test::scratchFolder("resumed-license");
  const std::string license = velmora::test::joinPath(project, "slicense.txt");
  std::ofstream(license) << "Be nice.\r\n";
  window->Text2->setText(project);

  window->Check1->setValue(1);
  EXPECT_TRUE(window->Text22->Enabled());
  EXPECT_TRUE(window->Text19->Enabled());
  EXPECT_TRUE(window->Label17->Enabled());
  EXPECT_EQ(window->Text10->Text(), "slicense.txt");
  window->Text19->setText("Be nice.");

  window->Check1->setValue(0);
  EXPECT_FALSE(std::filesystem::exists(license));
  EXPECT_EQ(window->Text10->Text(), "<>");
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &*window->Text22, &*window->Text5, &*window->Command16, &*window->Text19, &*window->Text23,
           &*window->Command8, &*window->Label17, &*window->Label3, &*window->Label11}) {
    EXPECT_FALSE(c->Enabled()) << c->Name();
  }
  EXPECT_EQ(window->Text19->Text(), "Be nice.");

  window->Check1->setValue(1);  // again, with no file left: only the fields change
  EXPECT_TRUE(window->Text19->Enabled());
}

// Text19 and its frame widen while Text19 has focus and shrink back after. A non-empty Text5
// enables Command8 and Command41.
TEST_F(MainWindowRulesTest, TheLicenseWidensWhileEditedAndTheTargetEnablesItsButtons) {
  window->Show();
  window->Check1->setValue(1);
  window->Text19->SetFocus();
  EXPECT_EQ(window->Frame8->Width(), 14050);
  EXPECT_EQ(window->Text19->Width(), 13800);
  window->Text9->SetFocus();
  EXPECT_EQ(window->Frame8->Width(), 7215);
  EXPECT_EQ(window->Text19->Width(), 6975);

  window->Text5->setText("license.html");
  EXPECT_TRUE(window->Command8->Enabled());
  EXPECT_TRUE(window->Command41->Enabled());
  window->Text5->setText("");
  EXPECT_FALSE(window->Command8->Enabled());
  EXPECT_FALSE(window->Command41->Enabled());
}

}  // namespace
}  // namespace frontend::test
