// The installation engine as the wizard drives it: the wizard's progress page,
// buttons and msitimer stand behind the engine's window port, and the machine's
// Windows ports do the work.
#pragma once

#include <functional>
#include <memory>

#include "core/services/file_system.h"
#include "core/services/folder_roles.h"
#include "installer/install_engine.h"
#include "installer/installer_core.h"

namespace installer {

class main;

std::unique_ptr<InstallEngine> makeInstallEngine(main& window, const core::FolderLookup& folders,
                                                 core::FileSystem& files);

// The ports the engine works through, given the window's side of them: the pages and the quiet
// road drive the same engine over whichever machine this hands them (a test's stand-ins).
using TaskbarMaker = std::function<std::unique_ptr<TaskbarButton>()>;
using EngineMachine = std::function<EnginePorts(EngineWindow&, TaskbarMaker)>;
std::unique_ptr<InstallEngine> makeInstallEngine(main& window, const EngineMachine& ports);

}  // namespace installer
