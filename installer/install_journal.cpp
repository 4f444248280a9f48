#include "installer/install_journal.h"

#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace installer {
namespace {

constexpr char kLineEnd[] = "\r\n";
// Beside the file it replaces: a rename on one volume leaves the old file or the new one whole.
constexpr char kNewSuffix[] = ".new";

// In the one written form the record's reader keys it by.
std::string written(const std::string& path) {
  const auto made = core::Path::from(path);
  return made ? made->text() : path;
}

}  // namespace

std::string InstallJournal::recordPath() const {
  return recordFolder_ ? (*recordFolder_ / core::kSetupRecordName).text() : std::string();
}

std::string InstallJournal::placedPath() const {
  return recordFolder_ ? (*recordFolder_ / core::kPlacedListName).text() : std::string();
}

core::FileChange InstallJournal::open(const core::Path& recordFolder, core::SetupRecord record) {
  recordFolder_ = recordFolder;
  earlier_ = core::PlacedList::read(files_.readFile(placedPath()).bytes.value_or(""));
  // Written anew, so a line an earlier install was stopped in the middle of is gone before this one
  // appends.
  core::FileChange done = replaceWhole(placedPath(), earlier_.text());
  if (done) done = writeRecord(std::move(record));
  if (!done) recordFolder_.reset();
  return done;
}

void InstallJournal::noteFile(const std::string& path) { pending_ += written(path) + kLineEnd; }

void InstallJournal::noteFolder(const std::string& path) {
  pending_ += core::closedFolderText(written(path)) + kLineEnd;
}

void InstallJournal::note(const core::PlacedList& placement) { pending_ += placement.text(); }

bool InstallJournal::write() {
  if (!isOpen()) {
    pending_.clear();
    return true;
  }
  if (pending_.empty()) return true;
  const bool done = engineFiles_.appendToFile(placedPath(), pending_);
  pending_.clear();
  return done;
}

core::FileChange InstallJournal::writeRecord(core::SetupRecord record) {
  if (!isOpen()) return {true, 0, {}};
  record.installState = completed_ ? core::kInstallComplete : core::kInstallIncomplete;
  return replaceWhole(recordPath(), core::formatSetupRecord(record));
}

core::FileChange InstallJournal::complete(const core::PlacedList& placed, core::SetupRecord record) {
  if (!isOpen()) return {true, 0, {}};
  core::PlacedList all = earlier_;
  all.add(placed);
  core::FileChange done = replaceWhole(placedPath(), all.text());
  if (!done) return done;
  completed_ = true;
  done = writeRecord(std::move(record));
  if (!done) completed_ = false;
  return done;
}

core::FileChange InstallJournal::replaceWhole(const std::string& path, const std::string& bytes) {
  const std::string fresh = path + kNewSuffix;
  core::FileChange done = files_.writeFile(fresh, bytes);
  if (done) done = files_.moveFile(fresh, path);
  if (!done) (void)files_.deleteFile(fresh);
  return done;
}

}  // namespace installer
