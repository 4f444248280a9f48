// The record of one install as its steps run: what they found, decided and did, kept as values.
// The steps read and write it; the journal, the end page, the report and the exit code are
// written from it, and no step reads a control for it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/formats/placed_list.h"
#include "core/formats/setup_record_file.h"
#include "core/services/path.h"
#include "installer/payload_links.h"

namespace installer {

// What a run made beside the application's own files, noted by each step as it made it: the record
// folder and the files written there, the shared programs' files, and the registry keys written.
struct MadeBeside {
  std::vector<core::Path> folders;
  std::vector<core::Path> files;
  std::vector<std::string> registryKeys;
};

struct InstallRun {
  // What this run placed: the files it wrote and the folders it created.
  core::PlacedList placed;
  MadeBeside madeBeside;
  std::vector<core::Path> recordFiles;  // what this run wrote into the record folder
  // The option lines of the record this run writes: an option is decided once its line says chosen.
  core::SetupRecord optionsLeft = [] {
    core::SetupRecord record;
    record.runAtStartupRegistered = "n";
    return record;
  }();
  // The earlier install's record, when it was whole as this run found it.
  std::optional<core::SetupRecord> earlierRecord;

  // The payload folder, once judged to lie inside the package and to hold no link.
  std::optional<core::Path> payload;
  std::vector<PayloadEntry> payloadEntries;  // what the judged payload folder holds
  std::set<std::string> payloadFiles;        // its plain files, by their paths relative to it
  // Registered once the file stage has put this version's file in place.
  std::vector<std::string> installFolderDependencies;
  std::vector<std::string> msiPackageNames;
  std::vector<std::string> productCodes;  // one per MSI package, in list order; empty when its log named none
  std::string settingsSetsFirstLine;
  std::vector<core::SettingsSetRow> settingsSets;
  int lastListIndex = 0;

  bool installComplete = false;
  // The install stopped before placing anything: its record folder or uninstall entry could not be made.
  bool installStopped = false;
  bool journalFailed = false;
  // The install folder did not exist before the folder stage: all it holds was placed now.
  bool installFolderIsNew = false;
  bool payloadPlacedWhole = false;  // a fresh install renamed the payload folder into place
  // Folders new to an install folder that existed, each to take the payload's folder of its name in
  // one rename (from there), and those that took it.
  std::map<core::Path, core::Path> foldersToRename;
  std::set<core::Path> renamedFolders;
  bool closingStepsRun = false;
  bool runValueTried = false;  // the run-at-startup step tried to write its value
  // Nothing registers the application for removal: its entry was not written or went again.
  bool unregistered = false;
  // Before this run: the application's uninstall entry (an update), and App Paths of its program.
  bool entryExisted = false;
  bool appPathsExisted = false;
  bool recordFolderMade = false;
};

}  // namespace installer
