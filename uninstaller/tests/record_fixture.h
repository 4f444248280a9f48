// A record folder and uninstall entry written by a test, as the installer leaves them, and
// removed again when the fixture goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "uninstaller/removal_ports.h"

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

std::string uninstallEntry(const std::string& appName);

// Wine has no unpin verb: the window tests record the taskbar pins instead.
class RecordedPins final : public TaskbarPins {
 public:
  std::vector<std::string> unpinned;
  void unpin(const std::string& folder, const std::string& item) override { unpinned.push_back(folder + "\\" + item); }
};

bool exists(const std::string& path);

}  // namespace uninstaller::test
