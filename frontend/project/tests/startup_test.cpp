// Start-up's decisions over a machine the test arranges: the files beside the
// program, the registry and the App Paths of the archivers.
#include "frontend/project/startup.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/recording_file_system.h"
#include "tests/support/scripted_prompts.h"

namespace frontend::test {
namespace {

// The program folder handed to start-up; every file the tests place beside the program is built
// from it.
const std::string kFolder = "C:\\Velmora";
// The archiver detection reads a "Path" value under these App Paths keys, so the tests build their
// registry entries from them.
const std::string kAppPaths = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const std::string kWinrarKey = kAppPaths + "WinRAR.exe";
const std::string kSevenZipKey = kAppPaths + "7zFM.exe";

class ArrangedMachine final : public StartupSystem {
 public:
  velmora::test::RecordingFileSystem files;
  std::map<std::string, std::map<std::string, std::string>> keys;
  std::vector<std::string> created;
  std::string documents = "C:\\users\\author\\Documents\\";
  std::string version = "Windows 7";

  // A key exists once it is in the map, whether a test placed it there or CreateRegistryKey did.
  [[nodiscard]] bool RegistryKeyExists(const std::string& path) override { return keys.contains(path); }
  void CreateRegistryKey(const std::string& path) override {
    created.push_back(path);
    // Indexing inserts an empty value map, so RegistryKeyExists sees the key afterwards.
    keys[path];
  }
  std::string GetRegistryString(const std::string& path, const std::string& valueName,
                                const std::string& defaultValue) override {
    const auto key = keys.find(path);
    // A missing key or a missing value both fall back to the caller's default.
    if (key == keys.end() || !key->second.contains(valueName)) return defaultValue;
    return key->second.at(valueName);
  }
  std::optional<core::Path> GetSpecialFolder(core::FolderRole role) override {
    return role == core::FolderRole::documents ? core::Path::from(documents) : std::nullopt;
  }
  [[nodiscard]] bool SetRegistryString(const std::string& path, const std::string& valueName,
                                       const std::string& data) override {
    // Writes always succeed and create the key silently, so `created` lists only explicit key
    // creations, not keys made by a write.
    keys[path][valueName] = data;
    return true;
  }
  std::string WindowsVersionName() override { return version; }
  std::optional<core::Path> FullPathOf(std::string_view text) override { return core::Path::from(text); }

