#include "frontend/packaging/file_loop.h"

#include <cstdint>
#include <algorithm>
#include <limits>

#include "core/services/file_names.h"
#include "core/services/path.h"
#include "frontend/packaging/package_batch.h"
#include "frontend/packaging/package_rules.h"

namespace frontend {
namespace {

constexpr char Q = '"';

bool hasParentStep(const std::string& item) {
  for (std::string_view name : core::pathNames(item))
    if (name == "..") return true;
  return false;
}

}  // namespace

std::optional<std::string> packager3Batch(const FileLoopSettings& settings, const std::string& item) {
  if (!settings.winrarFolder || !settings.projectFolder || !settings.workspaceFolder) return std::nullopt;
  const auto file = (*settings.projectFolder / "files").join(item);
  if (!file) return std::nullopt;
  const auto quoted = [](const core::Path& path) { return Q + batchPath(path.text()) + Q; };
  // -ep drops the file's own folders and -apfiles stores it under "files", so
  // every file lands as "files\" and its bare name.
  return quoted(*settings.winrarFolder / "rar.exe") + " a -ep -apfiles -md4096 -m" +
         std::to_string(settings.compressionLevel) + " " + quoted(*settings.projectFolder / "package.exe") + " " +
         quoted(*file) + "\r\n" + "del " + quoted(*settings.workspaceFolder / kPackager3) + "\r\n";
}

std::optional<std::string> loopItemProblem(const std::string& item) {
  if (batchCannotCarry(item)) return "the file \"" + item + "\" cannot be written into the packaging batch file";
  // not a path join: `item[0] == '\\'` a list's line as the batch will read it
  if (item.empty() || item.find(':') != std::string::npos || item[0] == '\\' || item[0] == '/' || hasParentStep(item)) {
    return "the file \"" + item + "\" is not inside the application's files folder";
  }
  return std::nullopt;
}

bool FileLoop::start() {
  fileCounter_ = 0;
  const int count = system_.itemCount();
  if (count > std::numeric_limits<std::int16_t>::max()) {
    system_.reportFailure("The files could not be packaged one by one: the list holds more than " +
                          std::to_string(std::numeric_limits<std::int16_t>::max()) + " files.");
    return false;
  }
  if (count == 0) return false;
  package_the_files();
  return true;
}

std::optional<core::Path> FileLoop::batchFile() const {
  return settings_.workspaceFolder ? std::optional(*settings_.workspaceFolder / kPackager3) : std::nullopt;
}

void FileLoop::stop(const std::string& message) {
  system_.setTimerEnabled(false);
  system_.reportFailure("The files could not be packaged one by one: " + message + ".");
}

void FileLoop::package_the_files() {
  const std::string item = system_.selectItem(fileCounter_);
  if (auto problem = loopItemProblem(item)) return stop(*problem);
  const std::optional<core::Path> batch = batchFile();
  const std::optional<std::string> text = packager3Batch(settings_, item);
  if (!batch || !text) return stop("WinRAR, the workspace or the project folder is not known");
  if (!system_.writeBatchFile(*batch, *text)) return stop("\"" + batch->text() + "\" could not be written");
  system_.setStatus(item);
  // A batch file that never starts never deletes itself; waiting for it would
  // hold the loop for ever.
  if (!system_.startHidden(*batch)) {
    (void)files_.deleteFile(*batch);  // one left behind never ran: it does nothing, and is written anew
    return stop("\"" + batch->text() + "\" could not be started");
  }
  system_.setTimerEnabled(true);
}

void FileLoop::Timer3_Timer() {
  // Without a workspace no batch file was written: the loop has stopped.
  if (const std::optional<core::Path> batch = batchFile(); !batch || files_.fileExists(*batch)) return;
  system_.setTimerEnabled(false);
  ++fileCounter_;
  if (fileCounter_ != system_.itemCount()) package_the_files();
}

}  // namespace frontend
