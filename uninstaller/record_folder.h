// Reading the files of an application's record folder.
#pragma once

#include <optional>
#include <string>

#include "core/formats/setup_record_file.h"
#include "core/services/file_system.h"
#include "core/services/path.h"
#include "uninstaller/record.h"

namespace uninstaller {

struct RecordTexts {
  std::string firstRegistryKeyLine;
  std::string firstAppDataLine;
  std::string introText;
  std::string endText;
};

// The first lines of the two removal lists and the intro and end texts; nothing when one of
// the four files cannot be read, which leaves the uninstaller unable to start.
std::optional<RecordTexts> readRecordTexts(const core::FileSystem& files, const core::Path& appRecordFolder);

// "setupsettings.cfg"; all settings empty when it cannot be read.
core::SetupRecord readRecordSettingsFile(const core::FileSystem& files, const core::Path& appRecordFolder);

}  // namespace uninstaller
