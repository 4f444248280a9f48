/*
 * Runs the packaging options dialog and starts the package build. On load it restores the archiver
 * choice, compression level and verbose flag from the front end's settings key. It then probes the
 * machine for archivers, and the result can override that restored choice. Each click writes its
 * choice both to the shared FrontEndValues and to the settings key. The build button passes the
 * owner given to showFor to the build port, so showFor must come first for a build to run.
 */
#include "frontend/windows/LetsPackage.h"

#include <windows.h>

#include <commctrl.h>

#include "core/services/file_checks.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "forms/program.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/windows/package_it.h"

namespace frontend {
namespace {

constexpr const char* kWinrarDownload = "https://www.win-rar.com/download.html";
constexpr const char* kSevenZipSite = "https://www.7-zip.org/";
constexpr const char* kSevenZipDownload = "https://www.7-zip.org/download.html";
constexpr const char* kWebPagesContent =
    "Get 7-zip at https://www.7-zip.org/ or WinRAR at https://www.win-rar.com/ - Open both webpages now?";
constexpr int kHighestLevel = 5;

// Values the front end never writes count as missing.
int storedInRange(const std::string& settingsKey, const char* name, int highest, int fallback) {
  // Reads with a fallback, then sends anything outside 0..highest back to the fallback. For
  // example, a stored level of 9 or -1 with highest 5 and fallback 5 gives 5.
  const int value = core::GetRegistryDword(settingsKey, name, fallback);
  return value >= 0 && value <= highest ? value : fallback;
}

}  // namespace

LetsPackage::LetsPackage(FrontEndValues& values, LetsPackagePorts ports)
    : Form({.caption = "Package it!",
            .width = 4815,
            .height = 3555,
            .border = forms::BorderStyle::FixedToolWindow,
            .font = {"Segoe UI", 8.25},
            .minButton = false}),
      values_(values),
      ports_(std::move(ports)) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Option1_Click),
                 FORM_HANDLER(Option2_Click),
                 FORM_HANDLER(Combo1_Click),
                 FORM_HANDLER(Check2_Click),
                 FORM_HANDLER(Command1_Click),
                 FORM_HANDLER(Command2_Click),
                 FORM_HANDLER(TabStrip1_Click),
             });
}

void LetsPackage::showFor(mainfrm& owner) {
  main_ = &owner;
  Show(&owner);
}

void LetsPackage::Form_Load() {
  // Only a stored 1 picks the first archiver. A 2, a missing value (0) or anything else picks the
  // second.
  if (core::GetRegistryDword(values_.settingsKey(), "compressor", 0) == 1) {
    Option1->setValue(true);
    values_.archiverKind = "winrar";
  } else {
    Option2->setValue(true);
    values_.archiverKind = "7zip";
    Combo1->setEnabled(false);
  }
  // Runs after the restored choice, so the probe's selection can replace it.
  offerArchivers();
  // The index runs 0..5 to match the combo's six items, and a missing level falls back to the last
  // one.
  Combo1->setListIndex(storedInRange(values_.settingsKey(), "Compression level", kHighestLevel, kHighestLevel));
  // Verbose defaults to on when missing or outside 0..1.
  Check2->setValue(storedInRange(values_.settingsKey(), "verbose", 1, 1));
}

void LetsPackage::offerArchivers() {
  // The option buttons start disabled, so these steps only switch on the archivers the probe
  // found.
  const ArchiverOffer offer = archiverOfferFor(ports_.archivers());
  if (offer.winrarEnabled) Option1->setEnabled(true);
  if (offer.sevenZipEnabled) Option2->setEnabled(true);
  if (offer.selection == ArchiverSelection::winrar) Option1->setValue(true);
  if (offer.selection == ArchiverSelection::sevenZip) Option2->setValue(true);
  // With nothing found, neither option nor the build button stays usable, and the user is offered
  // the web pages.
  if (!offer.none) return;
  Option2->setEnabled(false);
  Option1->setEnabled(false);
  Command1->setEnabled(false);
  askToOpenWebPages();
}

void LetsPackage::askToOpenWebPages() {
  // The Windows version decides between a task dialog and a plain message box. Either way, only a
  // Yes answer opens the two pages.
  if (warnsWithTaskDialog(ports_.windowsVersionName())) {
    if (taskDialog().Dialog("7-zip or WinRAR are not installed on the system", kWebPagesContent, "Velmora",
                            TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, 0) != IDYES)
      return;
    ports_.shellOpen(kWinrarDownload, "");
    ports_.shellOpen(kSevenZipSite, "");
  } else {
    if (forms::MsgBox(std::string("7-zip or WinRAR are not installed on the system! ") + kWebPagesContent,
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return;
    ports_.shellOpen(kWinrarDownload, "");
    ports_.shellOpen(kSevenZipDownload, "");
  }
}

void LetsPackage::Option1_Click() {
  values_.archiverKind = "winrar";
  Combo1->setEnabled(true);
  // A choice the preferences cannot keep holds for this run only.
  (void)core::SetRegistryDword(values_.settingsKey(), "compressor", 1);
}

// The 7-Zip route takes no level.
void LetsPackage::Option2_Click() {
  values_.archiverKind = "7zip";
  Combo1->setEnabled(false);
  (void)core::SetRegistryDword(values_.settingsKey(), "compressor", 2);  // as above
}

void LetsPackage::Combo1_Click() {
  const int level = Combo1->ListIndex();
  // The narrowing fits, since the list holds six levels.
  values_.compressionLevel = static_cast<std::int16_t>(level);
  (void)core::SetRegistryDword(values_.settingsKey(), "Compression level", level);  // as above
}

// A preference the registry refuses stays as it was; there is nothing else to keep it in.
void LetsPackage::Check2_Click() { (void)core::SetRegistryDword(values_.settingsKey(), "verbose", Check2->Value()); }

void LetsPackage::Command1_Click() {
  // The package module counts as present only when the front end folder is set and data\package
  // exists under it.
  const std::optional<core::Path> frontEnd = values_.frontEndFolder;
  const bool winrarModule = frontEnd && core::FileExists(*frontEnd / "data" / "package");
  // On a refusal the warning is shown and the dialog stays open, so the user can change the
  // choice.
  if (const auto refusal = packageBuildRefusal(values_.archiverKind, winrarModule, Option2->Enabled())) {
    showPackageItWarning(*refusal, {}, ports_.windowsVersionName());
    return;
  }
  // Without an owner from showFor the build is skipped, but the dialog still unloads.
  if (main_ != nullptr) ports_.build(*main_, "\\files", *this);
  Unload();
}

void LetsPackage::TabStrip1_Click() {
  // Reshows the picture box that holds the Compression frame.
  if (TabStrip1->SelectedIndex() == 0) Picture3->setVisible(true);  // its one tab, "Package"
}

}  // namespace frontend
