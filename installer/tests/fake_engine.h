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

#include "core/services/folder_roles.h"
#include "installer/engine_ports.h"
#include "tests/support/recording_file_system.h"

namespace installer::test {

class RecordingWindow final : public EngineWindow {
 public:
  std::vector<std::string> log;  // "Label13=...", "filecopier=...", "pb=...", "max=..."
  std::string stage, item, folder = "C:\\Apps\\App";
  int value = 0, max = 100;
  bool itemShown = false, buttonsHidden = false, welcomeShown = false, msiTimer = false, animation = false;
  bool endButtons = false, endPageOptions = false, complete = false, ended = false, stopped = false;
  std::set<core::InstallerOption> ticked;
  bool update = false;                 // the run installs an update
  std::map<int, bool> setTicks;        // settingsetokay by index
  std::map<int, std::string> setRows;  // shown rows: "caption|ticked|locked"
  std::vector<std::string> opened, openedIn;
  int messageRuns = 0;
  // What arrives when the engine lets messages run: a press or a tick the window dispatches then.
  std::function<void()> whileMessagesRun;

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
  void runPendingMessages() override {
    messageRuns += 1;
    if (whileMessagesRun) whileMessagesRun();
  }
  void enableMsiTimer() override {
    msiTimer = true;
    log.push_back("msitimer on");
  }
  void disableMsiTimer() override { msiTimer = false; }
  [[nodiscard]] bool optionTicked(core::InstallerOption option) const override { return ticked.contains(option); }
  std::optional<core::Path> installFolder() const override { return core::Path::from(folder); }
  bool installsAnUpdate() const override { return update; }
  void showInstallingAnimation() override { animation = true; }
  void show_end_buttons(bool hasOptions) override {
    endButtons = true;
    endPageOptions = hasOptions;
    log.push_back("end buttons");
  }
  void setInstallComplete() override { complete = true; }
  [[nodiscard]] bool settingsSetTicked(int index) const override {
    auto found = setTicks.find(index);
    return found != setTicks.end() && found->second;
  }
  void showSettingsSetRow(int index, const std::string& caption, bool ticked, bool locked) override {
    setRows[index] = caption + "|" + (ticked ? "ticked" : "unticked") + (locked ? "|locked" : "");
    setTicks[index] = ticked;
  }
  void openFile(const core::Path& file, const std::optional<core::Path>& folder) override {
    opened.push_back(file.text());
    openedIn.push_back(folder ? folder->text() : std::string());
  }
  void endInstaller() override {
    ended = true;
    log.push_back("end");
  }
  void stopInstaller() override {
    stopped = ended = true;
    log.push_back("stop");
  }
};

// The recording file system with the engine's own file operations on the same files.
class MemoryFiles final : public velmora::test::RecordingFileSystem, public EngineFiles {
 public:
  bool otherVolume = false;  // the unpack folder and the install folder lie on different volumes
  std::set<std::string> failResetsAt, foreignFolders;  // resets that fail; folders a standard user made
  std::map<std::string, std::string> accessLists;      // folders given their own access list
  bool foldersAlike = false;                           // every two folders give new files the same permissions
  // Files and folders that are links; what a folder link leads to lists below it, as on the disk.
  std::set<std::string> links;
  mutable std::vector<std::string> judgedFolders;  // every payload walk, in order
  // Told of every file or folder about to be made, moved, renamed or written, with its target.
  std::function<void(const std::string& target)> beforePlacing;
  // Beside the recording's entries: "hide a", "read-only a", "inherit a", "secure a".

