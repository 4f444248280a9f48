// The uninstaller's state, read at start-up from the command line, the environment, the
// record folder and the uninstall entry, and used by every page of its window.
#pragma once

#include <optional>
#include <string>

#include "core/formats/setup_record_file.h"
#include "core/services/path.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/record.h"
#include "uninstaller/what_stays.h"

namespace uninstaller {

struct UninstallState {
  std::string argumentAppName;
  // Each folder once its text was read as a path; nothing when the machine named none.
  std::optional<core::Path> tempFolder;
  std::optional<core::Path> sharedDataFolder;
  std::optional<core::Path> appRecordFolder;
  std::string firstRegistryKeyLine;
  std::string firstAppDataLine;
  std::string introText;
  std::string endText;
  core::SetupRecord record;
  std::optional<core::Path> installFolder;
  RemovablePacks packs;
  std::size_t packIndex = 0;
  unsigned long runningProcessId = 0;
  // Something the removal was asked to delete remains: the record folder and the uninstall
  // entry stay, so a second run can finish the job.
  bool leftOver = false;
  // What stays that no run removes: told on the end page, it keeps neither the record nor the entry.
  WhatStays stays;
  // Why the uninstall entry could not be removed: the record stays with it, so a second run finds both.
  std::optional<std::string> entryKept;

  bool keepsRecord() const { return leftOver || entryKept.has_value(); }
};

}  // namespace uninstaller
