#include "frontend/packaging/package_batch.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/services/path.h"

namespace frontend {
namespace {

constexpr char Q = '"';

std::string archiverProgram(const BatchInputs& in) {
  return Q +
         batchPath(core::joinedPathText(in.archiverFolder, in.route == ArchiverRoute::winrar ? "rar.exe" : "7z.exe")) +
         Q;
}

std::string inProject(const BatchInputs& in, std::string_view entry) {
  return batchPath(core::joinedPathText(in.projectFolder, entry));
}

// The application's files folder is handed in as "\files", below the project folder.
std::string_view filesEntry(const BatchInputs& in) {
  std::string_view entry = in.filesloc;
  if (entry.starts_with('\\')) entry.remove_prefix(1);
  return entry;
}

std::string quoted(const std::string& text) { return Q + text + Q; }

std::string sevenZipAdd(const BatchInputs& in) {
  return in.sevenZipLevel ? " a -t7z -mx" + std::to_string(*in.sevenZipLevel) + " " : std::string(" a -t7z ");
}

// The staged installer and uninstaller, packed by their names wherever they are staged.
std::string stagedProgram(const BatchInputs& in, std::string_view name) {
  if (in.programsFolder.empty()) return inProject(in, name);
  return batchPath(core::joinedPathText(in.programsFolder, name));
}

// After an archiver line: 7-Zip's 1 and WinRAR's 1 and 10 (no such file) are
// warnings; anything else means the archive is not what the build expects.
std::string failureCheck(const BatchInputs& in) {
  const std::string mark = "echo failed>" + quoted(batchPath(core::joinedPathText(in.workspaceFolder, kFailureMarker)));
  if (in.route == ArchiverRoute::winrar) return "if errorlevel 2 if not errorlevel 10 " + mark;
  return "if errorlevel 2 " + mark;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string selfDelete(const BatchInputs& in, const char* name) {
  return "del " + quoted(batchPath(core::joinedPathText(in.workspaceFolder, name)));
}

}  // namespace

ArchiverRoute routeOf(const std::string& archiverKind) {
  return archiverKind == "winrar" ? ArchiverRoute::winrar : ArchiverRoute::sevenZip;
}

std::string batchPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string packagerBatch(const BatchInputs& in) {
  const bool winrar = in.route == ArchiverRoute::winrar;
  const std::string archive = winrar ? "compiled\\package.rar" : "compiled\\package.7z";
  const std::string start =
      archiverProgram(in) +
      (winrar ? " a -ep1 -md4096 -m" + std::to_string(in.compressionLevel) + " " : sevenZipAdd(in)) +
      quoted(inProject(in, archive)) + " " + Q;
  // The folder lines end without a closing quote, as the archivers accept;
  // only the fonts line closes it.
  std::vector<std::string> lines;
  for (const std::string_view folder :
       {filesEntry(in), std::string_view("packages"), std::string_view("settingsset")}) {
    lines.push_back(start + inProject(in, folder));
    lines.push_back(failureCheck(in));
  }
  if (in.hasFonts) {
    lines.push_back(start + inProject(in, "fonts") + Q);
    lines.push_back(failureCheck(in));
  }
  if (winrar) {
    lines.push_back(archiverProgram(in) + " k " + quoted(inProject(in, archive)));
    lines.push_back(failureCheck(in));
  } else {
    lines.push_back("copy /b " + quoted(inProject(in, "compiled\\package2.exe")) + " + " +
                    quoted(inProject(in, archive)) + " " + quoted(inProject(in, "compiled\\package.exe")));
  }
  lines.push_back(selfDelete(in, "packager.bat"));
  return joined(lines);
}

std::string packager2Batch(const BatchInputs& in) {
  const bool winrar = in.route == ArchiverRoute::winrar;
  const std::string start = archiverProgram(in) +
                            (winrar ? " a -ep1 -md4096 -m5 " + quoted(inProject(in, "compiled\\package.exe"))
                                    : sevenZipAdd(in) + quoted(inProject(in, "compiled\\package.7z"))) +
                            " ";
  std::vector<std::string> items = {in.integrityListName,
                                    std::string(core::kFilesList.file),
                                    std::string(core::kFoldersList.file),
                                    "mainsettings.cfg",
                                    std::string(core::kDependenciesFile),
                                    std::string(core::kAppDataLocationsList.file),
                                    std::string(core::kRegistryLocationsList.file),
                                    "intro.cfg",
                                    "tips.cfg",
                                    "uninstallIntro.cfg",
                                    "packages.cfg",
                                    "uninstallEnd.cfg",
                                    winrar ? "check.png" : "ok.png",
                                    winrar ? "ok.png" : "check.png",
                                    "install.exe",
                                    "install.exe.manifest",
                                    "uninstall.exe"};
  if (!in.anyFileName.empty()) items.push_back(in.anyFileName);
  for (const char* item : {"logo.png", "1.jpg", "preview.png", "slicense.txt", "prgbar.ocx"}) {
    items.push_back(item);
  }
  for (const core::PackageList* list : {&core::kExecutablesList, &core::kMsiList, &core::kFontsList})
    items.emplace_back(list->file);
  // Every list the package carries, those not named above in their table's order.
  for (const core::PackageList* list : core::kPackageLists)
    if (std::find(items.begin(), items.end(), list->file) == items.end()) items.emplace_back(list->file);
  if (!in.fullLicenseTarget.empty()) items.push_back(in.fullLicenseTarget);

  std::vector<std::string> lines;
  for (const std::string& item : items) {
    const bool program = item == "install.exe" || item == "uninstall.exe";
    lines.push_back(start + quoted(program ? stagedProgram(in, item) : inProject(in, item)));
    lines.push_back(failureCheck(in));
  }
  lines.push_back(selfDelete(in, "packager2.bat"));
  return joined(lines);
}

}  // namespace frontend
