// The uninstaller's state, read at start-up from the command line, the environment, the
// record folder and the uninstall entry, and used by every page of its window.
#pragma once

#include <optional>
#include <string>

#include "core/formats/setup_record_file.h"
#include "core/services/path.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/record.h"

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
  unsigned long runningProcessId = 0;
};

}  // namespace uninstaller
