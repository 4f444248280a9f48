// The open project's pack arrays: the packs manager refills them from
// "packages.cfg" and edits them; the installer preview reads them too. The
// program hands one set to both.
#pragma once

#include <cstddef>
#include <vector>

#include "core/formats/packs_file.h"

namespace frontend {

struct SharedPacks {
  std::vector<core::PackRecord> packs;  // element i is record i of the file
  std::size_t packageCount = 0;
  std::size_t packagesToInstall = 0;
};

}  // namespace frontend
