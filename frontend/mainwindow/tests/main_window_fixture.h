// A loaded main window on a preferences key of its own, with recording links
// and shell, and the prompt script emptied.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/mainwindow/mainfrm.h"
#include "tests/support/test_session.h"

namespace frontend::test {

// Records every link call by name in call order and keeps the owner form given to the packs and
// themes managers; project_saver always reports success.
class RecordingLinks : public MainWindowLinks {
 public:
  bool project_saver(mainfrm&) override {
    calls.push_back("project_saver");
    return true;
  }
  void showStartScreen() override { calls.push_back("showStartScreen"); }
  void unloadStartScreen() override { calls.push_back("unloadStartScreen"); }
  void showInstallerPreview() override { calls.push_back("showInstallerPreview"); }
  void showPacksManager(forms::Form& owner) override {
    calls.push_back("showPacksManager");
    packsOwner = &owner;
  }
  void packageIt() override { calls.push_back("packageIt"); }
  void loadInstallerPreview() override { calls.push_back("loadInstallerPreview"); }
  void showThemesManager(forms::Form& owner) override {
    calls.push_back("showThemesManager");
    themesOwner = &owner;
  }
  std::vector<std::string> calls;
  forms::Form* packsOwner = nullptr;
  forms::Form* themesOwner = nullptr;
};

struct ShellRequest {
  std::string file;
  std::string parameters;
  // The defaulted comparison lets a vector of requests be compared with EXPECT_EQ.
  bool operator==(const ShellRequest&) const = default;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Stores saveAlways; a negative value removes it.
  void storeSaveAlways(int value);
  int storedSaveAlways();
  // An index of -1 looks the control up by name alone; 0 and above pick one member of a control
  // array, such as modeimg(1).
  forms::Control& control(const std::string& name, int index = -1);

  // Members are destroyed in reverse order, so window goes first while the links, values and file
  // system it was built with still exist.
  forms::TestSession session;
  RecordingLinks links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::vector<ShellRequest> shellRequests;
  std::string settingsKey;
  std::unique_ptr<mainfrm> window;
};

}  // namespace frontend::test
