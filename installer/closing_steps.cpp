// The end page's part of the engine: the settings-set rows, and the closing steps
// the end buttons run (run at startup, settings sets, update service).
#include "core/formats/numbers.h"
#include "core/formats/record_files.h"
#include "core/formats/shared_entries.h"
#include "core/services/path.h"
#include "installer/engine_commands.h"
#include "installer/installer_core.h"
#include "installer/setup_record.h"
#include "installer/update_service.h"

namespace installer {

namespace {

constexpr int kWindowHidden = 0;
constexpr int kWindowMinimized = 2;  // minimized with the focus
constexpr int kUpdateServiceTick = 5;
constexpr int kAskBeforeUpdatingTick = 6;

}  // namespace

void installerCore::show_settings_sets() {
  if (run_.settingsSetsFirstLine.empty()) return;
  run_.settingsSets = core::readSettingsSetRows(readList("settingsset\\settings.cfg"));
  for (std::size_t i = 0; i < run_.settingsSets.size(); ++i) {
    const core::SettingsSetRow& row = run_.settingsSets[i];
    ports_.window.showSettingsSetRow(static_cast<int>(i), row.setCaption, row.setCheckedByDefault || row.setRequired,
                                     row.setRequired);
  }
}

// Marked run before the first step: the steps let messages run (their message box among them),
// and a press or a countdown tick dispatched then asks for them again.
void installerCore::runClosingSteps() {
  if (run_.closingStepsRun) return;
  run_.closingStepsRun = true;
  closing_.run();
  ports_.window.runPendingMessages();
  reportClosingProblems();
}

void installerCore::register_run_at_startup() {
  if (!ports_.window.optionTicked(core::InstallerOption::runAtStartup)) return closing_.skipped();
  const core::InstallerSettings& s = state_.installerSettings;
  const std::string key = startupRunKey(s.runAtStartupAllUsers);
  run_.runValueTried = true;
  // The record names the value before it is written, so an install stopped in between leaves no
  // value its uninstaller does not remove; a value that is not there is simply not found then.
  if (run_.optionsLeft.runAtStartupRegistered != "y") {
    run_.optionsLeft.runAtStartupRegistered = "y";
    if (!journal_.writeRecord(currentRecord(true))) {
      run_.optionsLeft.runAtStartupRegistered = "n";
      closingProblem("run at startup: the value " + s.appName + " in " + key + " was not written, as the record " +
                     journal_.recordPath()->text() + " that names it could not be");
      return;
    }
  }
  const std::optional<core::Path> installFolder = ports_.window.installFolder();
  const std::optional<std::string> data =
      installFolder ? startupRunData(*installFolder, s.mainExecutable, s.startupArguments) : std::nullopt;
  if (!data || !setRunValue(key, s.appName, *data))
    closingProblem("run at startup: the value " + s.appName + " in " + key + " was not written");
}

// A fresh profile may lack its Run key; one that cannot be made fails the write, which is told.
bool installerCore::setRunValue(const std::string& key, const std::string& name, const std::string& data) {
  if (!ports_.registry.keyExists(key)) (void)ports_.registry.createKey(key);
  return ports_.registry.setString(key, name, data);
}

void installerCore::apply_settings_sets() {
  const core::Path folder = state_.packageRoot / "settingsset";
  bool anyTicked = false;
  for (std::size_t i = 0; i < run_.settingsSets.size(); ++i)
    anyTicked = anyTicked || ports_.window.settingsSetTicked(static_cast<int>(i));
  if (!anyTicked) closing_.skipped();
  for (std::size_t i = 0; i < run_.settingsSets.size(); ++i) {
    const int index = static_cast<int>(i);
    if (!ports_.window.settingsSetTicked(index)) continue;
    const std::string& kind = run_.settingsSets[i].setKind;
    if (kind == "REG") {
      applyRegistrySet(index);
      continue;
    }
    // A set file that is missing or names nothing applies nothing.
    const auto setFile = folder.join(std::to_string(i) + ".cfg");
    const std::string name = core::setFileName(ports_.files.readFile(*setFile).bytes.value_or(""));
    if (name.empty()) continue;
    const auto named = folder.join(name);
    if (!named) {
      closingProblem("settings set " + run_.settingsSets[i].setCaption + ": its file " + name +
                     " lies outside the package's settings sets and was not applied");
      continue;
    }
    const core::Path& file = *named;
    // Waited for: the self-extractor removes the package folder, the .reg file
    // with it, as soon as the installer ends.
    if (kind == "REGFILE") {
      const std::optional<core::Path> windows = ports_.folders.specialFolderPath(core::FolderRole::windows);
      if (!windows || !ports_.processes.runAndWait(regeditCommand(*windows, file), kWindowMinimized))
        closingProblem("settings set " + run_.settingsSets[i].setCaption + ": regedit could not be started for " +
                       file.text());
    } else if (kind == "EXE") {
      ports_.window.openFile(file, std::nullopt);
    }
  }
}

void installerCore::applyRegistrySet(int index) {
  const auto setFile = (state_.packageRoot / "settingsset").join(std::to_string(index) + ".cfg");
  const std::optional<std::string> bytes = ports_.files.readFile(*setFile).bytes;
  if (!bytes) return;
  for (const RegistryGroup& group : readRegistryGroups(*bytes))
    applyRegistryGroup(group, run_.settingsSets[static_cast<std::size_t>(index)].setCaption);
}

// A key or value that could not be written is told; the set's next group is tried all the same.
void installerCore::applyRegistryGroup(const RegistryGroup& group, const std::string& setName) {
  const core::InstallerSettings& s = state_.installerSettings;
  EngineRegistry& r = ports_.registry;
  const std::string& key = group.regKeyPath;
  if (!r.keyExists(key) && !r.createKey(key)) {
    closingProblem("settings set " + setName + ": the key " + key + " was not created");
    return;
  }
  bool written = true;
  if (group.regValueType == "String") {
    const std::optional<core::Path> installFolder = ports_.window.installFolder();
    const std::optional<std::string> data =
        installFolder ? applyPlaceholders(group.regValueData, *installFolder, s.mainExecutable) : std::nullopt;
    written = data && r.setString(key, group.regValueName, *data);
  } else if (group.regValueType == "Binary")
    written = r.setBinary(key, group.regValueName, HexTextToBytes(group.regValueData));
  else if (group.regValueType == "Dword")
    written = r.setDword(key, group.regValueName, dwordOf(group.regValueData));
  if (!written)
    closingProblem("settings set " + setName + ": the value " + group.regValueName + " in " + key + " was not written");
}

void installerCore::register_update_service() {
  EngineWindow& window = ports_.window;
  if (!window.settingsSetTicked(kUpdateServiceTick)) return closing_.skipped();
  const core::InstallerSettings& s = state_.installerSettings;
  // A package without the service's program has nothing to register.
  if (!ports_.files.fileExists(state_.packageRoot / core::kUpdateServiceProgram)) return closing_.skipped();
  if (!state_.sharedDataFolder) {
    closingProblem("update service: not set up, as this machine names no shared data folder");
    return;
  }
  const core::Path& shared = *state_.sharedDataFolder;
  // An application nobody can uninstall leaves no task behind for an uninstall to take back.
  if (run_.unregistered) {
    closingProblem("update service: not set up, as " + s.appName + " is not registered for removal");
    return;
  }
  // A copy refused while the running service holds its program keeps the older
  // copy, which still serves; without any copy there is nothing to start.
  const core::Path program = shared / core::kUpdateServiceProgram;
  if (const auto failed = refreshSharedProgram(
          core::kUpdateServiceKey, core::kUpdateServiceDisplayName, state_.builtInUpdaterVersion, shared,
          {{core::kUpdateServiceProgram, program}, {"install.exe.manifest", shared / "zuvo.exe.manifest"}})) {
    closingProblem("update service: " + *failed);
    if (!ports_.files.fileExists(program)) return;
  }
  const std::string version = ports_.windowsVersionName();
  if (version != "Windows Vista" && version != "Windows 7") {
    if (!setRunValue(kMachineRunKey, core::kUpdateServiceTaskName, "\"" + program.text() + "\""))
      closingProblem("update service: the value " + std::string(core::kUpdateServiceTaskName) + " in " +
                     kMachineRunKey + " was not written");
  } else {
    create_update_task();
  }

  // Without a record folder of its own the application has nowhere to keep the answer.
  const std::optional<core::Path> recordIn = recordFolder();
  if (!journal_.isOpen() || !recordIn) return;
  const core::Path record = *recordIn / core::kUpdateServiceRecordName;
  std::optional<std::string> previous;
  if (core::isOn(s.silentUpdate) && ports_.files.fileExists(record))
    previous = previousAnswer(ports_.files.readFile(record).bytes.value_or(""));
  if (ports_.files.writeFile(
          record, zuvoRecordText(readList("zuvo.cfg"), previous, window.settingsSetTicked(kAskBeforeUpdatingTick))))
    madeFileBeside(record);
  else
    closingProblem("update service: its record " + record.text() + " was not written");
}

void installerCore::create_update_task() {
  auto draw = [this](int min, int max) { return ports_.randomInteger ? ports_.randomInteger(min, max) : min; };
  const int tens = draw(0, 5);
  const int units = draw(0, 9);
  const core::Path xml = state_.packageRoot / "zuvo.xml";
  const std::string user = ports_.userName ? ports_.userName() : std::string();
  // A task file not written now is no task of ours: a package may hold a zuvo.xml of its own.
  if (!ports_.engineFiles.writeUtf16File(xml, updateTaskXml(tens, units, user, *state_.sharedDataFolder))) {
    closingProblem("update service: its task file " + xml.text() + " was not written, so no task was made");
    return;
  }
  // Waited for, as the .reg files are: zuvo.xml lies in the package folder.
  if (!ports_.systemFolder || !ports_.processes.runAndWait(schtasksCommand(*ports_.systemFolder, xml), kWindowHidden))
    closingProblem("update service: schtasks could not be started, so no task was made");
  ports_.window.runPendingMessages();
}

}  // namespace installer
