// The front end's integrity list on a real project folder: what it records, how
// its name carries its checksum, and that a save leaves exactly one list.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/formats/folder_on_disk.h"
#include "core/services/crc.h"
#include "core/services/file_checks.h"
#include "core/formats/integrity_list_file.h"
#include "tests/support/project_fixture.h"
#include "tests/support/whole_files.h"

namespace core {
namespace {

using velmora::test::integrityListsIn;
using velmora::test::makeProjectFixture;

// Computes the same checksum text the list and its name use, so slots and names can be compared
// with it. It uses clsCRC with Algorithm(1), and checksumText gives upper hex without leading
// zeros.
std::string crcOf(const std::string& bytes) {
  core::clsCRC crc;
  crc.Algorithm(1);
  return core::checksumText(static_cast<std::uint32_t>(crc.CalculateString(bytes)));
}

// A missing or unreadable list gives empty slots, so each slot check below fails with its own
// message instead of ending the test.
core::IntegritySlots slotsOf(const core::FolderOnDisk& project, const std::string& listName) {
  std::optional<core::IntegritySlots> slots = core::readIntegrityList(project.bytes(listName).value_or(""));
  return slots.value_or(core::IntegritySlots{});
}

TEST(IntegrityListWriter, NameCarriesTheChecksumOfTheListItself) {
  velmora::test::ProjectFixture fixture = makeProjectFixture("writer-name");
  core::FolderOnDisk project(velmora::test::realDisk(), *core::Path::from(fixture.folder));

  std::optional<std::string> name =
      writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources).name;
  ASSERT_TRUE(name);
  // After a write there is exactly one list in the folder, and it has the returned name.
  EXPECT_EQ(integrityListsIn(fixture.folder), std::vector<std::string>{*name});
  std::string list = project.bytes(*name).value_or("");
  // The name carries the CRC of the list's own bytes.
  EXPECT_EQ(core::checksumOfListName(*name), crcOf(list));
  // The character just before ".hsh" is the random letter, one of A, C, E or F.
  EXPECT_NE(std::string("ACEF").find((*name)[name->size() - 5]), std::string::npos) << *name;

  core::IntegritySlots slots = slotsOf(project, *name);
  struct Case {
    std::size_t slot;
    std::string expected;
  };
  // Slot 13 repeats slot 2. Empty files give "0", and a slot without a file stays empty.
  const Case cases[] = {
      {5, crcOf(project.bytes("mainsettings.cfg").value_or(""))},
      {4, "0"},  // the empty executables.cfg
      {13, slots[2]},
      {14, crcOf("Read me.\r\n")},
      {23, crcOf("MZ fixture program")},
      {24, crcOf("\xFF\xD8\xFF background")},
      {25, crcOf("\x89PNG preview")},  // hidden, and still part of the project
      {26, crcOf("\x89PNG logo")},
      {29, crcOf("License text.\r\n")},
      {30, ""},
      {36, "0"},  // the empty settingsset\settings.cfg
  };
  for (const Case& c : cases) EXPECT_EQ(slots[c.slot], c.expected) << "slot " << c.slot;
}

TEST(IntegrityListWriter, SecondWriteLeavesExactlyOneList) {
  velmora::test::ProjectFixture fixture = makeProjectFixture("writer-twice");
  core::FolderOnDisk project(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  // Sets up a stale upper-case .HSH list, an empty folder and a folder holding the author's file.
  // The second write must clear the first two and keep the third.
  velmora::test::writeWholeFile(project.path("stale.HSH")->text(), "an older list");
  CreateDirectoryA(project.path("emptyhsh")->text().c_str(), nullptr);
  CreateDirectoryA(project.path("keephsh")->text().c_str(), nullptr);
  velmora::test::writeWholeFile(project.path("keephsh\\notes.txt")->text(), "the author's own file");

  std::optional<std::string> first =
      writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources).name;
  ASSERT_TRUE(first);
  std::string firstList = project.bytes(*first).value_or("");
  std::optional<std::string> second =
      writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources).name;
  ASSERT_TRUE(second);

  // Both the first list and the stale one are gone.
  EXPECT_EQ(integrityListsIn(fixture.folder), std::vector<std::string>{*second});
  EXPECT_EQ(project.bytes(*second), firstList);
  // Cutting off the last five characters drops the letter and ".hsh". The rest matches, because
  // unchanged files give the same checksum.
  EXPECT_EQ(second->substr(0, second->size() - 5), first->substr(0, first->size() - 5));
  // The empty folder is removed, while the folder with a file in it is kept.
  EXPECT_FALSE(core::FolderExists(*project.path("emptyhsh")));
  EXPECT_TRUE(project.exists("keephsh\\notes.txt"));
}

TEST(IntegrityListWriter, ChangedFileChangesTheListAndItsName) {
  velmora::test::ProjectFixture fixture = makeProjectFixture("writer-changed");
  core::FolderOnDisk project(velmora::test::realDisk(), *core::Path::from(fixture.folder));
  std::optional<std::string> before =
      writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources).name;
  // tips.cfg is recorded in slot 12, so editing it changes the list bytes and with them the
  // checksum in the name.
  velmora::test::writeWholeFile(project.path("tips.cfg")->text(), "Tip one.\r\nTip three.\r\n");
  std::optional<std::string> after =
      writeIntegrityList(velmora::test::realDisk(), *core::Path::from(fixture.folder), fixture.sources).name;
  ASSERT_TRUE(before && after);
  EXPECT_NE(after->substr(0, after->size() - 5), before->substr(0, before->size() - 5));
  EXPECT_EQ(slotsOf(project, *after)[12], crcOf("Tip one.\r\nTip three.\r\n"));
}

TEST(IntegrityListWriter, FolderThatCannotBeWrittenGivesNoListAndTheSystemError) {
  velmora::test::ProjectFixture fixture = makeProjectFixture("writer-missing");
  // The target folder does not exist, so the Windows error comes back and no list appears in the
  // parent folder.
  const IntegrityListWrite missing = writeIntegrityList(
      velmora::test::realDisk(), *core::Path::from(fixture.folder + "\\no such folder"), fixture.sources);
  EXPECT_EQ(missing.name, std::nullopt);
  EXPECT_EQ(missing.error, static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(integrityListsIn(fixture.folder).empty());
}

}  // namespace
}  // namespace core
