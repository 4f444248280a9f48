// The package build's settings as the front end's run gives them, for the window's build and the
// console's alike.
#pragma once

#include <string>

#include "frontend/packaging/package_build.h"
#include "frontend/project/front_end.h"

namespace frontend {

// The build's settings from the run's values: the archiver chosen with its level and folder, the
// front end's and the workspace's folders, and the project subfolder to pack ("\files").
BuildSettings buildSettingsOf(const FrontEndValues& values, const std::string& filesloc);

}  // namespace frontend
