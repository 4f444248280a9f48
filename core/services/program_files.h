// Which files are programs: what Windows runs, loads or installs, by the name's extension. A
// folder that holds one is an application's, whoever placed it.
#pragma once

#include <string_view>

namespace core {

// Executables, libraries, drivers, controls, installers and scripts the system runs.
bool isProgramFileName(std::string_view name);

}  // namespace core
