// The install's steps and the end page's closing steps, each list in its one order. The pages and
// the quiet road start these lists and nothing else: a step added here is run by both.
#include "installer/installer_core.h"

namespace installer {

namespace {

// A step that, once done, lets the next one run.
core::Step step(const char* name, std::function<void()> run) {
  return {name, [run = std::move(run)] {
            run();
            return core::StepEnd::next;
          }};
}

}  // namespace

std::vector<core::Step> installerCore::installSteps() {
  using core::StepEnd;
  return {
      step("restore point", [this] { create_restore_point(); }),
      step("payload judged", [this] { judgePayload(); }),
      // The record folder, the journal there and the uninstall entry, before the first placement:
      // where they cannot be made nothing is placed.
      {"record and uninstall entry", [this] { return openJournal() ? StepEnd::next : StepEnd::stop; }},
      step("dependencies", [this] { install_dependencies(); }),
      step("fonts", [this] { install_fonts(); }),
      step("folders", [this] { create_folders(); }),
      step("files", [this] { copy_files(); }),
      step("install folder dependencies", [this] { register_install_folder_dependencies(); }),
      {"MSI packages", [this] { return install_msi_packages(); }},
      step("MSI logs", [this] { read_msi_logs(); }),
      step("packs", [this] { install_packages(); }),
      step("shortcuts",
           [this] {
             create_shortcuts();
             ports_.window.runPendingMessages();
           }),
      step("install folder icon", [this] { installFolderIcon(); }),
      step("MSI product codes", [this] { writeProductCodes(); }),
      step("executables",
           [this] {
             run_executables();
             ports_.window.runPendingMessages();
           }),
      // Complete now, not when the end page is left: an end page left open when the machine stops
      // has a record all the same.
      step("record completed", [this] { write_setup_settings(); }),
      step("installed version named", [this] { nameInstalledVersion(); }),
      step("end", [this] { finish_installation(); }),
  };
}

std::vector<core::Step> installerCore::closingSteps() {
  return {
      step(kRunAtStartupStep, [this] { register_run_at_startup(); }),
      step("settings sets", [this] { apply_settings_sets(); }),
      step("update service", [this] { register_update_service(); }),
  };
}

}  // namespace installer
