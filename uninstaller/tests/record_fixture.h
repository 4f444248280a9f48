// A record folder and uninstall entry written by a test, as the installer leaves them, and
// removed again when the fixture goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/services/windows_file_system.h"
#include "tests/support/test_session.h"
#include "uninstaller/main.h"
#include "uninstaller/removal_ports.h"
#include "uninstaller/removal_ports_win32.h"

namespace uninstaller::test {

class RecordFixture {
 public:
  // files: name in the record folder -> bytes. An empty installLocation writes no uninstall entry.
  RecordFixture(std::string appName, const std::map<std::string, std::string>& files,
                const std::string& installLocation);
  ~RecordFixture();
  RecordFixture(const RecordFixture&) = delete;
  RecordFixture& operator=(const RecordFixture&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string appName_;
  std::string folder_;
};

// The files of a complete record for appName: both lists with entries, intro and end texts
// and "setupsettings.cfg" with the settings option given.
std::map<std::string, std::string> completeRecord(const std::string& appName, const std::string& settingsOption = "");

// A complete record with the background and logo pictures of the test fixtures.
std::map<std::string, std::string> recordWithPictures(const std::string& appName);

std::string uninstallEntry(const std::string& appName);

// A subkey made under a key: while it is there the key itself cannot be deleted (the system
// refuses a key with subkeys), as with a key whose access list refuses it.
class BlockedKey {
 public:
  explicit BlockedKey(const std::string& key);
  ~BlockedKey() { lift(); }
  BlockedKey(const BlockedKey&) = delete;
  BlockedKey& operator=(const BlockedKey&) = delete;

  // Removes the subkey: the key can go again.
  void lift();

 private:
  std::string subkey_;
};

// "placed.cfg" of an installer that created these folders.
std::string placedFolders(const std::vector<std::string>& created);

// Wine has no unpin verb: the window tests record the taskbar pins instead.
class RecordedPins final : public TaskbarPins {
 public:
  std::vector<std::string> unpinned;
  bool unpin(const core::Path& folder, const std::string& item) override {
    unpinned.push_back(folder.text() + "\\" + item);
    return true;
  }
};

// This machine's files, registry and programs, with the taskbar pins recorded.
struct TestMachine {
  core::WindowsFileSystem files;
  DiskFiles removalFiles;
  SystemRegistry registry;
  SystemPrograms programs;
  RecordedPins pins;
  Machine ports() { return {files, removalFiles, registry, pins, programs}; }
};

bool exists(const std::string& path);

// Moves the removal on: the window's timers on the session's clock, the worker's jobs in real
// time, until the end page shows or the program has ended (at most 30 seconds).
void runRemoval(main& window, forms::TestSession& session);

// The disk, with the folder trees it removes in order.
class RecordingFiles final : public core::WindowsFileSystem {
 public:
  std::vector<std::string> removedTrees;
  core::FolderRemoval removeFolderAt(const core::Path& path, const std::vector<core::Path>& kept) override {
    removedTrees.push_back(path.text());
    return core::WindowsFileSystem::removeFolderAt(path, kept);
  }
};

}  // namespace uninstaller::test
