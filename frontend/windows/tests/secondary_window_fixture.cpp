/*
 * Gives each secondary-window test a registry key and a scratch folder named after its area and
 * test name. A loaded main window points at that folder, and its shell callback appends each
 * opened path to opened. TearDown releases main first, then deletes the key's tree and the key
 * itself.
 */
#include "secondary_window_fixture.h"

#include <windows.h>

#include "core/services/registry.h"
#include "frontend/project/front_end.h"
#include "tests/support/test_paths.h"

namespace frontend::test {

void SecondaryWindowTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  values.productRegKey = "HKCU\\Software\\VelmoraTest-" + area_ + "-" + info->name();
  ASSERT_TRUE(core::CreateRegistryKey(values.settingsKey()));
  project = velmora::test::scratchFolder(area_ + "-" + info->name());
  main = std::make_unique<mainfrm>(links, values, disk,
                                   [this](const std::string& file, const std::string&) { opened.push_back(file); });
  main->load();
  main->Text2->setText(project);
}

void SecondaryWindowTest::TearDown() {
  main.reset();
  const std::string subkey = values.productRegKey.substr(std::string("HKCU\\").size());
  RegDeleteTreeA(HKEY_CURRENT_USER, subkey.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, subkey.c_str());
}

}  // namespace frontend::test
