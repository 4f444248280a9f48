#include "installer/engine_commands.h"

#include <algorithm>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "core/services/system_tool.h"

namespace installer {

namespace {

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string batchPath(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    escaped.push_back(c);
    if (c == '%') escaped.push_back('%');
  }
  return quoted(escaped);
}

}  // namespace

std::string payloadFolderName(const core::InstallerSettings& settings) {
  return core::isOn(settings.versionedPayload) ? "v" + settings.appVersion : "files";
}

std::string payloadFolder(const std::string& packageRoot, const core::InstallerSettings& settings) {
  return core::joinedPathText(packageRoot, payloadFolderName(settings));
}

bool liesInsidePackage(const std::string& path, const std::string& packageRoot) {
  const auto normal = core::Path::from(path);
  const auto root = core::Path::from(packageRoot);
  return normal && root && normal->isBelow(*root);
}

std::vector<std::string> installPathLevels(const std::string& installFolder) {
  std::vector<std::string> levels;
  for (auto level = core::Path::from(installFolder); level && !level->isRoot(); level = level->parent())
    levels.insert(levels.begin(), core::closedFolderText(level->text()));
  return levels;
}

std::string regsvr32Command(const std::string& systemFolder, const std::string& dependencyPath) {
  return core::systemTool(systemFolder, "regsvr32.exe") + " /s " + quoted(dependencyPath);
}

std::string regeditCommand(const std::string& windowsFolder, const std::string& regFile) {
  return core::systemTool(windowsFolder, "regedit.exe") + " /s " + quoted(regFile);
}

std::string msiLogPath(const std::string& packageRoot, const std::string& name) {
  return core::joinedPathText(packageRoot, "msi\\" + name + ".log");
}

std::string msiexecCommand(const std::string& systemFolder, const std::string& packageRoot, const std::string& name) {
  return core::systemTool(systemFolder, "msiexec.exe") + " /qn /lp " + quoted(msiLogPath(packageRoot, name)) + " /i " +
         quoted(core::joinedPathText(packageRoot, "msi\\" + name));
}

std::string packBatchPath(const std::string& packageRoot, const std::string& packageName) {
  return core::joinedPathText(packageRoot, packageName + ".bat");
}

std::string packBatch(const std::string& systemFolder, const std::string& packageRoot, const std::string& packageName,
                      const std::string& target) {
  return core::writeLines({batchPath(core::joinedPathText(systemFolder, "xcopy.exe")) + " /q /h /y /i /e " +
                               batchPath(core::joinedPathText(packageRoot, "packages\\" + packageName)) + " " +
                               batchPath(target),
                           "del " + batchPath(packBatchPath(packageRoot, packageName))});
}

std::string itemCaption(const std::string& item) { return "... " + item; }

std::string trimmedName(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace installer
