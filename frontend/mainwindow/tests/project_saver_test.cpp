// A whole save of a project folder from the main window under Wine: the files
// and bytes it leaves, the folder icon, the integrity list, and the
// Retry/Cancel question of a failing step.
#include "frontend/mainwindow/main_window_project.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/formats/folder_on_disk.h"
#include "core/formats/text_lines.h"
#include "core/services/file_checks.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/front_end.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace frontend {
namespace {

using velmora::test::scriptedPrompts;

constexpr const char* kAppName = "Fixture App";

// Answers a message box after running a step "while it is open", as the
// author would fix the cause before pressing Retry.
class PromptsWithFix final : public core::Prompts {
 public:
  // Records the request, runs and clears the stored callback, then returns and removes the next
  // queued answer. Tests must queue one answer for each box the save shows.
  int messageBox(const core::MessageBoxRequest& request) override {
    asked.push_back(request);
    // std::exchange empties the callback before calling it, so it runs at the first box only and
    // later boxes just answer.
    if (fix) std::exchange(fix, {})();
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // Other prompt kinds return empty answers and are not recorded.
  core::TaskDialogAnswer taskDialog(const core::TaskDialogRequest&) override { return {}; }
  core::OpenFileAnswer openFile(const core::OpenFileRequest&) override { return {}; }
  std::string browseForFolder(const core::FolderDialogRequest&) override { return {}; }
  std::string inputBox(const core::InputBoxRequest&) override { return {}; }

  std::vector<int> answers;
  std::function<void()> fix;
  std::vector<core::MessageBoxRequest> asked;
};

// A failed ASSERT here ends only this helper, not the calling test.
void writeFile(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(velmora::test::writeWholeFile(path, bytes));
}

// A missing file reads as "<missing>", which differs from every expected content, including empty.
std::string readFile(const std::string& path) { return velmora::test::readWholeFile(path).value_or("<missing>"); }

// Builds a workspace with backgrounds and myinstallers folders, and a project folder with nested
// files, two font files and a folder named like a font. It then loads a window whose project path
// and app name point at that folder.
class ProjectSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    workspace = velmora::test::scratchFolder(std::string("saver-") + info->name());
    project = workspace + "\\myinstallers\\" + kAppName;
    for (const char* folder : {"\\backgrounds", "\\myinstallers"})
      CreateDirectoryA((workspace + folder).c_str(), nullptr);
    for (const char* folder : {"", "\\files", "\\files\\data", "\\files\\data\\lang", "\\fonts", "\\executables"}) {
      CreateDirectoryA((project + folder).c_str(), nullptr);
    }
    writeFile(workspace + "\\backgrounds\\default.jpg", "\xFF\xD8 default background");
    writeFile(project + "\\files\\app.exe", "MZ app");
    writeFile(project + "\\files\\data\\readme.txt", "read me");
    writeFile(project + "\\files\\data\\lang\\en.txt", "english");
    writeFile(project + "\\fonts\\Arial.TTF", "font");
    writeFile(project + "\\fonts\\c.woff", "web font");
    // A folder with a font extension. The golden fonts.cfg below lists it next to Arial.TTF, while
    // c.woff is not listed.
    CreateDirectoryA((project + "\\fonts\\x.otf").c_str(), nullptr);

    // The save takes backgrounds\default.jpg from this workspace and copies it into the project as
    // 1.jpg.
    values.workspaceFolder = core::Path::from(workspace);
    window = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    window->load();
    window->Text2->setText(project);
    window->Text1->setText(kAppName);
  }

  void TearDown() override {
    window.reset();
    // Resets the attributes the icon step sets on desktop.ini and the project folder.
    SetFileAttributesA((project + "\\desktop.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(project.c_str(), FILE_ATTRIBUTE_DIRECTORY);
  }

  // Calls the handler directly rather than raising a click.
  void save() { window->saver_Click(0); }

  std::vector<std::string> lines(const std::string& file) {
    // Reads at most 1000 lines, far more than any file here holds.
    return core::readLines(readFile(project + "\\" + file), 1000).lines;
  }

  // Every file below the project folder, hidden ones too, by relative path.
  std::set<std::string> filesInProject() {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(project)) {
      const std::string path = std::filesystem::relative(entry.path(), project).string();
      files.insert(entry.is_directory() ? path + "\\" : path);
    }
    return files;
  }

  forms::TestSession session;
  std::string workspace;
  std::string project;
  std::vector<std::string> commands;
  std::function<void()> duringCommand;  // runs as each command starts
  FrontEndValues values;
  core::WindowsFileSystem disk;
  // Records each external command the save starts, then runs duringCommand inside it, so a test
  // can act while the save waits on the command.
  SaverLinks links{[this](const std::string& command) {
    commands.push_back(command);
    if (duringCommand) duringCommand();
  }};
  std::unique_ptr<mainfrm> window;
};

TEST_F(ProjectSaverTest, FreshProjectSavesExactlyItsFilesWithTheirBytes) {
  save();
  EXPECT_EQ(window->controlTips->Caption(), "Project Saved!");
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());

