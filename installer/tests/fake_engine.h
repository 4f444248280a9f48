// Stand-ins for the installation engine's ports: a progress page that logs every
// caption and progress value in order, an in-memory disk, and recorders of the
// commands, font copies, shortcuts and taskbar reports the engine asks for.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/engine_ports.h"
#include "installer/folder_lookup.h"

namespace installer::test {

class RecordingWindow final : public EngineWindow {
 public:
  std::vector<std::string> log;  // "Label13=...", "filecopier=...", "pb=...", "max=..."
  std::string stage, item, folder = "C:\\Apps\\App";
  int value = 0, max = 100;
  bool itemShown = false, buttonsHidden = false, welcomeShown = false, msiTimer = false, animation = false;
  bool endButtons = false, complete = false;
  bool startMenu = false, desktop = false, quickLaunch = false;
  int messageRuns = 0;

  void setStageCaption(const std::string& c) override {
    stage = c;
    log.push_back("Label13=" + c);
  }
  void setItemCaption(const std::string& c) override {
    item = c;
    log.push_back("filecopier=" + c);
  }
  void showItemCaption() override { itemShown = true; }
  void hideWizardButtons() override { buttonsHidden = true; }
  void showWelcomeFrame() override { welcomeShown = true; }
  int progressValue() const override { return value; }
  int progressMax() const override { return max; }
  void setProgressValue(int v) override {
    value = v;
    log.push_back("pb=" + std::to_string(v));
  }
  void setProgressMax(int m) override {
    max = m;
    log.push_back("max=" + std::to_string(m));
  }
  void runPendingMessages() override { messageRuns += 1; }
  void enableMsiTimer() override {
    msiTimer = true;
    log.push_back("msitimer on");
  }
  void disableMsiTimer() override { msiTimer = false; }
  bool startMenuTicked() const override { return startMenu; }
  bool desktopTicked() const override { return desktop; }
  bool quickLaunchTicked() const override { return quickLaunch; }
  std::string installFolder() const override { return folder; }
  void showInstallingAnimation() override { animation = true; }
  void show_end_buttons() override {
    endButtons = true;
    log.push_back("end buttons");
  }
  void setInstallComplete() override { complete = true; }
};

class MemoryFiles final : public EngineFiles {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::set<std::string> failCopiesTo;  // copies to these targets fail
  std::vector<std::string> log;        // "copy a -> b", "delete a", "mkdir a", "write a"

  std::optional<std::string> readFile(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool writeFile(const std::string& path, const std::string& bytes) override {
    log.push_back("write " + path);
    files[path] = bytes;
    return true;
  }
  bool fileExists(const std::string& path) const override { return files.count(path) != 0; }
  bool folderExists(const std::string& path) const override {
    std::string p = path;
    if (!p.empty() && p.back() == '\\') p.pop_back();
    return folders.count(p) != 0 || files.count(p) != 0;
  }
  bool createFolder(const std::string& path) override {
    log.push_back("mkdir " + path);
    std::string p = path;
    if (!p.empty() && p.back() == '\\') p.pop_back();
    folders.insert(p);
    return true;
  }
  bool copyFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + from + " -> " + to);
    if (failCopiesTo.count(to) != 0 || files.count(from) == 0) return false;
    files[to] = files[from];
    return true;
  }
  bool deleteFile(const std::string& path) override {
    log.push_back("delete " + path);
    return files.erase(path) != 0;
  }
};

class RecordingProcesses final : public EngineProcesses {
 public:
  std::vector<std::string> log;  // "start 2 ...", "wait 1 ...", "hidden ..."
  std::function<void(const std::string&)> onWait;
  long restoreResult = 0;
  int restorePoints = 0;

  bool start(const std::string& commandLine, int style) override {
    log.push_back("start " + std::to_string(style) + " " + commandLine);
    return true;
  }
  bool runAndWait(const std::string& commandLine, int style) override {
    log.push_back("wait " + std::to_string(style) + " " + commandLine);
    if (onWait) onWait(commandLine);
    return true;
  }
  void startHidden(const std::string& file) override { log.push_back("hidden " + file); }
  long createRestorePoint(const std::string& description) override {
    restorePoints += 1;
    log.push_back("restore " + description);
    return restoreResult;
  }
};

class RecordingFonts final : public FontFolder {
 public:
  std::vector<std::string> copied;
  bool succeed = true;
  bool CopyHere(const std::string& path) override {
    copied.push_back(path);
    return succeed;
  }
};

class RecordingShortcuts final : public Shortcuts {
 public:
  std::vector<ShortcutSpec> saved;
  std::vector<std::string> specialFolderReads, pins;
  std::vector<std::string>* sharedLog = nullptr;  // the disk's log, to order saves and deletes

  std::string SpecialFolders(const std::string& name) override {
    specialFolderReads.push_back(name);
    return name == "Desktop" ? "C:\\Users\\u\\Desktop" : "C:\\ProgramData\\Start Menu\\Programs";
  }
  bool save(const ShortcutSpec& shortcut) override {
    saved.push_back(shortcut);
    if (sharedLog) sharedLog->push_back("save " + shortcut.path);
    return true;
  }
  bool pinToTaskbar(const std::string& folder, const std::string& fileName) override {
    pins.push_back(folder + fileName);
    if (sharedLog) sharedLog->push_back("pin " + folder + fileName);
    return true;
  }
};

class RecordingTaskbar final : public TaskbarButton {
 public:
  explicit RecordingTaskbar(std::vector<std::string>& log) : log_(log) {}
  void SetProgressValue(unsigned long completed, unsigned long total) override {
    log_.push_back("taskbar " + std::to_string(completed) + "/" + std::to_string(total));
  }

 private:
  std::vector<std::string>& log_;
};

class EngineFolders final : public FolderLookup {
 public:
  std::set<std::string> existing;
  std::string specialFolder(int csidl) const override {
    switch (csidl) {
      case csidl::kSystemX86:
        return "C:\\Windows\\SysWOW64\\";
      case csidl::kFonts:
        return "C:\\Windows\\Fonts\\";
      case csidl::kRoamingAppData:
        return "C:\\Users\\u\\AppData\\Roaming\\";
      case csidl::kMyDocuments:
        return "C:\\Users\\u\\Documents\\";
      default:
        return {};
    }
  }
  bool folderExists(const std::string& path) const override { return existing.count(path) != 0; }
};

}  // namespace installer::test
