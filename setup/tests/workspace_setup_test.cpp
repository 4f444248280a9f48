/*
 * Drives setUpWorkspace against one recording double that is both its WorkspaceMachine and its
 * file system, so every folder made, file written, attrib started and wait appears in one ordered
 * log. Each test compares that log with sequences joined from the constant blocks below: folders,
 * writes, then the attribute runs, with a clearing block between when a write fails. Failing
 * writes are chosen by their count, and attributes are set by hand because the double's attrib
 * runs change nothing.
 */
#include "setup/workspace_setup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"

namespace setup {
namespace {

// Records every effect in order, in the file system's log; F changes on every
// read, so the texts show that each line asks for it anew.
class RecordingMachine : public velmora::test::RecordingFileSystem, public WorkspaceMachine {
 public:
  // Counts every writeFileAt call across both passes of a run, so {2, 3} fails the first pass's
  // second file and the retry's first.
  std::set<int> failingWrites;  // which writes fail, counted from 1
  bool frontEndRegistered = true;
  // A path with no entry reads as missing, so on a first run alreadySetUp fails at its first file
  // without asking for that file's text.
  std::map<std::string, Attributes> attributes;  // none where not given

  std::optional<core::Path> documentsFolder() override { return core::Path::from("D:\\Docs\\"); }
  std::optional<core::Path> systemX86Folder() override { return core::Path::from("C:\\Win\\SysWOW64\\"); }
  // Each read gives the next numbered folder, C:\Brindle1 then C:\Brindle2, so a file whose two
  // icon lines differ shows two lookups.
  std::optional<core::Path> frontEndFolder() override {
    if (!frontEndRegistered) return std::nullopt;
    return core::Path::from("C:\\Brindle" + std::to_string(++frontEndReads_));
  }
  std::optional<Attributes> attributesOf(const core::Path& path) override {
    const auto found = attributes.find(path.text());
    if (found == attributes.end()) return std::nullopt;
    return found->second;
  }
  // A failing write is logged and stores nothing; it returns a failed change with a nonzero code
  // and a message.
  core::FileChange writeFileAt(const core::Path& path, const std::string& bytes) override {
    const bool ok = failingWrites.count(++writes_) == 0;
    log.push_back((ok ? "write " : "write failed ") + path.text());
    if (ok) files[path.text()] = bytes;
    return {ok, ok ? 0ul : 5ul, ok ? "" : "Access is denied."};
  }
  // Only logged: the attributes map stays as it is, so the tests set by hand what an attrib run
  // would leave.
  void startAttrib(const std::string& arguments) override { log.push_back("attrib " + arguments); }
  void waitForAttribs(int atMostMilliseconds) override {
    log.push_back("wait for attribs, at most " + std::to_string(atMostMilliseconds));
  }

