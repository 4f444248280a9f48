/*
 * Builds the disk and registry state that the uninstaller tests read, and drives a removal window
 * until it finishes. RecordFixture writes a record folder of named files under a shared folder
 * and, optionally, an uninstall entry with an InstallLocation value. Its destructor deletes both,
 * so the state lasts only as long as the fixture object. completeRecord and recordWithPictures
 * supply the file maps for that constructor. BlockedKey keeps a key from being deleted until it is
 * lifted.
 */
#include "uninstaller/tests/record_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "forms/program.h"
#include "uninstaller/services.h"
#include "tests/support/whole_files.h"

namespace uninstaller::test {

// Any successful attribute lookup counts, so folders pass as well as files.
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void runRemoval(main& window, forms::TestSession& session) {
  // At most 1500 rounds. Each round moves the session clock by 200 ms and sleeps 20 ms of real
  // time only while the worker is removing, so the real wait is at most 1500 × 20 ms = 30 s.
  for (int tick = 0; tick < 1500; ++tick) {
    if (forms::programEnded() || window.mainzone[kEndPage].Visible()) return;
    session.advance(200);
    if (window.removing()) Sleep(20);
  }
  // This failure is non-fatal, so the caller's later expectations still run and report.
  ADD_FAILURE() << "the removal did not end";
}

std::string uninstallEntry(const std::string& appName) {
  return "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appName;
}

// The subkey is "<key>\Blocked". A failed creation is reported, but the object is still built.
BlockedKey::BlockedKey(const std::string& key) : subkey_(key + "\\Blocked") {
  EXPECT_TRUE(core::CreateRegistryKey(subkey_));
}

// lift can run twice, once by hand and again from the destructor, so the result is discarded.
void BlockedKey::lift() { (void)DeleteRegistryKey(subkey_); }

std::string placedFolders(const std::vector<std::string>& created) {
  std::string lines;
  // Each folder gets a trailing backslash and a CRLF, so {"C:\a"} gives "C:\a\" followed by CRLF.
  // An empty list gives an empty string.
  for (const std::string& folder : created) lines += folder + "\\\r\n";
  return lines;
}

RecordFixture::RecordFixture(std::string appName, const std::map<std::string, std::string>& files,
                             const std::string& installLocation)
    : appName_(std::move(appName)) {
  // The shared folder is made first because CreateDirectoryA creates only one level. Its failure
  // when the folder already exists is ignored.
  const std::string shared = core::GetSpecialFolder(35) + "Velmora";
  CreateDirectoryA(shared.c_str(), nullptr);
  // The record folder is the app name plus ".s", so "Notes" gives "...\Velmora\Notes.s".
  folder_ = shared + "\\" + appName_ + ".s";
  CreateDirectoryA(folder_.c_str(), nullptr);
  for (const auto& [name, bytes] : files) velmora::test::writeWholeFile(folder_ + "\\" + name, bytes);
  if (!installLocation.empty()) {
    // The && skips setting the value when the key cannot be created.
    EXPECT_TRUE(core::CreateRegistryKey(uninstallEntry(appName_)) &&
                core::SetRegistryString(uninstallEntry(appName_), "InstallLocation", installLocation));
  }
}

RecordFixture::~RecordFixture() {
  (void)DeleteRegistryKey(uninstallEntry(appName_));
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when the folder is already gone.
  std::filesystem::remove_all(folder_, ignored);
}

std::map<std::string, std::string> completeRecord(const std::string& appName, const std::string& settingsOption) {
  // In setupsettings.cfg the settings option is the eighth line. The default "" leaves that line
  // empty.
  return {
      {"registrylocations.cfg", "HKCU\\Software\\" + appName + "\r\n"},
      {"appdatalocations.cfg", "ROAMING\\" + appName + "\r\n"},
      {"uninstallIntro.cfg", "Thank you for using " + appName + ".\r\nYour documents stay where they are.\r\n"},
      {"uninstallEnd.cfg", "Goodbye.\r\n"},
      {"setupsettings.cfg", appName + "\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\n" + appName + ".exe\r\n" + settingsOption +
                                "\r\n 1 \r\n\r\n 0 \r\n"},
  };
}

std::map<std::string, std::string> recordWithPictures(const std::string& appName) {
  auto files = completeRecord(appName);
  const auto jpeg = velmora::test::readWholeFile("uninstaller_fixtures\\background.jpg");
  const auto png = velmora::test::readWholeFile("uninstaller_fixtures\\logo.png");
  // Both pictures must load. value_or("") still gives a complete map after the failure has been
  // reported.
  EXPECT_TRUE(jpeg && png);
  files["1.jpg"] = jpeg.value_or("");
  files["logo.png"] = png.value_or("");
  return files;
}

}  // namespace uninstaller::test