  core::FileChange writeFileAt(const core::Path& path, const std::string& bytes) override {
    if (beforePlacing) beforePlacing(path.text());
    return RecordingFileSystem::writeFileAt(path, bytes);
  }
  core::FileChange createFolderAt(const core::Path& path) override {
    if (beforePlacing) beforePlacing(path.text());
    return RecordingFileSystem::createFolderAt(path);
  }
  core::FileChange moveFileAt(const core::Path& from, const core::Path& to) override {
    if (beforePlacing) beforePlacing(to.text());
    return RecordingFileSystem::moveFileAt(from, to);
  }
  // Never across volumes when told so.
  core::FileChange renameFolderAt(const core::Path& from, const core::Path& to) override {
    if (beforePlacing) beforePlacing(to.text());
    if (!otherVolume) return RecordingFileSystem::renameFolderAt(from, to);
    log.push_back("rename " + from.text() + " -> " + to.text());
    return {false, 17, "The system cannot move the file to a different disk drive."};
  }
  [[nodiscard]] bool hideAsSystemFile(const core::Path& path) override {
    log.push_back("hide " + path.text());
    return files.count(path.text()) != 0;
  }
  // Logged as "append a"; a write that fails leaves the file as it was.
  [[nodiscard]] bool appendToFile(const core::Path& file, const std::string& bytes) override {
    const std::string& path = file.text();
    log.push_back("append " + path);
    if (failWritesTo.count(path) != 0) return false;
    files[path] += bytes;
    return true;
  }
  [[nodiscard]] bool markReadOnly(const core::Path& folder) override {
    log.push_back("read-only " + folder.text());
    return folders.count(folder.text()) != 0;
  }
  // Each byte widened: the tests' texts are ASCII.
  [[nodiscard]] bool writeUtf16File(const core::Path& path, const std::string& text) override {
    std::string bytes = "\xFF\xFE";
    for (char c : text) bytes += std::string{c, '\0'};
    return writeFile(path, bytes).done;
  }
  [[nodiscard]] bool inheritPermissions(const core::Path& path) override {
    log.push_back("inherit " + path.text());
    return failResetsAt.count(path.text()) == 0;
  }
  [[nodiscard]] bool sameFolderPermissions(const core::Path&, const core::Path&) override { return foldersAlike; }
  [[nodiscard]] bool makeFolderWithAccess(const core::Path& folder, const std::string& accessList) override {
    const std::string& path = folder.text();
    log.push_back("secure " + path);
    folders.insert(path);
    accessLists[path] = accessList;
    return true;
  }
  [[nodiscard]] bool madeByAdministrators(const core::Path& folder) override {
    return foreignFolders.count(folder.text()) == 0;
  }
  std::vector<std::string> treeBelow(const core::Path& folder) const override {
    const std::string prefix = folder.text() + "\\";
    std::vector<std::string> tree;
    for (const std::string& f : folders)
      if (f.rfind(prefix, 0) == 0) tree.push_back(f.substr(prefix.size()) + "\\");
    for (const auto& [path, bytes] : files)
      if (path.rfind(prefix, 0) == 0) tree.push_back(path.substr(prefix.size()));
    return tree;
  }
  [[nodiscard]] bool carryFolderAttributes(const core::Path&, const core::Path&) override { return true; }
  [[nodiscard]] core::FileChange copyPackFile(const core::Path& from, const core::Path& to) override {
    return copyFile(from, to);
  }
  std::vector<core::FileChange> moveFiles(const std::vector<FileMove>& moves) override {
    std::vector<core::FileChange> outcomes;
    for (const FileMove& move : moves) outcomes.push_back(moveFile(move.from, move.to));
    return outcomes;
  }
  // Hidden files are listed too, as files, as the walk lists them.
  PayloadJudgement judgePayload(const core::Path& folderPath) const override {
    const std::string& folder = folderPath.text();
    judgedFolders.push_back(folder);
    if (links.count(folder) != 0) return {std::string(), {}};
    PayloadJudgement judged;
    for (const std::string& entry : treeBelow(folderPath)) {
      const std::string path = folder + "\\" + entry;
      if (links.count(entry.back() == '\\' ? path.substr(0, path.size() - 1) : path) != 0)
        return {entry.back() == '\\' ? entry.substr(0, entry.size() - 1) : entry, {}};
      judged.entries.push_back({entry, entry.back() != '\\'});
    }
    for (const std::string& path : hidden)
      if (path.rfind(folder + "\\", 0) == 0 && folders.count(path) == 0)
        judged.entries.push_back({path.substr(folder.size() + 1), true});
    return judged;
  }
};

// Keys and their values, each value shown as "s:text", "d:number" or "b:" and hex.
class MemoryRegistry final : public EngineRegistry {
 public:
  std::map<std::string, std::map<std::string, std::string>> keys;
  std::set<std::string> failWritesTo;   // key creations and value writes into these keys fail
  std::set<std::string> failDeletesIn;  // deletions of these keys and of their values fail
  // Key creations and value writes succeed this many times, then every one fails; none fail when negative.
  int writesBeforeFailure = -1;
  // Told of every value about to be written, with its key.
  std::function<void(const std::string& key)> beforeWrite;

