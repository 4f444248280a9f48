#include "frontend/project/startup.h"

#include "core/dialogs/prompts.h"
#include "core/formats/project_files.h"
#include "core/formats/registry_names.h"
#include "core/services/registry_path.h"

namespace frontend {
namespace {

constexpr unsigned kIconStop = 0x10;         // MB_ICONSTOP
constexpr unsigned kIconExclamation = 0x30;  // MB_ICONEXCLAMATION
constexpr int kCloseButton = 0x20;           // TDCBF_CLOSE_BUTTON
constexpr int kWarningIcon = -1;             // TD_WARNING_ICON

// No WinRAR self-extractor module ships, so "data\\package" is not required:
// the WinRAR route tells the author when it is missing.
constexpr core::FixedName kRequiredFiles[] = {"install", "uninstall", "install.exe.manifest"};  // in "data"
constexpr const char* kAppPaths = core::registry_names::kMachineAppPathsPrefix;

void message(std::string_view text, unsigned style) {
  core::prompts().messageBox({.text = std::string(text), .caption = std::string(kProgramTitle), .style = style});
}

bool requiredFilesPresent(const core::FileSystem& files, const std::optional<core::Path>& frontEndFolder) {
  if (!frontEndFolder) return false;
  bool present = true;
  for (core::FixedName file : kRequiredFiles) {
    if (!files.fileExists(*frontEndFolder / "data" / file)) present = false;
  }
  return present;
}

void findArchiver(StartupSystem& system, const core::FileSystem& files, core::cTaskDialog& taskDialog,
                  const core::Path& frontEndFolder, StartupValues& values) {
  // A missing "Path" value reads as one NUL, as the registry default says.
  const std::string missing(1, '\0');
  const std::string winrarKey = std::string(kAppPaths) + "WinRAR.exe";
  const std::string sevenZipKey = std::string(kAppPaths) + "7zFM.exe";
  // A registered folder that is no path (a missing value among them) names no archiver to run.
  const auto registeredFolder = [&](const std::string& key) {
    return core::Path::from(system.GetRegistryString(key, "Path", missing));
  };
  if (const core::Path bundled = frontEndFolder / "7z"; files.fileExists(bundled / "7z.exe")) {
    values.sevenZipFolder = bundled;
    values.archiverKind = "7zip";
    return;
  }
  if (system.RegistryKeyExists(winrarKey)) {
    values.winrarFolder = registeredFolder(winrarKey);
    if (system.RegistryKeyExists(sevenZipKey)) values.sevenZipFolder = registeredFolder(sevenZipKey);
    return;
  }
  if (system.RegistryKeyExists(sevenZipKey)) {
    values.sevenZipFolder = registeredFolder(sevenZipKey);
    return;
  }
  const std::string version = system.WindowsVersionName();
  if (version == "Windows 7" || version == "Windows Vista") {
    taskDialog.Dialog("7-zip or WinRAR are not installed on the system",
                      "To create the final package you need to install at least one of them.",
                      std::string(kProgramTitle), kCloseButton, kWarningIcon);
  } else {
    message(
        "7-zip or WinRAR are not installed on the system. To create the final package you need to install at least "
        "one of them.",
        kIconExclamation);
  }
  values.archiverKind.clear();
}

void makeWorkspace(core::FileSystem& files, const core::Path& frontEndFolder, const core::Path& workspace) {
  const core::Path backgrounds = workspace / "backgrounds";
  for (const core::Path& folder : {workspace, backgrounds, workspace / "myinstallers"})
    if (!files.folderExists(folder)) (void)files.createFolder(folder);  // what needs it later says so
  for (const core::FixedName name : kShippedBackgrounds) {
    const core::Path target = backgrounds / name;
    // A background missing from the workspace is only not offered.
    if (!files.fileExists(target)) (void)files.copyNewFile(frontEndFolder / "backgrounds" / name, target);
  }
}

// Windows passes a double-clicked file in quotation marks.
std::string unquoted(std::string_view commandLine) {
  if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"') {
    commandLine = commandLine.substr(1, commandLine.size() - 2);
  }
  return std::string(commandLine);
}

}  // namespace

void setUpFirstStart(StartupSystem& system, core::FileSystem& files, const core::Path& frontEndFolder,
                     const std::optional<core::Path>& workspace) {
  // A workspace that is no path (no documents folder) is not made relative to wherever the
  // front end was started.
  if (workspace) makeWorkspace(files, frontEndFolder, *workspace);
  const std::string appPath(kFrontEndAppPath);
  if (!system.RegistryKeyExists(appPath) &&
      system.SetRegistryString(appPath, "", (frontEndFolder / "brindle.exe").text()))
    // Without it only the workspace's folder icons lack the front end's folder: start-up goes on.
    (void)system.SetRegistryString(appPath, "Path", frontEndFolder.text());
}

std::optional<core::Path> projectFolderOf(const core::Path& projectFile, const std::string& appName) {
  // not a path join: `"\\" + appName` the project file's name as it follows its folder in the text
  const std::string tail = "\\" + appName + ".qmproj";
  std::string folder = projectFile.text();
  for (std::size_t at = folder.find(tail); at != std::string::npos; at = folder.find(tail, at))
    folder.erase(at, tail.size());
  return core::Path::from(folder);
}

StartupResult startUp(StartupSystem& system, core::FileSystem& files, core::cTaskDialog& taskDialog,
                      const std::optional<core::Path>& frontEndFolder, std::string_view commandLine) {
  StartupResult result;
  if (!requiredFilesPresent(files, frontEndFolder)) {
    message(kMissingFileMessage, kIconStop);
    return result;
  }
  StartupValues& values = result.values;
  // Without a documents folder there is no workspace: none is made relative to wherever the front
  // end was started.
  const std::optional<core::Path> documents = system.GetSpecialFolder(core::FolderRole::documents);
  values.workspaceFolder = documents ? std::optional(*documents / "Velmora") : std::nullopt;
  setUpFirstStart(system, files, *frontEndFolder, values.workspaceFolder);
  values.archiverKind = "7zip";
  values.productRegKey = "HKCU\\Software\\Velmora";
  if (!system.RegistryKeyExists(values.productRegKey)) {
    system.CreateRegistryKey(values.productRegKey);
    system.CreateRegistryKey(core::registryKeyBelow(values.productRegKey, "Settings"));
  }
  findArchiver(system, files, taskDialog, *frontEndFolder, values);

  result.projectArgument = unquoted(commandLine);
  if (result.projectArgument.empty()) {
    result.next = StartupNext::showStartScreen;
    return result;
  }
  const std::optional<core::Path> projectFile = system.FullPathOf(result.projectArgument);
  const core::FileRead project = projectFile ? files.readFile(*projectFile) : core::FileRead{};
  const std::optional<std::string> appName = project.bytes ? core::readProjectAppName(*project.bytes) : std::nullopt;
  result.projectFolder = appName ? projectFolderOf(*projectFile, *appName) : std::nullopt;
  if (!result.projectFolder) {
    message("The project file " + result.projectArgument + " cannot be read.", kIconStop);
    result.next = StartupNext::showStartScreen;
    return result;
  }
  result.next = StartupNext::openProject;
  return result;
}

}  // namespace frontend
