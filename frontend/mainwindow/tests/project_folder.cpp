/*
 * Gives each test a scratch project folder named after the running test's suite and name, and puts
 * it into the window's Text2 as the open project. The helpers write, create, test and read paths
 * joined below that folder with a backslash.
 */
#include "project_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"

namespace frontend::test {

// Must be constructed while a test is running, because the folder name comes from the current test
// info.
ProjectFolder::ProjectFolder(mainfrm& window) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = velmora::test::scratchFolder(std::string("mainfrm-") + info->test_suite_name() + "-" + info->name());
  window.Text2->setText(folder);
}

void ProjectFolder::write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path file(path(relative));
  std::filesystem::create_directories(file.parent_path());
  // Binary mode writes the line endings as given. The temporary stream closes at the end of the
  // statement, so the bytes are on disk when write returns.
  std::ofstream(file, std::ios::binary) << content;
}

void ProjectFolder::makeFolder(const std::string& relative) const {
  std::filesystem::create_directories(path(relative));
}

bool ProjectFolder::exists(const std::string& relative) const { return std::filesystem::exists(path(relative)); }

std::string ProjectFolder::read(const std::string& relative) const {
  std::ifstream in(path(relative), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace frontend::test
