// A saved project folder built on disk for the tests of the integrity list's
// writer and of the installer's check of a package made from it.
#pragma once

#include <string>
#include <vector>

#include "core/formats/integrity_list.h"
#include "core/formats/settings_file.h"
#include "core/services/file_system.h"

namespace velmora::test {

struct ProjectFixture {
  std::string folder;
  core::IntegrityListSources sources;  // as the main window holds them
  core::InstallerSettings settings;    // as mainsettings.cfg carries them
};

// Every file a save writes (empty lists among them), a main executable, a
// background, logo, license and any-file, and a hidden preview picture.
ProjectFixture makeProjectFixture(const std::string& name);

// The real disk behind the file port, for fixtures written and read as the programs do.
core::FileSystem& realDisk();

// Names of the folder's files ending in ".hsh", hidden ones included.
std::vector<std::string> integrityListsIn(const std::string& folder);

}  // namespace velmora::test
