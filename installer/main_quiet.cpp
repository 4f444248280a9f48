// The welcome page answered by the command line: what a person would choose there, each refusal
// reported with the code the run ends with, then the install as the instant road runs it.
#include <windows.h>

#include <algorithm>

#include "core/dialogs/prompts.h"
#include "core/formats/exit_codes.h"
#include "core/formats/numbers.h"
#include "core/formats/packs_file.h"
#include "core/services/machine_run_lock.h"
#include "core/services/path.h"
#include "forms/program.h"
#include "installer/main.h"
#include "installer/quiet_install.h"
#include "installer/wizard_rules.h"

namespace installer {

namespace codes = core::exit_codes;

void main::endQuietly(int code, const std::string& why) {
  session_.endBeforeInstalling(code, why);
  forms::End();
}

// The checks in the order a person meets them: a program to close, what the installed copy allows,
// the license, then the page's choices; nothing is written before the last has passed.
void main::installQuietly() {
  const core::InstallerSettings& s = settings();
  // Taken before the installed copy is read: a run that started beside this one decides by what
  // this one leaves.
  if (!runLockTaken()) return;
  if (!GetProcesses(s, machine_.processes, machine_.installed, *this))
    return endQuietly(codes::kBlockedByProgram, choices_.notice);
  if (forms::programEnded()) return;
  const InstallKind kind = decideInstallKind(s, machine_.installed.uninstallEntry(s.appName));
  if (const std::optional<std::string> why = kindNotInstalledUnasked(kind))
    return endQuietly(codes::kNothingDone, s.appName + " was not installed: " + *why);
  if (licenseShown(hasLicense(), kind, s) && !session_.switches().licenseAccepted)
    return endQuietly(codes::kLicenseNotAccepted, "license: the package has one and /acceptlicense was not given");
  const bool pathFixed = kind != InstallKind::firstInstall || core::isOn(s.lockInstallPath);
  if (!folderSwitchTaken(pathFixed) || !optionSwitchTaken() || !packSwitchTaken()) return;
  if (!diskspace())
    return endQuietly(codes::kNothingDone, "install folder " + choices_.installPath + ": " + choices_.notice);
  if (!quietFolderTaken()) return;
  // Installed as an instant install installs, and the application is not started at its end.
  state_.installerSettings.instantInstall = std::string("1");
  state_.installerSettings.runAppWhenFinished = std::string("0");
  startInstallingAtOnce();
  // The install has started (it ends the run when done), or the folder was refused after all.
  if (!installationStarted_ && !forms::programEnded())
    endQuietly(codes::kSwitchRefused, "install folder " + choices_.installPath + ": refused");
}

bool main::runLockTaken() {
  if (takeRunLock()) return true;
  session_.facts().anotherRunActive = true;
  if (quiet())
    endQuietly(codes::kAnotherRunActive, core::kAnotherRunMessage);
  else
    core::prompts().messageBox(
        {.text = core::kAnotherRunMessage, .caption = kInstallerTitle, .style = MB_ICONEXCLAMATION});
  forms::End();
  return false;
}

bool main::folderSwitchTaken(bool pathFixed) {
  const std::optional<std::string>& named = session_.switches().folder;
  if (!named) return true;
  const std::optional<core::Path> folder = core::Path::from(*named);
  if (!folder || folder->isShare()) {
    endQuietly(codes::kSwitchRefused, "/dir:" + *named + ": " + kInvalidPath);
    return false;
  }
  if (pathFixed) {
    const std::optional<core::Path> fixed = core::Path::from(choices_.installPath);
    if (fixed && *fixed == *folder) return true;
    endQuietly(codes::kSwitchRefused, "/dir:" + *named + ": " + settings().appName + " installs only into " +
                                          choices_.installPath +
                                          (core::isOn(settings().lockInstallPath) ? ", the folder its package fixes"
                                                                                  : ", where it is installed already"));
    return false;
  }
  setInstallPath(folder->text());
  return true;
}

// The welcome page's ticks as the switch names them; an option the package does not offer is no
// choice to make.
bool main::optionSwitchTaken() {
  const std::optional<std::set<core::InstallerOption>>& named = session_.switches().options;
  if (!named) return true;
  if (const std::optional<core::InstallerOption> option = firstNotOffered(settings(), *named)) {
    endQuietly(codes::kSwitchRefused, "/options:" + optionSwitchName(*option) + ": the package does not offer it");
    return false;
  }
  for (const auto& option : core::kInstallerOptions) {
    if (!core::isOn(settings().*option.offeredBy)) continue;
    const bool locked = option.requiredBy && core::isOn(settings().*option.requiredBy);
    setTicked(option.option, named->contains(option.option) || locked);
  }
  return true;
}

bool main::packSwitchTaken() {
  const std::optional<std::vector<std::string>>& named = session_.switches().packs;
  if (!named) return true;
  if (const std::optional<std::string> unknown = choosePacks(state_.packList, *named)) {
    endQuietly(codes::kSwitchRefused, "/packs:" + *unknown + ": the package has no pack of that name");
    return false;
  }
  state_.packsToInstall = static_cast<int>(std::count_if(
      state_.packList.begin(), state_.packList.end(), [](const core::PackRecord& p) { return core::packChosen(p); }));
  setInstalledSizeLine();
  return true;
}

// The folder judged by the path box's rule; its box goes to the report as the reason.
bool main::quietFolderTaken() {
  const std::string path = choices_.installPath;
  if (driveAccepted(path) && installFolderTaken(path)) return true;
  if (!driveAccepted(path)) session_.report().add(core::ReportedStep::refused, kInvalidPath);
  endQuietly(codes::kSwitchRefused, "install folder " + path + ": refused");
  return false;
}

}  // namespace installer
