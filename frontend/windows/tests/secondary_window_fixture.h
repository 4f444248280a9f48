// The main window the secondary windows work for: loaded, on a scratch project
// folder and a preferences key of the test's own, with the shell recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/mainfrm.h"
#include "tests/support/test_session.h"

namespace frontend::test {

class SecondaryWindowTest : public ::testing::Test {
 protected:
  // The area names the test's registry key and scratch folder ("packs", "themes").
  explicit SecondaryWindowTest(std::string area) : area_(std::move(area)) {}
  void SetUp() override;
  // Derived fixtures drop their own windows first.
  void TearDown() override;

  forms::TestSession session;
  std::string project;
  std::vector<std::string> opened;
  MainWindowLinks links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> main;

 private:
  std::string area_;
};

}  // namespace frontend::test
