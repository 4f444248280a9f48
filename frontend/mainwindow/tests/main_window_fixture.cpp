/*
 * Gives each main-window test a fresh window on registry keys of its own: SetUp names the product
 * key after the test suite and test, creates the settings key below it, and loads a window whose
 * shell calls are recorded in shellRequests. TearDown destroys the window before removing the
 * whole product key.
 */
#include "main_window_fixture.h"

#include <windows.h>

#include "core/services/registry.h"
#include "frontend/project/front_end.h"

namespace frontend::test {

void MainWindowTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  values.productRegKey = std::string("HKCU\\Software\\VelmoraTest-") + info->test_suite_name() + "-" + info->name();
  settingsKey = values.settingsKey();
  ASSERT_TRUE(core::CreateRegistryKey(settingsKey));
  window =
      std::make_unique<mainfrm>(links, values, disk, [this](const std::string& file, const std::string& parameters) {
        shellRequests.push_back({file, parameters});
      });
  window->load();
}

void MainWindowTest::TearDown() {
  window.reset();
  // The Win32 calls take the subkey without "HKCU\\"; RegDeleteTreeA empties the key and
  // RegDeleteKeyA then removes the key itself.
  const std::string subkey = values.productRegKey.substr(std::string("HKCU\\").size());
  RegDeleteTreeA(HKEY_CURRENT_USER, subkey.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, subkey.c_str());
}

void MainWindowTest::storeSaveAlways(int value) {
  if (value < 0) {
    HKEY key = nullptr;
    const std::string subkey = settingsKey.substr(std::string("HKCU\\").size());
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, "saveAlways");
      RegCloseKey(key);
    }
    return;
  }
  ASSERT_TRUE(core::SetRegistryDword(settingsKey, "saveAlways", value));
}

// Gives -1 when no saveAlways value is stored.
int MainWindowTest::storedSaveAlways() { return core::GetRegistryDword(settingsKey, "saveAlways", -1); }

forms::Control& MainWindowTest::control(const std::string& name, int index) {
  forms::Control* found = window->controlByName(name, index);
  // Throwing ends the test with the control's name instead of dereferencing null.
  if (found == nullptr) throw std::runtime_error("no control " + name);
  return *found;
}

}  // namespace frontend::test