  const std::vector<std::string> lists = velmora::test::integrityListsIn(project);
  ASSERT_EQ(lists.size(), 1u);
  const std::set<std::string> expectedFiles = {"Fixture App.qmproj",
                                               "mainsettings.cfg",
                                               "dependencies.cfg",
                                               "1.jpg",
                                               "fonts.cfg",
                                               "files.cfg",
                                               "folders.cfg",
                                               "packages.cfg",
                                               "executables.cfg",
                                               "msi.cfg",
                                               "registrylocations.cfg",
                                               "appdatalocations.cfg",
                                               "intro.cfg",
                                               "tips.cfg",
                                               "uninstallIntro.cfg",
                                               "uninstallEnd.cfg",
                                               lists[0],
                                               "packages\\",
                                               "msi\\",
                                               "settingsset\\",
                                               "settingsset\\settings.cfg",
                                               "executables\\",
                                               "files\\",
                                               "files\\app.exe",
                                               "files\\data\\",
                                               "files\\data\\readme.txt",
                                               "files\\data\\lang\\",
                                               "files\\data\\lang\\en.txt",
                                               "fonts\\",
                                               "fonts\\Arial.TTF",
                                               "fonts\\c.woff",
                                               "fonts\\x.otf\\"};
  EXPECT_EQ(filesInProject(), expectedFiles);

  struct Golden {
    const char* file;
    std::string bytes;
  };
  // Whole-byte goldens. Lists end each line with CRLF, and empty lists are zero bytes. The
  // registry and appdata files are the exception: they hold "<>" instead.
  const Golden golden[] = {
      {"Fixture App.qmproj", "Fixture App\r\nNo Editions\r\nNo Versions\r\ndeployLocal\r\n"},
      {"dependencies.cfg", ""},
      {"1.jpg", "\xFF\xD8 default background"},
      {"fonts.cfg", "Arial.TTF\r\nx.otf\r\n"},
      {"files.cfg", "app.exe\r\ndata\\readme.txt\r\ndata\\lang\\en.txt\r\n"},
      {"folders.cfg", "data\r\ndata\\lang\r\n"},
      {"packages.cfg", ""},
      {"executables.cfg", ""},
      {"msi.cfg", ""},
      {"registrylocations.cfg", "<>\r\n"},
      {"appdatalocations.cfg", "<>\r\n"},
      {"intro.cfg", "\r\n"},  // an empty text is one empty line
      {"uninstallEnd.cfg", "Thanks for using Fixture App!\r\n"},
      {"settingsset\\settings.cfg", ""},
  };
  for (const Golden& g : golden) EXPECT_EQ(readFile(project + "\\" + g.file), g.bytes) << g.file;

  const std::vector<std::string> settings = lines("mainsettings.cfg");
  // 56 lines, including the unused last one.
  ASSERT_EQ(settings.size(), 56u);
  // Hint boxes (6, 30, 32 to 34, 36) and the lines without an editor give
  // their fixed values; line 10 is the 20 bytes below "files".
  const std::vector<std::string> expectedSettings = {"Fixture App",
                                                     "",
                                                     " 1 ",
                                                     " 1 ",
                                                     "",
                                                     "",
                                                     " 0 ",
                                                     " 0 ",
                                                     "",
                                                     "20",  // 1-10
                                                     " 1 ",
                                                     " 0 ",
                                                     ".exe",
                                                     " 1 ",
                                                     " 1 ",
                                                     "1.0",
                                                     " 1 ",
                                                     "<>",
                                                     "Windows XP",
                                                     " 0 ",  // 11-20
                                                     " 0 ",
                                                     "License",
                                                     "Read full license",
                                                     "NONE",
                                                     " 1 ",
                                                     "",
                                                     " 0 ",
                                                     " 0 ",
                                                     " 1 ",
                                                     "",  // 21-30
                                                     " 0 ",
                                                     "",
                                                     "",
                                                     "",
                                                     "installFixture App.exe",
                                                     "",
                                                     " 0 ",
                                                     " 1 ",
                                                     " 0 ",
                                                     "No editions",  // 31-40
                                                     " 0 ",
                                                     " 0 ",
                                                     " 0 ",
                                                     "s",
                                                     " 0 ",
                                                     " 1 ",
                                                     " 0 ",
                                                     " 0 ",
                                                     " 0 ",
                                                     " 0 ",  // 41-50
                                                     " 0 ",
                                                     " 0 ",
                                                     " 0 ",
                                                     " 1 ",
                                                     " 0 ",
                                                     ""};  // 51-56
  EXPECT_EQ(settings, expectedSettings);
  EXPECT_EQ(values.finalPackageName, "installFixture App.exe");
  // An empty main executable of ".exe" starts no folder-icon command.
  EXPECT_TRUE(commands.empty());  // the main executable is still ".exe": no folder icon
}

