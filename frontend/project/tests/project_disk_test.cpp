#include "frontend/project/project_disk.h"

#include <gtest/gtest.h>

#include "tests/support/recording_file_system.h"

namespace frontend {
namespace {

TEST(ProjectDisk, FontEntriesByTheirLastThreeCharacters) {
  const struct {
    const char* name;
    bool listed;
  } cases[] = {{"Arial.TTF", true}, {"b.fon", true}, {"x.otf", true}, {"old.FNT", true},
               {"c.woff", false},   {"ttf", true},   {"tf", false},   {"readme.txt", false}};
  for (const auto& c : cases) EXPECT_EQ(core::isFontEntry(c.name), c.listed) << c.name;
}

// The installer creates the folders in list order and fills them from the files list, so a folder
// comes before those inside it and a folder's files before its subfolders'; hidden entries, which
// a directory search does not see, are in neither.
TEST(ProjectDisk, TheTreeIsListedParentsFirstWithoutHiddenEntries) {
  const std::string p = "D:\\W\\App";
  velmora::test::RecordingFileSystem disk;
  disk.folders = {
      p, p + "\\files", p + "\\files\\b", p + "\\files\\a", p + "\\files\\a\\x", p + "\\files\\secret", p + "\\fonts"};
  disk.files = {{p + "\\files\\z.exe", "12345"},      {p + "\\files\\a\\one.txt", "1"},
                {p + "\\files\\a\\x\\two.txt", "22"}, {p + "\\files\\b\\three.txt", "333"},
                {p + "\\files\\secret\\s.txt", "s"},  {p + "\\files\\h.txt", "hidden"},
                {p + "\\fonts\\Sans.ttf", "f"},       {p + "\\fonts\\notes.txt", "n"}};
  disk.hidden = {p + "\\files\\secret", p + "\\files\\h.txt"};

  EXPECT_EQ(listOnDisk(*core::Path::from(p), core::kFilesList, disk),
            (std::vector<std::string>{"z.exe", "a\\one.txt", "a\\x\\two.txt", "b\\three.txt"}));
  EXPECT_EQ(listOnDisk(*core::Path::from(p), core::kFoldersList, disk), (std::vector<std::string>{"a", "a\\x", "b"}));
  EXPECT_EQ(listOnDisk(*core::Path::from(p), core::kFontsList, disk), std::vector<std::string>{"Sans.ttf"});
  EXPECT_TRUE(listOnDisk(*core::Path::from(p), core::kAppDataLocationsList, disk).empty());  // the author's own
  EXPECT_EQ(recordAsSaved({.projectFolder = core::Path::from(p)}, disk).settings.appSize, "11");
}

// What the window shows is replaced by what the folder holds, and a save's resets are applied;
// the lists the author keeps by hand stay as the window had them.
TEST(ProjectDisk, TheRecordAsSavedTakesTheRebuiltListsFromTheDisk) {
  const std::string p = "D:\\W\\App";
  velmora::test::RecordingFileSystem disk;
  disk.folders = {p, p + "\\files"};
  disk.files = {{p + "\\files\\aux.h", "copied in later"}};
  ProjectRecord shown{.projectFolder = core::Path::from(p)};
  shown.lists = {{"files.cfg", {"gone.txt"}}, {"fonts.cfg", {"Old.ttf"}}, {"registrylocations.cfg", {"HKCU\\X"}}};
  shown.settings.justRunMode = 1;
  shown.settings.cleanItAll = 1;
  for (const char* location : {"User MyDocuments\\", "C:\\Apps"}) {
    shown.settings.defaultInstallLocation = location;
    const ProjectRecord saved = recordAsSaved(shown, disk);
    EXPECT_EQ(saved.lists.at("files.cfg"), std::vector<std::string>{"aux.h"});
    EXPECT_TRUE(saved.lists.at("fonts.cfg").empty());
    EXPECT_TRUE(saved.lists.at("folders.cfg").empty());
    EXPECT_EQ(saved.lists.at("registrylocations.cfg"), std::vector<std::string>{"HKCU\\X"});
    EXPECT_EQ(saved.settings.appSize, "15");
    EXPECT_EQ(saved.settings.justRunMode, 0);
    EXPECT_EQ(saved.settings.cleanItAll, std::string(location) == "C:\\Apps" ? 1 : 0) << location;
  }
}

}  // namespace
}  // namespace frontend