  [[nodiscard]] bool keyExists(const std::string& path) const override { return keys.count(path) != 0; }
  [[nodiscard]] bool createKey(const std::string& path) override {
    if (writeFails() || (failWritesTo.count(path) != 0 && keys.count(path) == 0)) return false;
    keys[path];
    return true;
  }
  [[nodiscard]] bool setString(const std::string& path, const std::string& name, const std::string& data) override {
    return set(path, name, "s:" + data);
  }
  [[nodiscard]] bool setDword(const std::string& path, const std::string& name, std::int32_t data) override {
    return set(path, name, "d:" + std::to_string(data));
  }
  [[nodiscard]] bool setBinary(const std::string& path, const std::string& name, const std::string& bytes) override {
    std::string hex = "b:";
    for (unsigned char c : bytes) {
      const char* digits = "0123456789ABCDEF";
      hex += digits[c >> 4];
      hex += digits[c & 15];
    }
    return set(path, name, hex);
  }
  std::optional<std::string> getString(const std::string& path, const std::string& name) const override {
    auto key = keys.find(path);
    if (key == keys.end()) return std::nullopt;
    auto value = key->second.find(name);
    if (value == key->second.end() || !value->second.starts_with("s:")) return std::nullopt;
    return value->second.substr(2);
  }
  [[nodiscard]] bool deleteKey(const std::string& path) override {
    if (failDeletesIn.count(path) != 0) return keys.count(path) == 0;
    std::erase_if(keys, [&](const auto& key) { return key.first == path || key.first.starts_with(path + "\\"); });
    return true;
  }
  [[nodiscard]] bool deleteValue(const std::string& path, const std::string& name) override {
    auto key = keys.find(path);
    if (key == keys.end() || key->second.count(name) == 0) return true;
    if (failDeletesIn.count(path) != 0) return false;
    key->second.erase(name);
    return true;
  }
  std::string value(const std::string& path, const std::string& name) const {
    auto key = keys.find(path);
    if (key == keys.end()) return "(no key)";
    auto found = key->second.find(name);
    return found == key->second.end() ? "(none)" : found->second;
  }

 private:
  bool set(const std::string& path, const std::string& name, const std::string& data) {
    if (beforeWrite) beforeWrite(path);
    if (writeFails() || keys.count(path) == 0 || failWritesTo.count(path) != 0) return false;
    keys[path][name] = data;
    return true;
  }
  bool writeFails() {
    if (writesBeforeFailure < 0) return false;
    if (writesBeforeFailure == 0) return true;
    --writesBeforeFailure;
    return false;
  }
};

class RecordingProcesses final : public EngineProcesses {
 public:
  std::vector<std::string> log;  // "start 2 ...", "wait 1 ...", "hidden ..."
  std::function<void(const std::string&)> onWait;
  long restoreResult = 0;
  int restorePoints = 0;

  [[nodiscard]] bool start(const std::string& commandLine, int style) override {
    log.push_back("start " + std::to_string(style) + " " + commandLine);
    return true;
  }
  bool startsNothing = false;  // as when a program cannot be started

  [[nodiscard]] bool runAndWait(const std::string& commandLine, int style) override {
    log.push_back("wait " + std::to_string(style) + " " + commandLine);
    if (onWait) onWait(commandLine);
    return !startsNothing;
  }
  void startHidden(const core::Path& file) override { log.push_back("hidden " + file.text()); }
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
  [[nodiscard]] bool CopyHere(const core::Path& path) override {
    copied.push_back(path.text());
    return succeed;
  }
};

class RecordingShortcuts final : public Shortcuts {
 public:
  std::vector<Shortcut> saved;
  std::vector<std::string> specialFolderReads, pins;
  std::vector<std::string>* sharedLog = nullptr;  // the disk's log, to order saves and deletes
  std::function<void(const std::string& path)> beforeSave;

  std::string SpecialFolders(const std::string& name) override {
    specialFolderReads.push_back(name);
    return name == "Desktop" ? "C:\\Users\\u\\Desktop" : "C:\\ProgramData\\Start Menu\\Programs";
  }
  [[nodiscard]] bool save(const Shortcut& shortcut) override {
    if (beforeSave) beforeSave(shortcut.path.text());
    saved.push_back(shortcut);
    if (sharedLog) sharedLog->push_back("save " + shortcut.path.text());
    return true;
  }
  [[nodiscard]] bool pinToTaskbar(const core::Path& shortcut) override {
    pins.push_back(shortcut.text());
    if (sharedLog) sharedLog->push_back("pin " + shortcut.text());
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

class EngineFolders final : public core::FolderLookup {
 public:
  std::optional<core::Path> specialFolderPath(core::FolderRole role) const override {
    switch (role) {
      case core::FolderRole::systemX86:
        return core::Path::from("C:\\Windows\\SysWOW64");
      case core::FolderRole::fonts:
        return core::Path::from("C:\\Windows\\Fonts");
      case core::FolderRole::windows:
        return core::Path::from("C:\\Windows");
      case core::FolderRole::roamingAppData:
        return core::Path::from("C:\\Users\\u\\AppData\\Roaming");
      case core::FolderRole::documents:
        return core::Path::from("C:\\Users\\u\\Documents");
      default:
        return std::nullopt;
    }
  }
};

}  // namespace installer::test