// What a save writes, loaded into a fresh main window and saved again, comes
// back with the same bytes; only the integrity list's name is drawn anew.
TEST_F(ProjectSaverTest, ALoadedProjectSavesBackByteForByte) {
  window->Text9->setText("Acme Software");
  window->Text6->setText("https://acme.example.com");
  window->Text16->setText("2.5");
  window->Text21->setText("app.exe");
  window->Check4->setValue(0);
  save();
  // Maps each entry to its bytes, with folders mapped to empty bytes. The .hsh list goes under one
  // fixed key because each save draws it a new name.
  auto contents = [this] {
    std::map<std::string, std::string> bytes;
    for (const std::string& file : filesInProject()) {
      const bool list = file.size() > 4 && file.compare(file.size() - 4, 4, ".hsh") == 0;
      bytes[list ? "<integrity list>" : file] = file.back() == '\\' ? "" : readFile(project + "\\" + file);
    }
    return bytes;
  };
  const std::map<std::string, std::string> saved = contents();

  // A second window over the same links and values loads the folder, and its save must reproduce
  // every byte.
  auto reloaded = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
  reloaded->load();
  StartScreenPort noStartScreen;
  ASSERT_TRUE(project_loader(*reloaded, *core::Path::from(project), noStartScreen));
  reloaded->saver_Click(0);

  EXPECT_EQ(contents(), saved);
}

TEST_F(ProjectSaverTest, ComputedLinesFollowTheWindowAndTheFolder) {
  window->Text8->setText("setup-%version-%Version-%version.exe");
  window->Text16->setText("2.5");
  window->Combo5->setText("User MyDocuments\\");
  window->Check24->setValue(1);
  window->Check39->setValue(1);
  window->Text27->setText("notes.txt");         // not in the project folder
  window->Text7->setText("shortcuts tooltip");  // not the hint's exact case
  save();

  std::vector<std::string> settings = lines("mainsettings.cfg");
  ASSERT_EQ(settings.size(), 56u);
  EXPECT_EQ(settings[34], "setup-%version-%Version-%version.exe");
  EXPECT_EQ(values.finalPackageName, "setup-2.5-%Version-2.5.exe");
  EXPECT_EQ(settings[24], " 0 ");
  EXPECT_EQ(window->Check24->Value(), 0);
  EXPECT_EQ(settings[41], " 0 ");
  EXPECT_EQ(window->Check39->Value(), 0);
  EXPECT_EQ(settings[25], "");
  EXPECT_EQ(settings[5], "shortcuts tooltip");

  // A subfolder of a user root keeps the box; an any-file in the folder is named.
  window->Combo5->setText("User MyDocuments\\Games");
  window->Check24->setValue(1);
  writeFile(project + "\\notes.txt", "notes");
  save();
  settings = lines("mainsettings.cfg");
  EXPECT_EQ(settings[24], " 1 ");
  EXPECT_EQ(settings[25], "notes.txt");
}

