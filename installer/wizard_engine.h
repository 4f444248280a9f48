// The installation engine as the wizard drives it: the wizard's progress page,
// buttons and msitimer stand behind the engine's window port, and the machine's
// Windows ports do the work.
#pragma once

#include <memory>

#include "core/services/file_system.h"
#include "core/services/folder_roles.h"
#include "installer/install_engine.h"

namespace installer {

class main;

std::unique_ptr<InstallEngine> makeInstallEngine(main& window, const core::FolderLookup& folders,
                                                 core::FileSystem& files);

}  // namespace installer
