#include "frontend/packaging/file_loop.h"

#include <cstdint>
#include <algorithm>
#include <limits>

#include "core/services/path.h"
#include "frontend/packaging/package_batch.h"
#include "frontend/packaging/package_rules.h"

namespace frontend {
namespace {

constexpr char Q = '"';

bool hasParentStep(const std::string& item) {
  std::size_t start = 0;
  while (start <= item.size()) {
    const std::size_t end = std::min(item.find_first_of("\\/", start), item.size());
    if (item.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string packager3Batch(const FileLoopSettings& settings, const std::string& item) {
  // -ep drops the file's own folders and -apfiles stores it under "files", so
  // every file lands as "files\" and its bare name.
  const std::string& project = settings.projectFolder;
  return Q + batchPath(core::joinedPathText(settings.winrarFolder, "rar.exe")) + Q + " a -ep -apfiles -md4096 -m" +
         std::to_string(settings.compressionLevel) + " " + Q + batchPath(core::joinedPathText(project, "package.exe")) +
         Q + " " + Q + batchPath(core::joinedPathText(project, "files\\" + item)) + Q + "\r\n" + "del " + Q +
         batchPath(core::joinedPathText(settings.workspaceFolder, kPackager3)) + Q + "\r\n";
}

std::optional<std::string> loopItemProblem(const std::string& item) {
  if (batchCannotCarry(item)) return "the file \"" + item + "\" cannot be written into the packaging batch file";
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

std::string FileLoop::batchFile() const { return core::joinedPathText(settings_.workspaceFolder, kPackager3); }

void FileLoop::stop(const std::string& message) {
  system_.setTimerEnabled(false);
  system_.reportFailure("The files could not be packaged one by one: " + message + ".");
}

void FileLoop::package_the_files() {
  const std::string item = system_.selectItem(fileCounter_);
  if (auto problem = loopItemProblem(item)) return stop(*problem);
  if (!system_.writeBatchFile(batchFile(), packager3Batch(settings_, item))) {
    return stop("\"" + batchFile() + "\" could not be written");
  }
  system_.setStatus(item);
  // A batch file that never starts never deletes itself; waiting for it would
  // hold the loop for ever.
  if (!system_.startHidden(batchFile())) {
    (void)files_.deleteFile(batchFile());  // one left behind never ran: it does nothing, and is written anew
    return stop("\"" + batchFile() + "\" could not be started");
  }
  system_.setTimerEnabled(true);
}

void FileLoop::Timer3_Timer() {
  if (files_.fileExists(batchFile())) return;
  system_.setTimerEnabled(false);
  ++fileCounter_;
  if (fileCounter_ != system_.itemCount()) package_the_files();
}

}  // namespace frontend