  // Runs the real start-up with this machine as the system, its recording file system for files, a
  // fresh task dialog and kFolder as the program folder.
  StartupResult startUp(std::string_view commandLine) {
    core::cTaskDialog dialog;
    return frontend::startUp(*this, files, dialog, core::Path::from(kFolder), commandLine);
  }
};

// Places the three required data files and the bundled 7z.exe, all empty. With the bundled
// archiver present, start-up finds an archiver and asks nothing.
ArrangedMachine installedFrontEnd() {
  ArrangedMachine machine;
  for (const char* file : {"\\data\\install", "\\data\\uninstall", "\\data\\install.exe.manifest", "\\7z\\7z.exe"}) {
    machine.files.files[kFolder + file] = "";
  }
  return machine;
}

// The scripted prompts are shared by all tests, which is why tests reset them before scripting
// answers and counting boxes.
velmora::test::ScriptedPrompts& prompts() { return velmora::test::scriptedPrompts(); }

// Each required file is removed in turn. Start-up must stop with one message box, create no keys,
// perform no file operation and write no App Paths entry.
TEST(Startup, AMissingRequiredFileEndsWithTheMessageAndTouchesNothing) {
  for (const char* missing : {"\\data\\install", "\\data\\uninstall", "\\data\\install.exe.manifest"}) {
    SCOPED_TRACE(missing);
    prompts().reset();
    ArrangedMachine machine = installedFrontEnd();
    machine.files.files.erase(kFolder + missing);
    // The scripted OK dismisses the error box so start-up can return.
    prompts().answer(core::kAnswerOk);
    const StartupResult result = machine.startUp("");
    EXPECT_EQ(result.next, StartupNext::end);
    ASSERT_EQ(prompts().messageBoxes().size(), 1u);
    EXPECT_EQ(prompts().messageBoxes()[0].text, "A required file is missing. Reinstall Velmora.");
    EXPECT_EQ(prompts().messageBoxes()[0].caption, "Velmora");
    EXPECT_EQ(prompts().messageBoxes()[0].style, 0x10u);
    EXPECT_TRUE(machine.created.empty());
    EXPECT_TRUE(machine.files.log.empty());
    EXPECT_FALSE(machine.keys.contains(std::string(kFrontEndAppPath)));
  }
}

// What the product's installation would leave: the workspace with its folders
// and shipped backgrounds, and the App Paths entry the documents-folder set-up
// reads; nothing that is there already is replaced, a hidden file included.
TEST(Startup, TheFirstStartMakesWhatIsMissingOfTheWorkspaceAndTheAppPathsEntry) {
  const std::string workspace = "C:\\users\\author\\Documents\\Velmora";
  const auto shippedCopy = [&](std::string_view name) {
    return "copy-new C:\\Velmora\\backgrounds\\" + std::string(name) + " -> " + workspace + "\\backgrounds\\" +
           std::string(name);
  };
  ArrangedMachine fresh = installedFrontEnd();
  for (const core::FixedName name : kShippedBackgrounds)
    fresh.files.files[kFolder + "\\backgrounds\\" + std::string(name.text())] = std::string(name.text());
  (void)fresh.startUp("");  // what it leaves on the machine is the result here
  // The workspace comes first, then its two subfolders, then one copy-new per shipped background.
  std::vector<std::string> made{"mkdir " + workspace, "mkdir " + workspace + "\\backgrounds",
                                "mkdir " + workspace + "\\myinstallers"};
  for (const core::FixedName name : kShippedBackgrounds) made.push_back(shippedCopy(name.text()));
  EXPECT_EQ(fresh.files.log, made);
  const auto& entry = fresh.keys[std::string(kFrontEndAppPath)];
  // The default value names the front end's executable in the program folder, and "Path" names the
  // folder itself.
  EXPECT_EQ(entry.at(""), "C:\\Velmora\\brindle.exe");
  EXPECT_EQ(entry.at("Path"), "C:\\Velmora");

  // Copying `fresh` keeps the files and keys the first start left, so this run sees an existing
  // workspace.
  ArrangedMachine used = fresh;
  used.files.log.clear();
  used.files.files.erase(workspace + "\\backgrounds\\installationBackground2.psd");
  used.files.files.erase(workspace + "\\backgrounds\\Default.jpg");
  // Default.jpg is hidden rather than visible. It is still handed to copy-new, but afterwards no
  // visible file exists under that name.
  used.files.hidden.insert(workspace + "\\backgrounds\\Default.jpg");
  // A "Path" value that differs from the program folder must survive, so an existing App Paths
  // entry is not rewritten.
  used.keys[std::string(kFrontEndAppPath)]["Path"] = "D:\\Elsewhere";
  (void)used.startUp("");
  EXPECT_EQ(used.files.log,
            (std::vector<std::string>{shippedCopy("Default.jpg"), shippedCopy("installationBackground2.psd")}));
  EXPECT_FALSE(used.files.fileExists(*core::Path::from(workspace + "\\backgrounds\\Default.jpg")));
  EXPECT_EQ(used.keys[std::string(kFrontEndAppPath)].at("Path"), "D:\\Elsewhere");
}

// No WinRAR self-extractor module ships, and the 7-Zip one is not tested here.
TEST(Startup, NeitherSelfExtractorModuleIsRequired) {
  // Only the data files and 7z.exe are present, and start-up reaches the start screen without any
  // message.
  ArrangedMachine machine = installedFrontEnd();
  const StartupResult result = machine.startUp("");
  EXPECT_EQ(result.next, StartupNext::showStartScreen);
  EXPECT_TRUE(prompts().messageBoxes().empty());
  EXPECT_EQ(result.values.workspaceFolder, core::Path::from("C:\\users\\author\\Documents\\Velmora"));
  EXPECT_EQ(result.values.productRegKey, "HKCU\\Software\\Velmora");
}

TEST(Startup, TheProductKeyIsCreatedOnlyWhenItIsMissing) {
  ArrangedMachine fresh = installedFrontEnd();
  (void)fresh.startUp("");
  // A fresh machine gets the product key and then its Settings subkey, in that order.
  EXPECT_EQ(fresh.created, (std::vector<std::string>{"HKCU\\Software\\Velmora", "HKCU\\Software\\Velmora\\Settings"}));

  ArrangedMachine withoutSettings = installedFrontEnd();
  // Once the product key exists, Settings is not created on its own, even though it is missing.
  withoutSettings.keys["HKCU\\Software\\Velmora"];
  (void)withoutSettings.startUp("");
  EXPECT_TRUE(withoutSettings.created.empty());
}

TEST(Startup, WithoutADocumentsFolderThereIsNoWorkspace) {
  ArrangedMachine machine = installedFrontEnd();
  // Empty documents text yields no workspace folder.
  machine.documents.clear();
  EXPECT_EQ(machine.startUp("").values.workspaceFolder, std::nullopt);
}

// A workspace that is no path is not made wherever the front end happens to be started, and
// nothing is copied into it; the front end's own registration is made all the same.
TEST(Startup, AWorkspaceThatIsNoPathIsNotMade) {
  // Empty, relative and drive-relative texts are each rejected as a workspace. No file operation
  // happens, yet "Path" of the App Paths entry is still the program folder.
  for (const std::string documents : {"", "Documents\\", "C:Documents\\"}) {
    SCOPED_TRACE(documents);
    ArrangedMachine machine = installedFrontEnd();
    machine.documents = documents;
    const StartupResult result = machine.startUp("");
    EXPECT_EQ(result.next, StartupNext::showStartScreen);
    EXPECT_TRUE(machine.files.log.empty()) << machine.files.log.front();
    EXPECT_EQ(machine.keys[std::string(kFrontEndAppPath)].at("Path"), kFolder);
  }
}

TEST(Startup, ArchiverDetection) {
  const std::string nul(1, '\0');
  struct Case {
    const char* name;
    bool bundled;
    std::optional<std::string> winrarPath;  // the App Paths key with this "Path"; "-" : key without it
    std::optional<std::string> sevenZipPath;
    // The expected folders show the rules: a trailing backslash is dropped ("C:\WinRAR\" gives
    // "C:\WinRAR"), while "WinRAR" and "C:7-Zip" are not accepted as folders.
    std::optional<std::string> winrarFolder;
    std::optional<std::string> sevenZipFolder;
    // "7zip" is expected whenever any archiver is found, WinRAR alone included; it is empty only
    // when none is found.
    std::string archiverKind;
  };
  const Case cases[] = {
      {"bundled wins over both", true, "C:\\WinRAR", "C:\\7-Zip", std::nullopt, kFolder + "\\7z", "7zip"},
      {"both registered", false, "C:\\WinRAR\\", "C:\\7-Zip", "C:\\WinRAR", "C:\\7-Zip", "7zip"},
      {"WinRAR only", false, "C:\\WinRAR", std::nullopt, "C:\\WinRAR", std::nullopt, "7zip"},
      {"7-Zip only", false, std::nullopt, "C:\\7-Zip", std::nullopt, "C:\\7-Zip", "7zip"},
      {"WinRAR key without Path", false, "-", std::nullopt, std::nullopt, std::nullopt, "7zip"},
      {"registered folder that is no path", false, "WinRAR", "C:7-Zip", std::nullopt, std::nullopt, "7zip"},
      {"none", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts().reset();
    ArrangedMachine machine = installedFrontEnd();
    // Removing the bundled 7z.exe leaves the registry as the only source.
    if (!c.bundled) machine.files.files.erase(kFolder + "\\7z\\7z.exe");
    for (const auto& [key, path] : {std::pair{kWinrarKey, c.winrarPath}, {kSevenZipKey, c.sevenZipPath}}) {
      if (!path) continue;
      machine.keys[key];
      // "-" creates the key without a "Path" value.
      if (*path != "-") machine.keys[key]["Path"] = *path;
    }
    // Only the no-archiver case prompts, so only that case scripts a Close answer.
    if (c.archiverKind.empty()) prompts().answerTaskDialog(core::kAnswerClose);
    const StartupResult result = machine.startUp("");
    const auto text = [](const std::optional<core::Path>& folder) {
      return folder ? std::optional(folder->text()) : std::nullopt;
    };
    EXPECT_EQ(text(result.values.winrarFolder), c.winrarFolder);
    EXPECT_EQ(text(result.values.sevenZipFolder), c.sevenZipFolder);
    EXPECT_EQ(result.values.archiverKind, c.archiverKind);
    // Exactly one task dialog appears when nothing was found, and none otherwise; start-up goes on
    // to the start screen either way.
    EXPECT_EQ(prompts().taskDialogs().size(), c.archiverKind.empty() ? 1u : 0u);
    EXPECT_EQ(result.next, StartupNext::showStartScreen);
  }
}

TEST(Startup, NoArchiverIsATaskDialogOnVistaAndSevenAndAMessageBoxElsewhere) {
  for (const char* version : {"Windows 7", "Windows Vista", "Windows XP", "Windows 8"}) {
    SCOPED_TRACE(version);
    prompts().reset();
    ArrangedMachine machine = installedFrontEnd();
    machine.files.files.erase(kFolder + "\\7z\\7z.exe");
    machine.version = version;
    // The exact names "Windows 7" and "Windows Vista" get the task dialog; every other name gets a
    // message box with the two sentences joined.
    const bool taskDialog = std::string(version) == "Windows 7" || std::string(version) == "Windows Vista";
    if (taskDialog) {
      prompts().answerTaskDialog(core::kAnswerClose);
    } else {
      prompts().answer(core::kAnswerOk);
    }
    (void)machine.startUp("");
    if (taskDialog) {
      ASSERT_EQ(prompts().taskDialogs().size(), 1u);
      const auto& asked = prompts().taskDialogs()[0];
      EXPECT_EQ(asked.windowTitle, "Velmora");
      EXPECT_EQ(asked.mainInstruction, "7-zip or WinRAR are not installed on the system");
      EXPECT_EQ(asked.content, "To create the final package you need to install at least one of them.");
      EXPECT_EQ(asked.commonButtons, 0x20);
      EXPECT_EQ(asked.mainIcon, 65535);
      EXPECT_EQ(asked.owner, nullptr);
    } else {
      ASSERT_EQ(prompts().messageBoxes().size(), 1u);
      EXPECT_EQ(prompts().messageBoxes()[0].text,
                "7-zip or WinRAR are not installed on the system. To create the final package you need to install at "
                "least one of them.");
      EXPECT_EQ(prompts().messageBoxes()[0].style, 0x30u);
    }
  }
}

// The project folder is the command line, with its quotes removed and every "\" + first line +
// ".qmproj" taken out, case-sensitively. "D:\W\App.qmproj\App\App.qmproj" with "App" loses both
// occurrences and gives "D:\W\App". The first line "app" matches nothing, so the whole path
// remains.
TEST(Startup, TheCommandLineNamesTheProjectFile) {
  struct Case {
    std::string commandLine;
    std::string firstLine;
    std::string folder;
  };
  const Case cases[] = {
      {"D:\\W\\myinstallers\\App\\App.qmproj", "App", "D:\\W\\myinstallers\\App"},
      {"\"D:\\W\\myinstallers\\App\\App.qmproj\"", "App", "D:\\W\\myinstallers\\App"},
      {"D:\\W\\myinstallers\\App\\App.qmproj", "app", "D:\\W\\myinstallers\\App\\App.qmproj"},
      {"D:\\W\\App.qmproj\\App\\App.qmproj", "App", "D:\\W\\App"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    ArrangedMachine machine = installedFrontEnd();
    for (const char* file : {"D:\\W\\myinstallers\\App\\App.qmproj", "D:\\W\\App.qmproj\\App\\App.qmproj"})
      machine.files.files[file] = c.firstLine + "\r\nsecond line\r\n";
    const StartupResult result = machine.startUp(c.commandLine);
    EXPECT_EQ(result.next, StartupNext::openProject);
    EXPECT_EQ(result.projectFolder, core::Path::from(c.folder));
  }
}

// What remains of a project file at a drive root is "D:", which Windows would read as that drive's
// current folder: no project is opened from there.
TEST(Startup, AProjectFileWhoseFolderIsNoPathIsNotOpened) {
  // "D:\App.qmproj" minus "\App.qmproj" leaves "D:".
  ArrangedMachine machine = installedFrontEnd();
  machine.files.files["D:\\App.qmproj"] = "App\r\n";
  prompts().reset();
  prompts().answer(core::kAnswerOk);
  const StartupResult result = machine.startUp("D:\\App.qmproj");
  EXPECT_EQ(result.next, StartupNext::showStartScreen);
  EXPECT_EQ(result.projectFolder, std::nullopt);
  ASSERT_EQ(prompts().messageBoxes().size(), 1u);
  EXPECT_EQ(prompts().messageBoxes()[0].text, "The project file D:\\App.qmproj cannot be read.");
}

// A project file that does not exist gets the same "cannot be read" message and leads to the start
// screen.
TEST(Startup, AnUnreadableProjectFileIsReportedAndTheStartScreenShown) {
  ArrangedMachine machine = installedFrontEnd();
  prompts().answer(core::kAnswerOk);
  const StartupResult result = machine.startUp("D:\\gone\\App.qmproj");
  EXPECT_EQ(result.next, StartupNext::showStartScreen);
  ASSERT_EQ(prompts().messageBoxes().size(), 1u);
  EXPECT_EQ(prompts().messageBoxes()[0].text, "The project file D:\\gone\\App.qmproj cannot be read.");
}

}  // namespace
}  // namespace frontend::test
