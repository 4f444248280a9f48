// The package build's steps in their order, each with the progress line it shows, and the
// build's ending decided once from the outcomes they recorded: whether the package stands, and
// what the author is told. Every face (the window, brindlec) reads that ending.
#pragma once

#include <string>
#include <vector>

#include "core/services/step_list.h"
#include "frontend/packaging/package_rules.h"

namespace frontend {

struct BuildStep {
  const char* name;
  const ProgressStep* progress;  // shown as the step starts; none: the line before stays
};

inline constexpr BuildStep kProjectHeld{"project held", nullptr};
inline constexpr BuildStep kProjectSaved{"project saved", &kSaving};
inline constexpr BuildStep kProjectChecked{"project checked", nullptr};
inline constexpr BuildStep kRootFilesStaged{"root files staged", &kCopyingRootFiles};
inline constexpr BuildStep kProgramsSigned{"programs signed", &kSigningPrograms};
inline constexpr BuildStep kPackagerWritten{"packager.bat written", &kApplicationRuntime};
inline constexpr BuildStep kPackager2Written{"packager2.bat written", &kSetupRuntime};
inline constexpr BuildStep kSetupFilesPacked{"setup files packed", &kPackagingSetup};
inline constexpr BuildStep kApplicationFilesPacked{"application files packed", &kPackagingFolders};
inline constexpr BuildStep kPackageJoined{"package joined", &kRenaming};
inline constexpr BuildStep kPackageSigned{"package signed", &kSigningPackage};
inline constexpr BuildStep kPackageNamed{"package named", nullptr};
inline constexpr BuildStep kPackageShown{"package shown", nullptr};
inline constexpr BuildStep kStagingCleared{"staging cleared", &kCleaning};

// In the order the build runs them.
inline constexpr const BuildStep* kBuildSteps[] = {
    &kProjectHeld,     &kProjectSaved,     &kProjectChecked,   &kRootFilesStaged,        &kProgramsSigned,
    &kPackagerWritten, &kPackager2Written, &kSetupFilesPacked, &kApplicationFilesPacked, &kPackageJoined,
    &kPackageSigned,   &kPackageNamed,     &kPackageShown,     &kStagingCleared,
};

enum class BuildEnd {
  built,    // the package stands under its final name
  unsaved,  // the save ended unfinished and told the author itself: nothing was built
  failed,   // a step failed: the message says which and why
};

struct BuildEnding {
  BuildEnd end = BuildEnd::failed;
  std::string message;  // what the author is told of a failure
  std::vector<core::StepOutcome> steps;

  bool built() const { return end == BuildEnd::built; }
};

// A failure names the progress line shown when it happened and its first reason.
BuildEnding buildEnding(std::vector<core::StepOutcome> outcomes);

}  // namespace frontend
