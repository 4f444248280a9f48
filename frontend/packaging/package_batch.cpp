#include "frontend/packaging/package_batch.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/services/path.h"

namespace frontend {
namespace {

constexpr char Q = '"';

std::string quoted(const std::string& text) { return Q + text + Q; }

// The lines of one batch file. A name that would leave the project folder spoils the whole file:
// no line may pack what lies outside.
class BatchLines {
 public:
  explicit BatchLines(const BatchInputs& in) : in_(in) {}

  std::string archiverProgram() const {
    const core::Path program =
        in_.route == ArchiverRoute::winrar ? in_.archiverFolder / "rar.exe" : in_.archiverFolder / "7z.exe";
    return quoted(batchPath(program.text()));
  }

  std::string inProject(std::string_view entry) {
    const auto path = in_.projectFolder.join(entry);
    if (!path) refused_ = true;
    return path ? batchPath(path->text()) : std::string();
  }

  // The staged installer and uninstaller, packed by their names wherever they are staged.
  std::string stagedProgram(std::string_view name) {
    if (!in_.programsFolder) return inProject(name);
    const std::optional<core::Path> path = in_.programsFolder->join(name);
    if (!path) refused_ = true;
    return path ? batchPath(path->text()) : std::string();
  }

  // After an archiver line: 7-Zip's 1 and WinRAR's 1 and 10 (no such file) are
  // warnings; anything else means the archive is not what the build expects.
  std::string failureCheck() const {
    const std::string mark = "echo failed>" + quoted(batchPath((in_.workspaceFolder / kFailureMarker).text()));
    if (in_.route == ArchiverRoute::winrar) return "if errorlevel 2 if not errorlevel 10 " + mark;
    return "if errorlevel 2 " + mark;
  }

  std::string selfDelete(core::FixedName name) const {
    return "del " + quoted(batchPath((in_.workspaceFolder / name).text()));
  }

  void add(std::string line) { lines_.push_back(std::move(line)); }

  std::optional<std::string> text() const {
    if (refused_) return std::nullopt;
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
  }

 private:
  const BatchInputs& in_;
  std::vector<std::string> lines_;
  bool refused_ = false;
};

// The application's files folder is handed in as "\files", below the project folder.
std::string_view filesEntry(const BatchInputs& in) {
  std::string_view entry = in.filesloc;
  if (entry.starts_with('\\')) entry.remove_prefix(1);
  return entry;
}

std::string sevenZipAdd(const BatchInputs& in) {
  return in.sevenZipLevel ? " a -t7z -mx" + std::to_string(*in.sevenZipLevel) + " " : std::string(" a -t7z ");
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

std::optional<std::string> packagerBatch(const BatchInputs& in) {
  BatchLines lines(in);
  const bool winrar = in.route == ArchiverRoute::winrar;
  const std::string archive = lines.inProject(winrar ? "compiled\\package.rar" : "compiled\\package.7z");
  const std::string start =
      lines.archiverProgram() +
      (winrar ? " a -ep1 -md4096 -m" + std::to_string(in.compressionLevel) + " " : sevenZipAdd(in)) + quoted(archive) +
      " " + Q;
  // The folder lines end without a closing quote, as the archivers accept;
  // only the fonts line closes it.
  for (const std::string_view folder :
       {filesEntry(in), std::string_view("packages"), std::string_view("settingsset")}) {
    lines.add(start + lines.inProject(folder));
    lines.add(lines.failureCheck());
  }
  if (in.hasFonts) {
    lines.add(start + lines.inProject("fonts") + Q);
    lines.add(lines.failureCheck());
  }
  if (winrar) {
    lines.add(lines.archiverProgram() + " k " + quoted(archive));
    lines.add(lines.failureCheck());
  } else {
    lines.add("copy /b " + quoted(lines.inProject("compiled\\package2.exe")) + " + " + quoted(archive) + " " +
              quoted(lines.inProject("compiled\\package.exe")));
  }
  lines.add(lines.selfDelete("packager.bat"));
  return lines.text();
}

std::optional<std::string> packager2Batch(const BatchInputs& in) {
  BatchLines lines(in);
  const bool winrar = in.route == ArchiverRoute::winrar;
  const std::string start = lines.archiverProgram() +
                            (winrar ? " a -ep1 -md4096 -m5 " + quoted(lines.inProject("compiled\\package.exe"))
                                    : sevenZipAdd(in) + quoted(lines.inProject("compiled\\package.7z"))) +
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

  for (const std::string& item : items) {
    const bool program = item == "install.exe" || item == "uninstall.exe";
    lines.add(start + quoted(program ? lines.stagedProgram(item) : lines.inProject(item)));
    lines.add(lines.failureCheck());
  }
  lines.add(lines.selfDelete("packager2.bat"));
  return lines.text();
}

}  // namespace frontend
