#include "installer/protection_system.h"

#include <vector>

#include "core/dialogs/prompts.h"
#include "core/formats/integrity_list.h"
#include "installer/package_folder.h"

namespace installer {

bool packageAccepted(const PackageUnderCheck& package) {
  PackageFolder root(package.packageRoot);
  std::vector<std::string> names;
  for (const core::ListedEntry& entry : root.entries()) names.push_back(entry.name);
  // The settings-set kinds are not known this early in the start-up, so the
  // slots of the sets' own files are not compared.
  if (core::checkPackageIntegrity(root, names, package.settings) == core::IntegrityCheck::accepted) return true;

  if (package.main != nullptr) ShowWindow(package.main, SW_HIDE);
  core::prompts().messageBox({kPackageRefused, package.programTitle, MB_ICONSTOP | MB_OK, nullptr});
  return false;
}

void check_package_integrity(const PackageUnderCheck& package) {
  if (!packageAccepted(package)) ExitProcess(kPackageRefusedExitCode);
}

}  // namespace installer