// After one save, the test makes settingsset\settings.cfg stale, deletes a file and adds a
// selected dependency. The next save must leave one list, drop the file from files.cfg, write the
// dependency with flag 0 and empty settings.cfg again.
TEST_F(ProjectSaverTest, SecondSaveLeavesOneIntegrityListAndDropsStaleListEntries) {
  save();
  ASSERT_EQ(velmora::test::integrityListsIn(project).size(), 1u);
  writeFile(project + "\\settingsset\\settings.cfg", "stale");

  DeleteFileA((project + "\\files\\data\\readme.txt").c_str());
  window->List1->AddItem("dep.dll");
  window->List1->setListIndex(0);
  window->Command4->setEnabled(true);
  save();
  EXPECT_EQ(velmora::test::integrityListsIn(project).size(), 1u);
  EXPECT_EQ(readFile(project + "\\files.cfg"), "app.exe\r\ndata\\lang\\en.txt\r\n");
  EXPECT_EQ(readFile(project + "\\dependencies.cfg"), "dep.dll\r\n 0 \r\n");
  EXPECT_EQ(readFile(project + "\\settingsset\\settings.cfg"), "");
  // The tidy-up after a save.
  EXPECT_EQ(window->List1->ListIndex(), -1);
  EXPECT_FALSE(window->Command4->Enabled());
}

