// A record-named link in the shared data folder: clearing what a stopped install left removes the
// link alone, never what it leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/services/links.h"
#include "installer/stopped_records.h"
#include "installer/tests/fake_engine.h"
#include "tests/support/host_links.h"
#include "tests/support/project_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

TEST(UnreachableRecords, ARecordNamedLinkIsTakenAsALinkAndItsTargetKeepsEveryFileUnderWine) {
  const std::string scratch = velmora::test::scratchFolder("stopped-record-link");
  const std::string shared = scratch + "\\Velmora";
  const std::string elsewhere = scratch + "\\elsewhere";
  fs::create_directories(shared + "\\Stopped.s");
  fs::create_directories(elsewhere);
  ASSERT_TRUE(velmora::test::writeWholeFile(shared + "\\Stopped.s\\logo.png", "a logo"));
  for (const char* canary : {"letter.txt", "setupsettings.cfg.bak", "logo.png"})
    ASSERT_TRUE(velmora::test::writeWholeFile(elsewhere + "\\" + canary, "the user's"));
  velmora::test::plantLink(shared + "\\Linked.s", velmora::test::hostPath(elsewhere));
  ASSERT_TRUE(velmora::test::isLink(shared + "\\Linked.s"));

  test::MemoryRegistry registry;
  clearUnreachableRecords(velmora::test::realDisk(), registry, core::isLinkAt, *core::Path::from(shared), std::nullopt);

  EXPECT_FALSE(fs::exists(shared + "\\Stopped.s"));
  // Wine removes no link from Windows code: there the link stays, as a link.
  for (const char* canary : {"letter.txt", "setupsettings.cfg.bak", "logo.png"})
    EXPECT_EQ(velmora::test::readWholeFile(elsewhere + "\\" + canary), "the user's") << canary;
  velmora::test::removeLink(shared + "\\Linked.s");
}

}  // namespace
}  // namespace installer
