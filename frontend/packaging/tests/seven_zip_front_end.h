// The front end as the whole-build tests set it up: its folder and workspace in
// the test's scratch folder, its preferences under a key of the test's own, and
// the distribution's 7z.exe as the archiver.
#pragma once

#include <string>

#include "core/services/registry.h"
#include "frontend/project/front_end.h"
#include "tests/support/test_paths.h"

namespace frontend::test {

// False when the preferences key cannot be made.
inline bool useSevenZipFrontEnd(FrontEndValues& values, const std::string& userSettingsKey,
                                const std::string& frontEndFolder, const std::string& workspaceFolder) {
  values.productRegKey = "HKCU\\" + userSettingsKey;
  if (!core::CreateRegistryKey(values.settingsKey())) return false;
  values.frontEndFolder = core::Path::from(frontEndFolder);
  values.workspaceFolder = core::Path::from(workspaceFolder);
  values.archiverKind = "7zip";
  values.sevenZipFolder = core::Path::from(velmora::test::environment("VELMORA_DIST_DIR") + "\\7z");
  return true;
}

}  // namespace frontend::test
