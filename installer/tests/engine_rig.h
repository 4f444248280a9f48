// The installation engine over its recording ports: a package whose lists are
// all empty, on Windows 7, with the shared data folder and the uninstaller in place.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "installer/installer_core.h"
#include "installer/tests/fake_engine.h"

namespace installer::test {

inline constexpr const char* kRoot = "C:\\pkg";
inline constexpr const char* kSystem = "C:\\Windows\\System32";

// A path the test writes as text.
inline core::Path at(std::string_view text) { return *core::Path::from(text); }

// A package whose lists are all empty, on Windows 7, with the parts a test changes.
struct Rig {
  // The state starts from the package root alone, and the constructor fills in the rest before any
  // engine is made.
  InstallerState state{*core::Path::from(kRoot)};
  RecordingWindow window;
  MemoryFiles files;
  RecordingProcesses processes;
  MemoryRegistry registry;
  RecordingFonts fonts;
  RecordingShortcuts shortcuts;
  EngineFolders folders;
  std::string windowsVersion = "Windows 7";
  std::map<std::string, std::string> environment{{"tmp", "C:\\Temp"}};
  std::vector<std::string> taskbar;
  std::uint64_t clock = 0, clockStep = 0;  // each reading advances the clock by clockStep
  // Made on the first call to engine(), so a test must change the state and files above before
  // that call.
  std::unique_ptr<installerCore> core;

  Rig() {
    state.sharedDataFolder = core::Path::from("C:\\ProgramData\\Velmora");
    state.builtInUninstallerVersion = kBuiltInUninstallerVersion;
    state.builtInUpdaterVersion = kBuiltInUpdaterVersion;
    state.installerSettings.appName = "App";
    state.installerSettings.mainExecutable = "app.exe";
    for (const char* list : {"dependencies.cfg", "fonts.cfg", "folders.cfg", "files.cfg", "msi.cfg", "executables.cfg"})
      list_(list, "");
    // The blank lists written just above are replaced for fonts and executables with the "<>"
    // marker, so both lists count as skipped.
    list_("fonts.cfg", "<>\r\n");
    list_("executables.cfg", "<>\r\n");
    list_("uninstall.exe", "MZ uninstaller");
    list_("install.exe.manifest", "<assembly/>");
    // These folders already exist, the bare drive included. Among them are the shared data folder
    // and C:\Apps\App.
    files.folders = {"C:", "C:\\Apps", "C:\\Apps\\App", "C:\\ProgramData", "C:\\ProgramData\\Velmora"};
    // Shortcut saves are given the file store's log instead of a log of their own.
    shortcuts.sharedLog = &files.log;
  }
  // Writes any file under the package root, not only a list, such as uninstall.exe.
  void list_(const std::string& name, const std::string& bytes) {
    files.files[std::string(kRoot) + "\\" + name] = bytes;
  }
  // Places a payload file in the files folder, where payloadFolder points while versionedPayload
  // is off.
  void payloadFile(const std::string& name) {
    files.files[std::string(kRoot) + "\\files\\" + name] = "bytes of " + name;
  }

  installerCore& engine() {
    if (!core) {
      // The lambdas capture this and read the rig's fields on every call, so changing
      // windowsVersion, environment or clockStep after the engine exists still takes effect.
      // environment uses operator[], so an unknown name is added to the map and reads as empty.
      // randomInteger always returns min + max - 1, for example 10 for 1 and 10. isLink treats no
      // path as a link.
      EnginePorts ports{.window = window,
                        .files = files,
                        .engineFiles = files,
                        .processes = processes,
                        .registry = registry,
                        .fonts = fonts,
                        .shortcuts = shortcuts,
                        .folders = folders,
                        .systemFolder = core::Path::from(kSystem),
                        .makeTaskbar = [this] { return std::make_unique<RecordingTaskbar>(taskbar); },
                        .windowsVersionName = [this] { return windowsVersion; },
                        .environment = [this](const char* name) { return environment[name]; },
                        .userName = [] { return std::string("tester"); },
                        .randomInteger = [](int min, int max) { return min + max - 1; },
                        .milliseconds = [this] { return clock += clockStep; },
                        .isLink = [](const core::Path&) { return false; }};
      core = std::make_unique<installerCore>(state, std::move(ports));
    }
    return *core;
  }
  void install() { engine().start_installation(); }

  // Keeps, in log order, the window log's lines that start with prefix.
  std::vector<std::string> logged(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : window.log)
      if (line.starts_with(prefix)) found.push_back(line);
    return found;
  }
};

}  // namespace installer::test
