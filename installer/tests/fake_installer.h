// Stand-ins for the installer's ports: a welcome page that keeps its controls'
// state and logs every write in order, and a machine whose folders, disks,
// processes and installed copy the test arranges.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/services/folder_roles.h"
#include "installer/blocking_processes.h"
#include "installer/install_kind.h"
#include "installer/system_requirements.h"
#include "installer/welcome_page.h"
#include "tests/support/recording_file_system.h"

namespace installer::test {

// Each setter stores its value in a public field for the test to read back. Only the path box, the
// notice caption, hiding and starting the install also append to log, so log gives the order of
// just those writes.
class RecordingPage final : public WelcomePage {
 public:
  // Runs when the path box's text changes, as the window's change handler does.
  std::function<void()> onPathChange;

  // Read back by installPath, so the engine reads whatever it or the test last set.
  std::string path;
  bool pathEnabled = true, pathLocked = false, browseEnabled = true;
  std::string notice;
  Rgb noticeColour{};
  bool noticeVisible = false;
  std::string action = "Install";
  bool actionEnabled = true;
  std::string welcome, versionLine, editionLine, spaceLine;
  std::map<core::InstallerOption, bool> ticks;
  bool processCheckRunning = true, windowHidden = false, installStarted = false, closed = false, ended = false;
  std::vector<std::string> log;

  std::string installPath() const override { return path; }
  // Logs "Text1=" even when the text is unchanged, but runs onPathChange only on a real change, as
  // a text box raises its change event only when its text differs. A handler that sets the same
  // path again therefore does not call itself without end.
  void setInstallPath(const std::string& p) override {
    log.push_back("Text1=" + p);
    if (p == path) return;
    path = p;
    if (onPathChange) onPathChange();
  }
  void setInstallPathEnabled(bool e) override { pathEnabled = e; }
  void lockInstallPath() override { pathLocked = true; }
  void setBrowseEnabled(bool e) override { browseEnabled = e; }
  void setNoticeCaption(const std::string& c) override {
    log.push_back("Label17=" + c);
    notice = c;
  }
  void setNoticeColour(Rgb c) override { noticeColour = c; }
  void setNoticeVisible(bool v) override { noticeVisible = v; }
  void setActionCaption(const std::string& c) override { action = c; }
  void setActionEnabled(bool e) override { actionEnabled = e; }
  void setWelcomeText(const std::string& t) override { welcome = t; }
  void setVersionLine(const std::string& t) override { versionLine = t; }
  void setEditionLine(const std::string& t) override { editionLine = t; }
  void setSpaceLine(const std::string& t) override { spaceLine = t; }
  void setTicked(core::InstallerOption option, bool ticked) override { ticks[option] = ticked; }
  void stopProcessCheck() override { processCheckRunning = false; }
  void hideWindow() override {
    log.push_back("hide");
    windowHidden = true;
  }
  void startInstallingAtOnce() override {
    log.push_back("install");
    installStarted = true;
  }
  void closeWindow() override { closed = true; }
  void endInstaller() override { ended = true; }
};

// One object answers four ports from fields the test fills before the run. Nothing here changes
// these fields except the query log.
class FakeMachine final : public core::FolderLookup, public FreeSpace, public ProcessProbe, public InstalledCopy {
 public:
  std::map<core::FolderRole, std::string> folders;
  // Only its folder set matters here: it says which folders exist.
  velmora::test::RecordingFileSystem disk;       // the folders that exist
  // Holds text keyed by drive letter. A letter not listed reports "0", so a drive the test did not
  // arrange looks full.
  std::map<std::string, std::string> freeBytes;  // by drive letter
  std::set<std::string> runningProcesses;        // names as the process list gives them
  // Mutable so that the const IsProcessRunning can record each name asked for, in order, whether
  // or not it is running.
  mutable std::vector<std::string> processQueries;
  UninstallEntry entry;
  std::optional<std::string> record;
  std::vector<std::string> otherInstalls;

  std::optional<core::Path> specialFolderPath(core::FolderRole role) const override {
    auto found = folders.find(role);
    return found == folders.end() ? std::nullopt : core::Path::from(found->second);
  }
  std::string DriveFreeSpace(const std::string& letter) const override {
    auto found = freeBytes.find(letter);
    return found == freeBytes.end() ? "0" : found->second;
  }
  // Goes through processNameMatches for each running name, so the installer's own matching rule
  // decides a hit. The query is logged before the search, so it is logged even when nothing runs.
  bool IsProcessRunning(const std::string& exeName) const override {
    processQueries.push_back(exeName);
    for (const std::string& name : runningProcesses)
      if (processNameMatches(exeName, name)) return true;
    return false;
  }
  // These three return the same arranged value whatever name or folder is asked for, so one test
  // arranges one installed copy.
  UninstallEntry uninstallEntry(const std::string&) const override { return entry; }
  std::optional<std::string> setupRecord(const std::string&) const override { return record; }
  std::vector<std::string> otherInstallFolders(const std::string&, const std::string&) const override {
    return otherInstalls;
  }
};

}  // namespace installer::test