// Wine drops the read-only attribute of folders, so the test checks the
// command the save starts rather than the folder's attribute.
TEST_F(ProjectSaverTest, FolderIconAndTheAttribCallSentSinceWineDropsReadOnlyOnFolders) {
  window->Text21->setText("app.exe");
  save();
  // desktop.ini must point at files\app.exe for both the icon file and the resource, and carry the
  // hidden and system bits. The save starts exactly one command: the read-only command for the
  // project folder.
  const std::string iconFile = project + "\\desktop.ini";
  const std::string executable = project + "\\files\\app.exe";
  EXPECT_EQ(readFile(iconFile), "[.ShellClassInfo]\r\nIconFile=" + executable +
                                    "\r\nIconIndex = 0\r\nIconResource=" + executable + ",0\r\n");
  EXPECT_EQ(GetFileAttributesA(iconFile.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(commands,
            std::vector<std::string>{core::readOnlyCommand(*core::systemFolder(), *core::Path::from(project))});

  // The hidden file is not seen: writing over it fails and is skipped, the
  // attributes and the command come again, and the save still ends well.
  window->Text21->setText("other.exe");
  save();
  // The earlier icon file stays, still naming app.exe, yet the save reports success.
  EXPECT_NE(readFile(iconFile).find("app.exe"), std::string::npos);
  EXPECT_EQ(commands.size(), 2u);
  EXPECT_EQ(window->controlTips->Caption(), "Project Saved!");
  EXPECT_EQ(velmora::test::integrityListsIn(project).size(), 1u);
}

// Another program holds "mainsettings.cfg" open without sharing. (A read-only
// file is no obstacle here: Wine maps it to Unix permissions, which root ignores.)
TEST_F(ProjectSaverTest, FailingStepAsksRetryOrCancelAndRetrySucceedsOnceTheCauseIsGone) {
  const std::string settingsFile = project + "\\mainsettings.cfg";
  writeFile(settingsFile, "locked");
  HANDLE lock = CreateFileA(settingsFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::string failure = "Something went wrong while saving.32";  // ERROR_SHARING_VIOLATION

  PromptsWithFix prompts;
  core::setPrompts(&prompts);
  // Cancel at the first question stops the save with the status still "Saving project...". The
  // project file written earlier stays, and no integrity list is written.
  prompts.answers = {IDCANCEL};
  save();
  ASSERT_EQ(prompts.asked.size(), 1u);
  const core::MessageBoxRequest& asked = prompts.asked[0];
  EXPECT_EQ(asked.text.rfind(failure, 0), 0u) << asked.text;
  EXPECT_GT(asked.text.size(), failure.size());  // the description follows the number
  EXPECT_EQ(asked.style, static_cast<unsigned>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  EXPECT_EQ(asked.caption, forms::appTitle());  // the program's title
  EXPECT_EQ(window->controlTips->Caption(), "Saving project...");
  EXPECT_TRUE(
      core::FileExists(*core::Path::from(project + "\\" + kAppName + ".qmproj")));  // written before the failure: kept
  EXPECT_TRUE(velmora::test::integrityListsIn(project).empty());

  prompts.answers = {IDRETRY, IDCANCEL};
  // Retry while the file is still held asks again, so answering Retry and then Cancel brings the
  // count to three.
  save();  // Retry while the file is still held asks again
  EXPECT_EQ(prompts.asked.size(), 3u);

  prompts.asked.clear();
  prompts.answers = {IDRETRY};
  // The handle is closed while the box is open, so this Retry succeeds after one question.
  prompts.fix = [&] { CloseHandle(lock); };
  save();
  // Puts the shared scripted prompts back before the checks, so they no longer point at this local
  // object.
  core::setPrompts(&scriptedPrompts());
  EXPECT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(lines("mainsettings.cfg").size(), 56u);
  EXPECT_EQ(window->controlTips->Caption(), "Project Saved!");
  EXPECT_EQ(velmora::test::integrityListsIn(project).size(), 1u);
}

// A folder "hash.hsh" holding the author's file is neither deleted nor written over, so
// the list cannot be written: the save says so instead of leaving a project that
// packages into an installer which refuses it.
TEST_F(ProjectSaverTest, IntegrityListThatCannotBeWrittenAsksRetryOrCancelWithTheSystemError) {
  const std::string blocker = project + "\\hash.hsh";
  ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
  writeFile(blocker + "\\notes.txt", "the author's own file");

  PromptsWithFix prompts;
  core::setPrompts(&prompts);
  prompts.answers = {IDRETRY};
  // The folder and its file are removed while the box is open, so Retry can write the list.
  prompts.fix = [&] {
    DeleteFileA((blocker + "\\notes.txt").c_str());
    RemoveDirectoryA(blocker.c_str());
  };
  save();
  core::setPrompts(&scriptedPrompts());
  ASSERT_EQ(prompts.asked.size(), 1u);
  const std::string failure = "Something went wrong while saving.5";  // ERROR_ACCESS_DENIED
  EXPECT_EQ(prompts.asked[0].text.rfind(failure, 0), 0u) << prompts.asked[0].text;
  EXPECT_GT(prompts.asked[0].text.size(), failure.size());
  EXPECT_EQ(prompts.asked[0].style, static_cast<unsigned>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  // Retry, once the folder is gone, saves whole.
  EXPECT_EQ(window->controlTips->Caption(), "Project Saved!");
  EXPECT_EQ(velmora::test::integrityListsIn(project).size(), 1u);
}

// A folder named "desktop.ini" is no earlier save's icon file: the save says it failed
// instead of ending "Project Saved!" without the folder icon.
TEST_F(ProjectSaverTest, AFolderInTheIconFilesPlaceAsksRetryOrCancel) {
  const std::string iconFile = project + "\\desktop.ini";
  ASSERT_TRUE(CreateDirectoryA(iconFile.c_str(), nullptr));
  window->Text21->setText("app.exe");

  PromptsWithFix prompts;
  core::setPrompts(&prompts);
  prompts.answers = {IDRETRY};
  // The folder is removed while the box is open, so Retry can write the icon file.
  prompts.fix = [&] { RemoveDirectoryA(iconFile.c_str()); };
  save();
  core::setPrompts(&scriptedPrompts());
  ASSERT_EQ(prompts.asked.size(), 1u);
  const std::string failure = "Something went wrong while saving.80";  // ERROR_FILE_EXISTS
  EXPECT_EQ(prompts.asked[0].text.rfind(failure, 0), 0u) << prompts.asked[0].text;
  EXPECT_EQ(prompts.asked[0].style, static_cast<unsigned>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  // Retry, once the folder is gone, saves whole.
  EXPECT_EQ(window->controlTips->Caption(), "Project Saved!");
  EXPECT_NE(readFile(iconFile).find("app.exe"), std::string::npos);
  EXPECT_EQ(velmora::test::integrityListsIn(project).size(), 1u);
}

// Renaming the app without a matching folder makes the save fail at the project file. The number
// ending the message comes from the system, and Cancel ends the save before mainsettings.cfg is
// written.
TEST_F(ProjectSaverTest, ApplicationFolderMissingStopsAtTheProjectFile) {
  window->Text1->setText("Renamed App");
  PromptsWithFix prompts;
  core::setPrompts(&prompts);
  prompts.answers = {IDCANCEL};
  save();
  core::setPrompts(&scriptedPrompts());
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].text.rfind("Something went wrong while saving.3", 0), 0u) << prompts.asked[0].text;
  EXPECT_FALSE(core::FileExists(*core::Path::from(project + "\\mainsettings.cfg")));
}

// The icon command starts while the save is under way. nested counts the commands started, so 1
// shows the inner click started no second save, and the outer save still finishes.
TEST_F(ProjectSaverTest, SaveAskedForDuringASaveIsNotStartedInsideIt) {
  // A click on the save image while the save lets messages run.
  int nested = 0;
  window->Text21->setText("app.exe");
  duringCommand = [&] {
    ++nested;
    window->saver_Click(0);
  };
  save();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(window->controlTips->Caption(), "Project Saved!");
}

}  // namespace
}  // namespace frontend
