// Every control that holds a setting, and the frame's own controls, as the
// window stands after its set-up: kind, caption or text, value, enabled,
// visible, page and frame.
#include <gtest/gtest.h>

#include <string>

#include "core/services/special_folder.h"
#include "forms/controls.h"
#include "imaging/control/alpha_picture.h"
#include "main_window_fixture.h"

namespace frontend::test {
namespace {

// The install path preview of a new project: the machine's Program Files folder.
const char* const kProgramFilesPreview = "(Program Files)";

// Names a control's kind by trying each control class in turn with dynamic_cast; the first match
// decides, and a control of none of these classes reads as "other", which no table row expects.
std::string kindOf(forms::Control& c) {
  if (dynamic_cast<forms::TextBox*>(&c)) return "text";
  if (dynamic_cast<forms::CheckBox*>(&c)) return "check";
  if (dynamic_cast<forms::OptionButton*>(&c)) return "option";
  if (dynamic_cast<forms::ListBox*>(&c)) return "list";
  if (dynamic_cast<forms::ComboBox*>(&c)) return "combo";
  if (dynamic_cast<forms::CommandButton*>(&c)) return "button";
  if (dynamic_cast<forms::Label*>(&c)) return "label";
  if (dynamic_cast<forms::Frame*>(&c)) return "frame";
  if (dynamic_cast<forms::PictureBox*>(&c)) return "box";
  if (dynamic_cast<forms::TabStrip*>(&c)) return "tabs";
  if (dynamic_cast<forms::Timer*>(&c)) return "timer";
  if (dynamic_cast<forms::Image*>(&c)) return "image";
  if (dynamic_cast<imaging::alphaPicture*>(&c)) return "picture";
  return "other";
}

// The caption of labels, buttons, boxes and frames; the text of text and combo boxes.
std::string captionOf(forms::Control& c) {
  // Check and option boxes give their caption too, and a list gives its item count, as in "0
  // items"; any other control, timers and pictures included, gives "", which is what the table
  // holds for them.
  if (auto* x = dynamic_cast<forms::TextBox*>(&c)) return x->Text();
  if (auto* x = dynamic_cast<forms::CheckBox*>(&c)) return x->Caption();
  if (auto* x = dynamic_cast<forms::OptionButton*>(&c)) return x->Caption();
  if (auto* x = dynamic_cast<forms::ComboBox*>(&c)) return x->Text();
  if (auto* x = dynamic_cast<forms::CommandButton*>(&c)) return x->Caption();
  if (auto* x = dynamic_cast<forms::Label*>(&c)) return x->Caption();
  if (auto* x = dynamic_cast<forms::Frame*>(&c)) return x->Caption();
  if (auto* x = dynamic_cast<forms::ListBox*>(&c)) return std::to_string(x->ListCount()) + " items";
  return "";
}

// A check box gives its own Value, an option button 1 or 0, and every other control -1, the
// table's mark for a control with no value.
int valueOf(forms::Control& c) {
  if (auto* x = dynamic_cast<forms::CheckBox*>(&c)) return x->Value();
  if (auto* x = dynamic_cast<forms::OptionButton*>(&c)) return x->Value() ? 1 : 0;
  return -1;
}

// The page a control lies on ("window" outside the pages) and its nearest frame.
std::pair<std::string, std::string> placeOf(forms::Control& c) {
  std::string frame;
  // Walks outward from the control's container, never the control itself, so Frame9 reports the
  // frame around it, not its own caption. The first Frame met is kept, and the walk stops at the
  // first page box or, when a container is not a control, at the window. Example: Check3 sits in
  // the "Installation options" frame inside Picture2, giving {"Installer", "Installation
  // options"}; List6 sits in "files and folders" directly on the window, so its page is "window"
  // while its frame is set.
  for (forms::Container* container = &c.container();;) {
    auto* holder = dynamic_cast<forms::Control*>(container);
    if (holder == nullptr) return {"window", frame};
    if (frame.empty()) {
      if (auto* f = dynamic_cast<forms::Frame*>(holder)) frame = f->Caption();
    }
    // The General page box is named in lower case, picture1, unlike Picture2 and Picture3.
    if (holder->Name() == "picture1") return {"General", frame};
    if (holder->Name() == "Picture2") return {"Installer", frame};
    if (holder->Name() == "Picture3") return {"Uninstaller", frame};
    container = &holder->container();
  }
}

// One expected starting state: index -1 for a control outside any control array, value -1 where
// the control has none, and "" as frame for a control outside every frame.
struct Row {
  const char* name;
  int index;
  const char* kind;
  const char* caption;
  int value;
  bool enabled;
  bool visible;
  // One of General, Installer, Uninstaller or window, exactly as placeOf returns it.
  const char* page;
  const char* frame;
};

// on and off spell out the enabled and visible columns of the table.
constexpr bool on = true, off = false;
// Frame captions, each shared by the rows of the controls inside that frame.
const char* const kMain = "Main information";
const char* const kLicense = "Licenses or notes";
const char* const kGraphics = "Graphics";
const char* const kOptions = "Installation options";
const char* const kUpdate = "When update found";
const char* const kPaths = "Path definitions";
const char* const kMisc = "Misc definitions";
const char* const kStrings = "Uninstallation Strings";
const char* const kAnyFile = "Any-file";
const char* const kTips = "Uninstall tips";
const char* const kSettings = "Application Settings Paths and others";

// Rows are grouped by where placeOf finds them: the General, Installer and Uninstaller pages, then
// the controls on the window itself. Of the page boxes and mode images, only picture1 and
// modeimg(0) start visible, matching the selected General tab, while controls on the hidden pages
// still read as visible. Check24 starts ticked, which agrees with cleanItAllFor giving 1 for
// Combo5's starting text "<>". The Label26 row uses kProgramFilesPreview and is given the
// machine's folder at run time.
const Row kRows[] = {
    // General
    {"Text1", -1, "text", "", -1, off, on, "General", kMain},
    {"Text9", -1, "text", "", -1, on, on, "General", kMain},
    {"Text6", -1, "text", "", -1, on, on, "General", kMain},
    {"Label1", -1, "label", "Application name:", -1, on, on, "General", kMain},
    {"Label2", -1, "label", "Author/Company:", -1, on, on, "General", kMain},
    {"Label4", -1, "label", "Website:", -1, on, on, "General", kMain},
    {"Check1", -1, "check", "", 0, on, on, "General", kLicense},
    {"Label17", -1, "label", "Resumed license titlename:", -1, on, on, "General", kLicense},
    {"Text22", -1, "text", "License", -1, off, on, "General", kLicense},
    {"Text19", -1, "text", "", -1, off, on, "General", kLicense},
    {"Text10", -1, "text", "<>", -1, on, off, "General", kLicense},
    {"Text23", -1, "text", "Read full license", -1, off, off, "General", kLicense},
    {"Label3", -1, "label", "Button caption:", -1, on, off, "General", kLicense},
    {"Text5", -1, "text", "", -1, off, off, "General", kLicense},
    {"Label11", -1, "label", "Full license filename:", -1, on, off, "General", kLicense},
    {"Timer3", -1, "timer", "", -1, off, on, "General", kLicense},
    {"Check23", -1, "check", "Main executable name:", 1, on, on, "General", ""},
    {"Text21", -1, "text", ".exe", -1, on, on, "General", ""},
    {"Command45", -1, "button", "Select", -1, on, on, "General", ""},
    {"Label5", -1, "label", "Final package name:", -1, on, on, "General", ""},
    {"Text8", -1, "text", "install.exe", -1, on, on, "General", ""},
    {"Label7", -1, "label", "Minimum Windows version required:", -1, on, on, "General", ""},
    {"Combo4", -1, "combo", "Windows XP", -1, on, on, "General", ""},
    {"Frame9", -1, "frame", "Graphics", -1, on, on, "General", ""},
    {"logo", -1, "picture", "", -1, on, on, "General", kGraphics},
    {"noway", 1, "picture", "", -1, on, on, "General", kGraphics},
    {"Command15", -1, "button", "Add logo", -1, on, on, "General", kGraphics},
    {"Command40", -1, "button", "-", -1, off, on, "General", kGraphics},
    {"alphaPicture3", -1, "picture", "", -1, on, on, "General", "Un/installation background"},
    // Installer
    {"Check3", -1, "check", "Start menu shortcut:", 1, on, on, "Installer", kOptions},
    {"Check29", -1, "check", "checked", 1, on, on, "Installer", kOptions},
    {"Check2", -1, "check", "Desktop shortcut:", 1, on, on, "Installer", kOptions},
    {"Check28", -1, "check", "checked", 0, on, on, "Installer", kOptions},
    {"Check9", -1, "check", "QuickLaunch/Pin to taskbar shortcut:", 1, on, on, "Installer", kOptions},
    {"Check10", -1, "check", "checked", 0, on, on, "Installer", kOptions},
    {"Check7", -1, "check", "All users", 0, off, on, "Installer", kOptions},
    {"Check8", -1, "check", "All users", 1, off, on, "Installer", kOptions},
    {"Check34", -1, "check", "All users", 0, off, on, "Installer", kOptions},
    {"Check4", -1, "check", "Run application at startup", 0, on, on, "Installer", kOptions},
    {"Check5", -1, "check", "Checked", 0, on, on, "Installer", kOptions},
    {"Check30", -1, "check", "All users", 0, on, on, "Installer", kOptions},
    {"Check33", -1, "check", "Required Option", 0, on, on, "Installer", kOptions},
    {"Text26", -1, "text", "Arguments", -1, on, on, "Installer", kOptions},
    {"Text31", -1, "text", "Shortcuts arguments", -1, on, on, "Installer", kOptions},
    {"Text7", -1, "text", "Shortcuts tooltip", -1, on, on, "Installer", kOptions},
    {"Command35", -1, "button", "Manage packages", -1, on, on, "Installer", kOptions},
    {"Option4", -1, "option", "Standard install", 1, on, on, "Installer", kUpdate},
    {"Option5", -1, "option", "Instant install", 0, on, on, "Installer", kUpdate},
    {"Check36", -1, "check", "Ignore license", 0, on, on, "Installer", kUpdate},
    {"Check38", -1, "check", "Run app when finished", 1, off, on, "Installer", kUpdate},
    {"Check37", -1, "check", "Silent update", 0, off, on, "Installer", kUpdate},
    {"Combo5", -1, "combo", "<>", -1, on, on, "Installer", kPaths},
    {"Label23", -1, "label", "Default install location:", -1, on, on, "Installer", kPaths},
    {"Check27", -1, "check", "Don't allow user to change the default path", 0, on, on, "Installer", kPaths},
    {"Check20", -1, "check", "Create author folder on install", 0, on, on, "Installer", kPaths},
    {"Label26", -1, "label", kProgramFilesPreview, -1, on, on, "Installer", kPaths},
    {"Check6", -1, "check", "Use roll effect", 1, on, on, "Installer", kMisc},
    {"Check21", -1, "check", "Set instant install", 0, on, on, "Installer", kMisc},
    {"Check19", -1, "check", "App icon on root folder", 1, on, on, "Installer", kMisc},
    {"Check35", -1, "check", "Show edition name", 0, on, off, "Installer", kMisc},
    {"Check39", -1, "check", "Just-run mode", 0, on, off, "Installer", kMisc},
    {"Check41", -1, "check", "Create restore point", 0, off, off, "Installer", kMisc},
    {"List1", -1, "list", "0 items", -1, on, on, "Installer", "Dependencies"},
    {"List2", -1, "list", "0 items", -1, on, on, "Installer", "Fonts"},
    {"Text11", -1, "text", "", -1, on, on, "Installer", ""},
    {"Label8", -1, "label", "Start description (2 returns max) 500/500 chars:", -1, on, on, "Installer", ""},
    {"Text12", -1, "text", "", -1, on, on, "Installer", ""},
    {"Label18", -1, "label", "Tips during installation (5 returns max) 420/420 chars:", -1, on, on, "Installer", ""},
    {"Label31", -1, "label", "First step", -1, off, on, "Installer", ""},
    {"Label30", -1, "label", "Last step", -1, off, on, "Installer", ""},
    // Uninstaller
    {"Check22", -1, "check", "Don't create the uninstaller", 0, on, on, "Uninstaller", ""},
    {"Text14", -1, "text", "Support link", -1, on, on, "Uninstaller", kStrings},
    {"Check15", -1, "check", "", 0, off, on, "Uninstaller", kStrings},
    {"Text28", -1, "text", "Help link", -1, on, on, "Uninstaller", kStrings},
    {"Check31", -1, "check", "", 0, off, on, "Uninstaller", kStrings},
    {"Text29", -1, "text", "Update info link", -1, on, on, "Uninstaller", kStrings},
    {"Check32", -1, "check", "", 0, off, on, "Uninstaller", kStrings},
    {"Check13", -1, "check", "No Repair", 1, off, off, "Uninstaller", kStrings},
    {"Check12", -1, "check", "No Modify", 1, off, off, "Uninstaller", kStrings},
    {"Text27", -1, "text", "", -1, on, on, "Uninstaller", kAnyFile},
    {"Label12", -1, "label", "Any-file name:", -1, on, on, "Uninstaller", kAnyFile},
    {"Command14", -1, "button", "Add", -1, on, on, "Uninstaller", kAnyFile},
    {"Command38", -1, "button", "-", -1, off, on, "Uninstaller", kAnyFile},
    {"Text17", -1, "text", "Click uninstall to proceed. This process is unreversible!\r\n", -1, on, on, "Uninstaller",
     kTips},
    {"Label13", -1, "label", "Intro screen", -1, on, on, "Uninstaller", kTips},
    {"Text18", -1, "text", "Thanks for using !", -1, on, on, "Uninstaller", kTips},
    {"Label14", -1, "label", "End screen", -1, on, on, "Uninstaller", kTips},
    {"List3", -1, "list", "0 items", -1, on, on, "Uninstaller", kSettings},
    {"Label15", -1, "label", "Registry options key path:", -1, on, on, "Uninstaller", kSettings},
    {"Combo2", -1, "combo", "HKCU", -1, on, on, "Uninstaller", kSettings},
    {"Text3", -1, "text", "\\Software\\", -1, on, on, "Uninstaller", kSettings},
    {"Command2", -1, "button", "+", -1, on, on, "Uninstaller", kSettings},
    {"Command3", -1, "button", "-", -1, off, on, "Uninstaller", kSettings},
    {"Command42", -1, "button", "\\/", -1, off, on, "Uninstaller", kSettings},
    {"Command43", -1, "button", "/\\", -1, off, on, "Uninstaller", kSettings},
    {"List4", -1, "list", "0 items", -1, on, on, "Uninstaller", kSettings},
    {"Label16", -1, "label", "AppData settings path:", -1, on, on, "Uninstaller", kSettings},
    {"Combo3", -1, "combo", "ROAMING\\", -1, on, on, "Uninstaller", kSettings},
    {"Text4", -1, "text", "", -1, on, on, "Uninstaller", kSettings},
    {"Command18", -1, "button", "+", -1, on, on, "Uninstaller", kSettings},
    {"Command19", -1, "button", "-", -1, off, on, "Uninstaller", kSettings},
    {"Command47", -1, "button", "\\/", -1, off, on, "Uninstaller", kSettings},
    {"Command48", -1, "button", "/\\", -1, off, on, "Uninstaller", kSettings},
    {"Option1", -1, "option", "delete all settings files", 0, off, on, "Uninstaller", kSettings},
    {"Option2", -1, "option", "delete registry settings only", 0, off, on, "Uninstaller", kSettings},
    {"Option3", -1, "option", "None", 1, on, on, "Uninstaller", kSettings},
    {"Check24", -1, "check", "Clean it all!", 1, on, on, "Uninstaller", kSettings},
    // Top bar, bottom bar and the window itself
    {"saver", -1, "picture", "", -1, on, on, "window", ""},
    {"filesfolder", -1, "picture", "", -1, on, on, "window", ""},
    {"logo2", -1, "picture", "", -1, on, on, "window", ""},
    {"pre", -1, "picture", "", -1, on, on, "window", ""},
    {"packageit", -1, "picture", "", -1, on, on, "window", ""},
    {"shade", -1, "picture", "", -1, on, on, "window", ""},
    {"controlTips", -1, "label", "", -1, on, on, "window", ""},
    {"Label34", -1, "label", "About", -1, on, on, "window", ""},
    {"Label24", -1, "label", "Options", -1, on, on, "window", ""},
    {"Label21", -1, "label", "Start Menu", -1, on, on, "window", ""},
    {"TabStrip1", -1, "tabs", "", -1, on, on, "window", ""},
    {"Picture7", -1, "box", "", -1, on, on, "window", ""},
    {"modeimg", 0, "picture", "", -1, on, on, "window", ""},
    {"modeimg", 1, "picture", "", -1, on, off, "window", ""},
    {"modeimg", 2, "picture", "", -1, on, off, "window", ""},
    {"picture1", -1, "box", "", -1, on, on, "window", ""},
    {"Picture2", -1, "box", "", -1, on, off, "window", ""},
    {"Picture3", -1, "box", "", -1, on, off, "window", ""},
    {"tips", -1, "label", "Tips go here!", -1, on, on, "window", ""},
    {"Label27", -1, "label", "version ", -1, on, on, "window", ""},
    {"Text16", -1, "text", "1.0", -1, on, on, "window", ""},
    {"Label10", -1, "label", "size ", -1, on, on, "window", ""},
    {"Text20", -1, "text", "0", -1, on, on, "window", ""},
    {"Label22", -1, "label", "B", -1, on, on, "window", ""},
    {"Text2", -1, "text", "", -1, on, off, "window", ""},
    {"Text33", -1, "text", "No editions", -1, on, off, "window", ""},
    {"Image1", -1, "image", "", -1, on, off, "window", ""},
    {"List6", -1, "list", "0 items", -1, on, on, "window", "files and folders"},
    {"List7", -1, "list", "0 items", -1, on, on, "window", "files and folders"},
    {"Command33", -1, "button", "Refresh files", -1, on, on, "window", "files and folders"},
    {"Command34", -1, "button", "Refresh folders", -1, on, on, "window", "files and folders"},
};

// A row for each setting-bearing control lets one loop check the whole starting window; a control
// that should be checked needs a row of its own.
TEST_F(MainWindowTest, EveryControlStartsAsTheTableGivesIt) {
  for (const Row& row : kRows) {
    // Labels every failure in this iteration with the row's name and, for a control array member,
    // its index, as in modeimg(2).
    SCOPED_TRACE(std::string(row.name) + (row.index >= 0 ? "(" + std::to_string(row.index) + ")" : ""));
    forms::Control* c = window->controlByName(row.name, row.index);
    // A missing control ends the whole test here, since ASSERT returns from the test body.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(kindOf(*c), row.kind);
    // row.caption == kProgramFilesPreview compares pointers, so only rows that use the constant
    // itself take the Program Files (x86) folder from GetSpecialFolder; an equal literal written
    // elsewhere would be compared as written.
    const std::string caption =
        row.caption == kProgramFilesPreview ? core::GetSpecialFolder(core::FolderRole::programFilesX86) : row.caption;
    if (std::string(row.kind) != "picture") {
      EXPECT_EQ(captionOf(*c), caption);
    }
    // valueOf and the table both use -1 for controls without a value, so text boxes and labels
    // compare equal here.
    EXPECT_EQ(valueOf(*c), row.value);
    EXPECT_EQ(c->Enabled(), row.enabled);
    EXPECT_EQ(c->Visible(), row.visible);
    // Page and frame come from the container walk in placeOf, not from any property of the
    // control.
    const auto [page, frame] = placeOf(*c);
    EXPECT_EQ(page, row.page);
    EXPECT_EQ(frame, row.frame);
  }
}

// Checks the set-up values the table cannot show: combo items, tab and timer settings, text
// limits, locks, list heights, toolbar opacity and the look of placeholder text boxes.
TEST_F(MainWindowTest, SetUpFillsTheListsAndLeavesTheFramesParts) {
  // Copies a combo's items in list order so they compare as one vector.
  auto items = [&](const char* name) {
    auto& combo = window->control<forms::ComboBox>(name);
    std::vector<std::string> texts;
    for (int i = 0; i < combo.ListCount(); ++i) texts.push_back(combo.List(i));
    return texts;
  };
  using Texts = std::vector<std::string>;
  // Combo4's starting text, "Windows XP", is the second of these items.
  EXPECT_EQ(items("Combo4"), (Texts{"Windows 2000", "Windows XP", "Windows Vista", "Windows 7"}));
  EXPECT_EQ(items("Combo2"), (Texts{"HKLM", "HKCU"}));
  EXPECT_EQ(items("Combo3"), (Texts{"LOCAL\\", "ROAMING\\", "ALL\\"}));
  EXPECT_EQ(items("Combo5"),
            (Texts{"<>", "Themes\\", "User Local ApplicationData\\", "User ApplicationData (Roaming)\\",
                   "Allusers ApplicationData\\", "User MyDocuments\\"}));
  // No item is selected in Combo5 even though its text, per the table, equals the first item "<>".
  EXPECT_EQ(window->Combo5->ListIndex(), -1);
  // Three tabs, one for each page box that placeOf knows, with General selected as the visible
  // picture1 requires.
  EXPECT_EQ(window->TabStrip1->TabCount(), 3);
  EXPECT_EQ(window->TabStrip1->SelectedCaption(), "General");
  // This interval is the 50 ms that the file loop test advances the session clock on each pass.
  EXPECT_EQ(window->Timer3->Interval(), 50);
  // List1, in the Dependencies frame, shows its items with check boxes.
  EXPECT_EQ(window->List1->checkStyle(), true);
  // Text11 and Text12 hold at most 500 and 420 characters, the figures shown in the Label8 and
  // Label18 counters.
  EXPECT_EQ(window->Text22->MaxLength(), 20);
  EXPECT_EQ(window->Text23->MaxLength(), 18);
  EXPECT_EQ(window->Text11->MaxLength(), 500);
  EXPECT_EQ(window->Text12->MaxLength(), 420);
  // Text2, hidden on the window, and Text27, in the Any-file frame, are locked against typing.
  EXPECT_TRUE(window->Text2->Locked());
  EXPECT_TRUE(window->Text27->Locked());
  // Design list heights stay off Windows XP (Wine reports Windows 7).
  EXPECT_EQ(window->List1->Height(), 1155);
  EXPECT_EQ(window->List2->Height(), 1200);
  EXPECT_EQ(window->List3->Height(), 1110);
  EXPECT_EQ(window->List4->Height(), 1110);
  // Toolbar buttons rest at opacity 80; the glow starts transparent.
  for (auto* button : {&*window->saver, &*window->filesfolder, &*window->pre, &*window->packageit}) {
    EXPECT_EQ(button->Opacity(), 80) << button->Name();
  }
  EXPECT_EQ(window->shade->Opacity(), 0);
  // These six boxes start with hint text such as "Shortcuts tooltip" or "Support link", shown in
  // italic and in the fore colour checked here.
  for (const char* placeholder : {"Text7", "Text26", "Text31", "Text14", "Text28", "Text29"}) {
    EXPECT_TRUE(control(placeholder).font().italic) << placeholder;
    EXPECT_EQ(control(placeholder).ForeColor(), 0x808080u) << placeholder;
  }
}

}  // namespace
}  // namespace frontend::test
