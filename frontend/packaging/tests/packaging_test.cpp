// The packaging progress window: the two stored choices, the disabled main
// window and close box while it is shown, and a picture of it.
#include "frontend/packaging/packaging.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/services/registry.h"
#include "tests/support/test_session.h"
#include "frontend/project/front_end.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"

namespace frontend {
namespace {

// Each test uses its own HKCU key as productRegKey, with an empty settings key made under it, and
// a loaded plain form as the main window.
class PackagingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    key = std::string("Software\\VelmoraTest-packaging-") + info->name();
    // Deleting first clears values left by an earlier run that stopped early.
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    values.productRegKey = "HKCU\\" + key;
    ASSERT_TRUE(core::CreateRegistryKey(values.settingsKey()));
    main.load();
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str()); }

  // Tells a value stored as 0 apart from a value never stored.
  bool stored(const char* name) { return core::RegistryValueExists(values.settingsKey(), name); }

  forms::TestSession session;
  FrontEndValues values;
  std::string key;
  forms::Form main{{.caption = "Main"}};
};

TEST_F(PackagingWindowTest, WithoutStoredChoicesOpensTheFolderOnlyAndStoresNothing) {
  packaging window(main, values.settingsKey());
  window.Show(&main);
  EXPECT_EQ(window.Caption(), "Packaging...");
  EXPECT_EQ(window.Label1->Caption(), "Packaging...");
  // Without stored values: Check1 is on, Check2 is off and the bar runs from 0 to 100. Showing the
  // window writes neither value.
  EXPECT_EQ(window.Check1->Value(), 1);
  EXPECT_EQ(window.Check2->Value(), 0);
  EXPECT_EQ(window.ProgressBar1->Min(), 0);
  EXPECT_EQ(window.ProgressBar1->Max(), 100);
  EXPECT_FALSE(stored("OpenCompiled"));
  EXPECT_FALSE(stored("OpenCompiled2"));
  window.Unload();
}

TEST_F(PackagingWindowTest, ChangedBoxesAreStoredAtOnceAndRestoredNextTime) {
  {
    packaging window(main, values.settingsKey());
    window.Show(&main);
    window.Check1->setValue(0);
    window.Check2->setValue(1);
    // The default of 7 would show if setValue had not written at once, before Unload.
    EXPECT_EQ(core::GetRegistryDword(values.settingsKey(), "OpenCompiled", 7), 0);
    EXPECT_EQ(core::GetRegistryDword(values.settingsKey(), "OpenCompiled2", 7), 1);
    window.Unload();
  }
  // A new window on the same key reads back the stored choices.
  packaging window(main, values.settingsKey());
  window.Show(&main);
  EXPECT_EQ(window.Check1->Value(), 0);
  EXPECT_EQ(window.Check2->Value(), 1);
  window.Unload();
}

TEST_F(PackagingWindowTest, MainWindowIsDisabledAndCloseBoxGoneWhileShown) {
  packaging window(main, values.settingsKey());
  window.Show(&main);
  // Showing disables the main form both in the form layer and for Windows itself.
  EXPECT_FALSE(main.Enabled());
  EXPECT_FALSE(IsWindowEnabled(main.hwnd()));
  const UINT close = GetMenuState(GetSystemMenu(window.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND);
  // GetMenuState returns -1 for an item the menu does not hold, so SC_CLOSE was removed from the
  // system menu, not just greyed out.
  EXPECT_EQ(close, static_cast<UINT>(-1));
  window.Unload();
  // Unload enables the main form again.
  EXPECT_TRUE(main.Enabled());
  EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
}

TEST_F(PackagingWindowTest, ScreenshotOfTheProgressWindowDuringABuild) {
  packaging window(main, values.settingsKey());
  window.Show(&main);
  window.Label1->setCaption("Packaging application files, fonts and executables...");
  // A long label and 60% make the picture show a build in progress.
  window.ProgressBar1->setValue(60);
  velmora::test::saveScreenshot(window.hwnd(), "packaging");
  for (forms::Control* shown :
       std::initializer_list<forms::Control*>{&*window.ProgressBar1, &*window.Check1, &*window.Check2})
    EXPECT_TRUE(velmora::test::uncovered(window.hwnd(), shown->hwnd())) << shown->Name();
  window.Unload();
}

}  // namespace
}  // namespace frontend
