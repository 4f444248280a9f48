// The journal an install keeps in its application's record folder, written ahead of the work:
// "placed.cfg" grows by what is about to be placed before it is placed, and the record file says
// the install is incomplete until it completes. Stopped at any moment, an install leaves what it
// placed listed for the uninstaller that its entry names.
#pragma once

#include <optional>
#include <string>

#include "core/formats/placed_list.h"
#include "core/formats/setup_record_file.h"
#include "core/services/file_system.h"
#include "core/services/path.h"
#include "installer/engine_ports.h"

namespace installer {

class InstallJournal {
 public:
  InstallJournal(core::FileSystem& files, EngineFiles& engineFiles) : files_(files), engineFiles_(engineFiles) {}

  // Opens the journal in the record folder: what earlier installs placed is kept, and the record is
  // written marked incomplete. Not done when either cannot be written: then nothing may be placed.
  core::FileChange open(const core::Path& recordFolder, core::SetupRecord record);
  bool isOpen() const { return recordFolder_.has_value(); }
  // The record says the install completed.
  bool completed() const { return completed_; }
  // What the installs before this one placed, as the journal found it.
  const core::PlacedList& earlier() const { return earlier_; }

  // A file or a created folder about to be placed, written by the next write().
  void noteFile(const core::Path& path);
  void noteFolder(const core::Path& path);
  void note(const core::PlacedList& placement);
  // Appends what was noted; false when it could not be, and then what it names must not be
  // placed. Without an open journal there is nothing to keep, and nothing stops the work.
  [[nodiscard]] bool write();

  // The record rewritten with the install's choices so far (a shortcut about to be made): whole or
  // not at all, marked as the install stands.
  [[nodiscard]] core::FileChange writeRecord(core::SetupRecord record);
  // The install completed: "placed.cfg" becomes what the earlier installs and this one placed,
  // then the record says complete.
  [[nodiscard]] core::FileChange complete(const core::PlacedList& placed, core::SetupRecord record);

  // The record file and the list of what was placed; nothing while the journal is not open, whose
  // writes are the only ones that can fail.
  std::optional<core::Path> recordPath() const;
  std::optional<core::Path> placedPath() const;

 private:
  core::FileChange keepEarlierList(const core::Path& placed, const std::optional<std::string>& bytes);
  core::FileChange replaceWhole(const core::Path& path, const std::string& bytes);

  core::FileSystem& files_;
  EngineFiles& engineFiles_;
  std::optional<core::Path> recordFolder_;
  core::PlacedList earlier_;
  std::string pending_;  // noted lines not yet written
  bool completed_ = false;
};

}  // namespace installer