 private:
  int frontEndReads_ = 0;
  int writes_ = 0;
};

// Every run's log starts with these, since setUpWorkspace makes the folders before it checks
// anything.
const std::vector<std::string> kFolders = {"mkdir D:\\Docs\\Velmora", "mkdir D:\\Docs\\Velmora\\backgrounds",
                                           "mkdir D:\\Docs\\Velmora\\myinstallers"};
// The order setAttributes keeps: the wait for earlier runs, then system and hidden on the three
// files, then read-only on the three folders.
const std::vector<std::string> kAttributes = {"wait for attribs, at most 2000",
                                              "attrib +s +h \"D:\\Docs\\Velmora\\desktop.ini\"",
                                              "attrib +s +h \"D:\\Docs\\Velmora\\backgrounds\\desktop.ini\"",
                                              "attrib +s +h \"D:\\Docs\\Velmora\\myinstallers\\desktop.ini\"",
                                              "attrib +r \"D:\\Docs\\Velmora\"",
                                              "attrib +r \"D:\\Docs\\Velmora\\backgrounds\"",
                                              "attrib +r \"D:\\Docs\\Velmora\\myinstallers\""};
// The order of kWritten: backgrounds, myinstallers, then the workspace's own file.
const std::vector<std::string> kWrites = {"write D:\\Docs\\Velmora\\backgrounds\\desktop.ini",
                                          "write D:\\Docs\\Velmora\\myinstallers\\desktop.ini",
                                          "write D:\\Docs\\Velmora\\desktop.ini"};
// Between a failed first pass and the retry: the files' system and hidden marks are cleared, then
// those runs are waited for.
const std::vector<std::string> kClearAttributes = {
    "attrib -s -h \"D:\\Docs\\Velmora\\desktop.ini\"", "attrib -s -h \"D:\\Docs\\Velmora\\backgrounds\\desktop.ini\"",
    "attrib -s -h \"D:\\Docs\\Velmora\\myinstallers\\desktop.ini\"", "wait for attribs, at most 2000"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(WorkspaceSetup, FirstRunWritesTheThreeFilesThenSetsTheAttributes) {
  RecordingMachine machine;
  setUpWorkspace(machine, machine);
  EXPECT_EQ(machine.log, joined({kFolders, kWrites, kAttributes}));
  EXPECT_EQ(machine.files["D:\\Docs\\Velmora\\backgrounds\\desktop.ini"],
            "[.ShellClassInfo]\r\nIconResource=C:\\Win\\SysWOW64\\imageres.dll,67\r\n"
            "IconFile=C:\\Win\\SysWOW64\\shell32.dll\r\nIconIndex=117\r\n");
  // The second file written but the first to read the front end's folder, since backgrounds reads
  // the system folder: it gets reads 1 and 2, the workspace file 3 and 4.
  EXPECT_EQ(machine.files["D:\\Docs\\Velmora\\myinstallers\\desktop.ini"],
            "[.ShellClassInfo]\r\nIconFile=C:\\Brindle1\\i\\emptypackage.ico\r\nIconIndex = 0\r\n"
            "IconResource=C:\\Brindle2\\i\\emptypackage.ico,0\r\n");
  EXPECT_EQ(machine.files["D:\\Docs\\Velmora\\desktop.ini"],
            "[.ShellClassInfo]\r\nIconFile=C:\\Brindle3\\brindle.exe\r\nIconIndex = 0\r\n"
            "IconResource=C:\\Brindle4\\brindle.exe,0\r\n");
}

TEST(WorkspaceSetup, AFileThatCannotBeWrittenLeadsToOneRetry) {
  struct Case {
    const char* what;
    std::set<int> failingWrites;
    std::vector<std::string> expected;
  };
  const std::string failedFirst = "write failed D:\\Docs\\Velmora\\backgrounds\\desktop.ini";
  // With {1} the first pass stops at its failure and the retry's writes 2 to 4 succeed; with {1,
  // 2, 3, 4} the retry goes on past each failure and the attributes are still set.
  const std::vector<Case> cases = {
      {"an earlier run's hidden file", {1}, joined({kFolders, {failedFirst}, kClearAttributes, kWrites, kAttributes})},
      {"the second file",
       {2, 3},
       joined({kFolders,
               {kWrites[0], "write failed D:\\Docs\\Velmora\\myinstallers\\desktop.ini"},
               kClearAttributes,
               {"write failed D:\\Docs\\Velmora\\backgrounds\\desktop.ini", kWrites[1], kWrites[2]},
               kAttributes})},
      {"failures in the retry are skipped",
       {1, 2, 3, 4},
       joined({kFolders,
               {failedFirst},
               kClearAttributes,
               {failedFirst, "write failed D:\\Docs\\Velmora\\myinstallers\\desktop.ini",
                "write failed D:\\Docs\\Velmora\\desktop.ini"},
               kAttributes})},
  };
  for (const auto& c : cases) {
    RecordingMachine machine;
    machine.failingWrites = c.failingWrites;
    setUpWorkspace(machine, machine);
    EXPECT_EQ(machine.log, c.expected) << c.what;
  }
}

TEST(WorkspaceSetup, WithoutTheFrontEndRegisteredTheIconsNameNoFolder) {
  RecordingMachine machine;
  machine.frontEndRegistered = false;
  setUpWorkspace(machine, machine);
  // With no front end folder each icon line falls back to its path from the root alone.
  EXPECT_EQ(machine.files["D:\\Docs\\Velmora\\myinstallers\\desktop.ini"],
            "[.ShellClassInfo]\r\nIconFile=\\i\\emptypackage.ico\r\nIconIndex = 0\r\n"
            "IconResource=\\i\\emptypackage.ico,0\r\n");
  EXPECT_EQ(machine.files["D:\\Docs\\Velmora\\desktop.ini"],
            "[.ShellClassInfo]\r\nIconFile=\\brindle.exe\r\nIconIndex = 0\r\nIconResource=\\brindle.exe,0\r\n");
}

// A run that finds its own earlier run's result complete changes nothing; anything short of it,
// even one attribute, and the run does all its steps.
TEST(WorkspaceSetup, OnlyARunThatFindsEverythingInPlaceSkipsItsSteps) {
  // The attributes a write followed by "attrib +s +h" leaves, which alreadySetUp requires of each
  // file.
  const Attributes hiddenFile{.readOnly = false, .hidden = true, .system = true, .archive = true};
  const std::string backgrounds = "D:\\Docs\\Velmora\\backgrounds\\desktop.ini";
  struct Case {
    const char* what;
    void (*change)(RecordingMachine&, const std::string& backgrounds);
    bool skipped;
  };
  const Case cases[] = {
      {"all in place", [](RecordingMachine&, const std::string&) {}, true},
      {"other bytes", [](RecordingMachine& m, const std::string& file) { m.files[file] += "\r\n"; }, false},
      {"a file only hidden", [](RecordingMachine& m, const std::string& file) { m.attributes[file].system = false; },
       false},
      {"a file also read-only",
       [](RecordingMachine& m, const std::string& file) { m.attributes[file].readOnly = true; }, false},
      {"a file missing", [](RecordingMachine& m, const std::string& file) { m.files.erase(file); }, false},
      {"a folder not read-only",
       [](RecordingMachine& m, const std::string&) { m.attributes["D:\\Docs\\Velmora\\myinstallers"] = {}; }, false},
  };
  for (const Case& c : cases) {
    RecordingMachine machine;
    machine.frontEndRegistered = false;  // the same texts on every run
    setUpWorkspace(machine, machine);
    // Dropping the log's "write " prefix keys the attributes by written path; the folders below
    // get readOnly on otherwise default attributes.
    for (const auto& written : kWrites) machine.attributes[written.substr(std::string("write ").size())] = hiddenFile;
    for (const auto& made : kFolders) machine.attributes[made.substr(std::string("mkdir ").size())].readOnly = true;
    c.change(machine, backgrounds);
    // Only the second run is compared: skipped, it still logs its folders; not skipped, it writes
    // all three files in one pass, as no write fails.
    machine.log.clear();
    setUpWorkspace(machine, machine);
    EXPECT_EQ(machine.log, c.skipped ? kFolders : joined({kFolders, kWrites, kAttributes})) << c.what;
  }
}

}  // namespace
}  // namespace setup
