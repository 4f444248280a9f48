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

  // The path as the batch line names it; what the line packs is told by the path as it is.
  std::string inProject(std::string_view entry) {
    const auto path = (isAside(entry) ? in_.setAside->folder : in_.projectFolder).join(entry);
    if (!path) refused_ = true;
    last_ = path ? path->text() : std::string();
    return batchPath(last_);
  }

  // A folder of the project that also has files set aside: the line for them, after the project's.
  std::optional<std::string> asideInFolder(std::string_view folder) {
    if (!in_.setAside) return std::nullopt;
    for (const std::string& merged : in_.setAside->mergedFolders) {
      if (!core::samePathName(merged, folder)) continue;
      const auto path = in_.setAside->folder.join(folder);
      if (!path) refused_ = true;
      last_ = path ? path->text() : std::string();
      return batchPath(last_);
    }
    return std::nullopt;
  }

  // The staged installer and uninstaller, packed by their names wherever they are staged.
  std::string stagedProgram(std::string_view name) {
    if (!in_.programsFolder) return inProject(name);
    const std::optional<core::Path> path = in_.programsFolder->join(name);
    if (!path) refused_ = true;
    last_ = path ? path->text() : std::string();
    return batchPath(last_);
  }

  // An archiver line and its check: 7-Zip's 1 and WinRAR's 1 and 10 (no such file) are
  // warnings; anything else means the archive is not what the build expects, and the check
  // adds the line's number and the exit code to the marker. The blank before ">>" keeps the
  // code's last digit from being read as a handle to redirect.
  void addArchiverLine(std::string line) {
    const std::string mark = "echo " + std::to_string(archived_.size()) + " %errorlevel% >>" +
                             quoted(batchPath((in_.workspaceFolder / kFailureMarker).text()));
    archived_.push_back(last_);
    add(std::move(line));
    add(in_.route == ArchiverRoute::winrar ? "if errorlevel 2 if not errorlevel 10 " + mark
                                           : "if errorlevel 2 " + mark);
  }

  std::string selfDelete(core::FixedName name) const {
    return "del " + quoted(batchPath((in_.workspaceFolder / name).text()));
  }

  void add(std::string line) { lines_.push_back(std::move(line)); }

  std::optional<BatchFile> file() const {
    if (refused_) return std::nullopt;
    BatchFile file{.text = {}, .archived = archived_};
    for (const std::string& line : lines_) file.text += line + "\r\n";
    return file;
  }

 private:
  // The entry's first name is held only in the set-aside folder.
  bool isAside(std::string_view entry) const {
    if (!in_.setAside) return false;
    // not a path join: `entry.find('\\')` an archive entry's first name
    const std::string_view first = entry.substr(0, entry.find('\\'));
    return std::any_of(in_.setAside->entries.begin(), in_.setAside->entries.end(),
                       [&](const std::string& aside) { return core::samePathName(aside, first); });
  }

  const BatchInputs& in_;
  std::vector<std::string> lines_;
  std::vector<std::string> archived_;
  std::string last_;  // the path the line being made packs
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

std::string signBatch(const std::string& command, const core::Path& file) {
  const std::string path = quoted(batchPath(file.text()));
  const std::string_view placeholder = kSignedFile;
  std::string line;
  for (std::size_t at = 0;;) {
    const std::size_t found = command.find(placeholder, at);
    line += command.substr(at, found - at);
    if (found == std::string::npos) break;
    line += path;
    at = found + placeholder.size();
  }
  // "!" stays a letter whatever the machine's default; "exit" ends cmd with the command's code,
  // whatever cmd would report for a batch file.
  return "@echo off\r\nsetlocal DisableDelayedExpansion\r\n" + line + "\r\nexit %errorlevel%\r\n";
}

std::optional<BatchFile> packagerBatch(const BatchInputs& in) {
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
    lines.addArchiverLine(start + lines.inProject(folder));
    if (const auto aside = lines.asideInFolder(folder)) lines.addArchiverLine(start + *aside + Q);
  }
  if (in.hasFonts) {
    lines.addArchiverLine(start + lines.inProject("fonts") + Q);
    if (const auto aside = lines.asideInFolder("fonts")) lines.addArchiverLine(start + *aside + Q);
  }
  if (winrar) {
    const std::string lock = lines.archiverProgram() + " k " + quoted(lines.inProject("compiled\\package.rar"));
    lines.addArchiverLine(lock);
  } else {
    lines.add("copy /b " + quoted(lines.inProject("compiled\\package2.exe")) + " + " + quoted(archive) + " " +
              quoted(lines.inProject("compiled\\package.exe")));
  }
  lines.add(lines.selfDelete("packager.bat"));
  return lines.file();
}

std::optional<BatchFile> packager2Batch(const BatchInputs& in) {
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
    lines.addArchiverLine(start + quoted(program ? lines.stagedProgram(item) : lines.inProject(item)));
  }
  lines.add(lines.selfDelete("packager2.bat"));
  return lines.file();
}

}  // namespace frontend
