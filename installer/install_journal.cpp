/*
 * Keeps the record file and the placed list in one record folder: open reads the earlier list and
 * writes the record marked incomplete, noted lines collect in memory until write appends them, and
 * complete rewrites the list whole before marking the record complete. Whole-file rewrites go
 * through a file written beside the target and then moved over it; an open that fails leaves the
 * journal closed, so later writes report success without touching the disk.
 */
#include "installer/install_journal.h"

#include "core/formats/record_files.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace installer {
namespace {

constexpr char kLineEnd[] = "\r\n";

}  // namespace

std::optional<core::Path> InstallJournal::recordPath() const {
  return recordFolder_ ? std::optional(*recordFolder_ / core::kSetupRecordName) : std::nullopt;
}

std::optional<core::Path> InstallJournal::placedPath() const {
  return recordFolder_ ? std::optional(*recordFolder_ / core::kPlacedListName) : std::nullopt;
}

core::FileChange InstallJournal::open(const core::Path& recordFolder, core::SetupRecord record) {
  // Set first, because keepEarlierList, writeRecord and replaceWhole all build their paths from
  // it.
  recordFolder_ = recordFolder;
  const core::Path placed = recordFolder / core::kPlacedListName;
  const std::optional<std::string> bytes = files_.readFile(placed).bytes;
  earlier_ = core::PlacedList::read(bytes.value_or(""));
  core::FileChange done = keepEarlierList(placed, bytes);
  if (done) done = writeRecord(std::move(record));
  // A journal that could not be opened stays closed.
  if (!done) recordFolder_.reset();
  return done;
}

void InstallJournal::noteFile(const core::Path& path) { pending_ += path.text() + kLineEnd; }

void InstallJournal::noteFolder(const core::Path& path) { pending_ += core::closedFolderText(path.text()) + kLineEnd; }

void InstallJournal::note(const core::PlacedList& placement) { pending_ += placement.text(); }

bool InstallJournal::write() {
  if (!isOpen()) {
    pending_.clear();
    return true;
  }
  if (pending_.empty()) return true;
  const bool done = engineFiles_.appendToFile(*recordFolder_ / core::kPlacedListName, pending_);
  // Cleared even when the append fails, so the next write does not append the same lines again.
  pending_.clear();
  return done;
}

core::FileChange InstallJournal::writeRecord(core::SetupRecord record) {
  if (!isOpen()) return {true, 0, {}};
  record.installState = completed_ ? core::kInstallComplete : core::kInstallIncomplete;
  return replaceWhole(*recordFolder_ / core::kSetupRecordName, core::formatSetupRecord(record));
}

core::FileChange InstallJournal::complete(const core::PlacedList& placed, core::SetupRecord record) {
  if (!isOpen()) return {true, 0, {}};
  core::PlacedList all = earlier_;
  all.add(placed);
  core::FileChange done = replaceWhole(*recordFolder_ / core::kPlacedListName, all.text());
  if (!done) return done;
  completed_ = true;
  done = writeRecord(std::move(record));
  // The record on disk still says incomplete, so the flag goes back to match it.
  if (!done) completed_ = false;
  return done;
}

// The list is written anew only when it holds more than its whole lines as they are written (a line
// an earlier install was stopped in the middle of), so that this install appends to whole lines; a
// list already whole, or none, is only opened for appending, which tells that it can be appended to.
core::FileChange InstallJournal::keepEarlierList(const core::Path& placed, const std::optional<std::string>& bytes) {
  const std::string whole = earlier_.text();
  // Appending nothing adds no line but shows the file can be opened for appending; a missing file
  // counts as whole.
  if ((!bytes || *bytes == whole) && engineFiles_.appendToFile(placed, "")) return {true, 0, {}};
  return replaceWhole(placed, whole);
}

core::FileChange InstallJournal::replaceWhole(const core::Path& path, const std::string& bytes) {
  const std::optional<core::Path> fresh = recordFolder_->join(std::string(path.name()) + core::kReplacementSuffix);
  if (!fresh) return {false, 0, "no file can lie beside " + path.text()};
  core::FileChange done = files_.writeFile(*fresh, bytes);
  if (done) done = files_.moveFile(*fresh, path);
  // The partly written file beside the target is removed, so no half replacement is left behind.
  if (!done) (void)files_.deleteFile(*fresh);
  return done;
}

}  // namespace installer
