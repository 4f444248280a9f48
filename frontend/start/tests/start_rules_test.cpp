// The start screen's decisions: which names may become a project folder, the
// positions it selects and the batch files it writes.
#include "frontend/start/start_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// Refusal outranks existence, and the placeholder counts as nothing typed. Only exact device names
// are reserved, with or without an extension: "COM10" and "Console" pass, while "nul.txt" and
// "conin$" do not.
TEST(StartRules, ProjectNamesThatCannotBeAFolderInsideMyinstallersAreRefused) {
  // Each case holds a typed name, whether its entry exists, and the verdict it must get.
  struct Case {
    std::string name;
    bool exists;
    NameVerdict expected;
  } cases[] = {
      {"", false, NameVerdict::none},
      {"Application name", false, NameVerdict::none},
      {"My App 2", false, NameVerdict::valid},
      {"100% Tool", false, NameVerdict::valid},
      {"Tom & Jerry (beta)", false, NameVerdict::valid},
      {"My App", true, NameVerdict::existing},
      {"..", false, NameVerdict::refused},
      {".", false, NameVerdict::refused},
      {"..\\..\\Windows", false, NameVerdict::refused},
      {"a/b", false, NameVerdict::refused},
      {"C:", false, NameVerdict::refused},
      {"what?", false, NameVerdict::refused},
      {"star*", false, NameVerdict::refused},
      {"say \"hi\"", false, NameVerdict::refused},
      {"a<b>c", false, NameVerdict::refused},
      {"pipe|d", false, NameVerdict::refused},
      {"trailing.", false, NameVerdict::refused},
      {"trailing ", false, NameVerdict::refused},
      {"line\r\nbreak", false, NameVerdict::refused},
      {"tab\there", false, NameVerdict::refused},
      {"Caf\xE9", false, NameVerdict::refused},
      {"CON", false, NameVerdict::refused},
      {"nul.txt", false, NameVerdict::refused},
      {"com1", false, NameVerdict::refused},
      {"LPT9", false, NameVerdict::refused},
      {"COM10", false, NameVerdict::valid},
      {"conin$", false, NameVerdict::refused},
      {std::string(256, 'n'), false, NameVerdict::refused},
      {std::string(255, 'n'), false, NameVerdict::valid},
      {"Console", false, NameVerdict::valid},
      {"..", true, NameVerdict::refused},
  };
  // The name goes into the failure text, since nothing else in the table tells the cases apart.
  for (const auto& c : cases) EXPECT_EQ(checkProjectName(c.name, c.exists), c.expected) << "name: " << c.name;
}

TEST(StartRules, ListDropsOnlyTheDotEntriesAndPositionsOutsideItSelectNothing) {
  // Only the two dot entries are dropped; a stray file stays listed, and the order is kept.
  EXPECT_EQ(projectEntries({".", "..", "Alpha", "notes.txt", "Beta"}),
            (std::vector<std::string>{"Alpha", "notes.txt", "Beta"}));
  // A negative position, one equal to the count, or any position in an empty list selects nothing.
  struct Case {
    int stored, count;
    std::optional<int> expected;
  } cases[] = {{-1, 3, std::nullopt}, {0, 3, 0}, {2, 3, 2}, {3, 3, std::nullopt}, {0, 0, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(positionToSelect(c.stored, c.count), c.expected) << c.stored << "/" << c.count;
}

// Both batch files quote every path and double every %, so that cmd neither splits an argument at
// a space nor expands a variable.
TEST(StartRules, BatchFilesQuoteEveryPathAndDoublePercentSigns) {
  // The workspace holds spaces and a percent sign, and the project is named with %PATH%, which cmd
  // would expand if its signs were not doubled.
  const core::Path workspace = *core::Path::from("C:\\Documents and Settings\\Ann 50%\\My Documents\\Velmora");
  EXPECT_EQ(
      copyFilesBatch(*core::Path::from("C:\\WINDOWS\\system32"), workspace, *projectFolderIn(workspace, "Tool %PATH%"),
                     *core::Path::from("D:\\src %x\\app")),
      "\"C:\\WINDOWS\\system32\\xcopy.exe\" /s /d \"D:\\src %%x\\app\" \"C:\\Documents and Settings\\Ann 50%%\\My "
      "Documents\\Velmora\\myinstallers\\Tool %%PATH%%\\files\"\r\n"
      "if errorlevel 2 echo failed>\"C:\\Documents and Settings\\Ann 50%%\\My "
      "Documents\\Velmora\\copyfiles.failed\"\r\n"
      "del \"C:\\Documents and Settings\\Ann 50%%\\My Documents\\Velmora\\copyfiles.bat\"\r\n");
  const core::Path documents = *core::Path::from("C:\\Users\\ann\\Documents\\Velmora");
  // Inside quotes & needs no escape, so it is written as it is.
  EXPECT_EQ(deleteProjectBatch(documents, *projectFolderIn(documents, "My App & Co")),
            "rd /s /q \"C:\\Users\\ann\\Documents\\Velmora\\myinstallers\\My App & Co\"\r\n"
            "del \"C:\\Users\\ann\\Documents\\Velmora\\deleteproject.bat\"\r\n");
}

// A list entry or a typed name names one folder of "myinstallers" or none: the batch files that
// delete or fill a project folder can never be pointed elsewhere.
TEST(StartRules, ProjectFolderIsOneFolderOfTheProjectsOrNone) {
  const core::Path workspace = *core::Path::from("C:\\Users\\ann\\Documents\\Velmora");
  // A plain name gives its folder directly inside "myinstallers".
  EXPECT_EQ(projectFolderIn(workspace, "Tool")->text(), "C:\\Users\\ann\\Documents\\Velmora\\myinstallers\\Tool");
  // An empty entry, a climb out, a nested folder, a full or network path and a device name all
  // give nothing.
  for (const char* entry : {"", "..", "..\\backgrounds", "Tool\\..", "a\\b", "C:\\Windows", "\\\\srv\\share", "CON"})
    EXPECT_FALSE(projectFolderIn(workspace, entry)) << entry;
}

}  // namespace
}  // namespace frontend
