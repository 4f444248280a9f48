// The recording stand-in against the real disk: each change, arranged alike on
// both, is done or refused with the same system error.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_checks.h"
#include "core/services/handles.h"
#include "core/services/windows_file_system.h"
#include "tests/support/helper_programs.h"
#include "tests/support/host_links.h"
#include "tests/support/process_start.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace core {
namespace {

// Paths below the root; hidden, system and read-only entries are made first as folders or files
// (Wine keeps no read-only attribute on a folder). A link is a folder link, to a path relative to
// the link's folder.
struct Arrangement {
  // The cases fill these members by position, so {{"a"}, {}, {"a"}} is a folder a marked hidden; a
  // folder must be listed after the folder that holds it.
  std::vector<std::string> folders{};
  std::map<std::string, std::string> files{};
  std::vector<std::string> hidden{};
  std::vector<std::string> system{};
  std::vector<std::string> readOnly{};
  std::map<std::string, std::string> links{};
};

// The entry below the root as the port takes it.
Path at(const std::string& root, std::string_view entry) { return *Path::from(root)->join(entry); }

// Folders come first, then files, attributes and links, so every entry's folder exists before the
// entry is made. Each SetFileAttributesA sets the whole attribute set, so an entry listed in more
// than one of hidden, system and readOnly keeps only the last. A failing ASSERT_TRUE here ends
// only this helper, not the calling test.
void arrangeOnDisk(const std::string& root, const Arrangement& a) {
  for (const std::string& folder : a.folders) ASSERT_TRUE(CreateDirectoryA((root + "\\" + folder).c_str(), nullptr));
  // Files are written through the port under test itself.
  for (const auto& [file, bytes] : a.files) ASSERT_TRUE(WindowsFileSystem().writeFile(at(root, file), bytes));
  for (const std::string& entry : a.hidden)
    ASSERT_TRUE(SetFileAttributesA((root + "\\" + entry).c_str(), FILE_ATTRIBUTE_HIDDEN));
  for (const std::string& entry : a.system)
    ASSERT_TRUE(SetFileAttributesA((root + "\\" + entry).c_str(), FILE_ATTRIBUTE_SYSTEM));
  for (const std::string& entry : a.readOnly)
    ASSERT_TRUE(SetFileAttributesA((root + "\\" + entry).c_str(), FILE_ATTRIBUTE_READONLY));
  // Links come last, once the folders that hold them exist.
  for (const auto& [link, target] : a.links) velmora::test::plantLink(root + "\\" + link, target);
}

// The stand-in keeps hidden and system folders as folders marked hidden, and hidden or system files
// apart; it has no attributes beside those, and a link is a folder to it.
void arrangeInMemory(velmora::test::RecordingFileSystem& files, const std::string& root, const Arrangement& a) {
  files.folders.insert(root);
  for (const std::string& folder : a.folders) files.folders.insert(root + "\\" + folder);
  // A link is an ordinary empty folder here, so nothing of its target shows through it.
  for (const auto& [link, target] : a.links) files.folders.insert(root + "\\" + link);
  for (const auto& [file, bytes] : a.files) files.files[root + "\\" + file] = bytes;
  // Hidden and system are marked alike; read-only has no counterpart in memory.
  for (const auto* marked : {&a.hidden, &a.system})
    for (const std::string& entry : *marked) {
      const std::string path = root + "\\" + entry;
      // A marked file leaves files and is kept only as a name in hidden, its bytes gone. A marked
      // folder stays in folders and is also put in hidden. A marked name that is neither a file
      // nor a folder gets no mark.
      if (files.files.erase(path) != 0 || files.folders.count(path) != 0) files.hidden.insert(path);
    }
}

FileSystem* theDisk() {
  static WindowsFileSystem disk;
  return &disk;
}

TEST(FileSystem, TheStandInDoesAndRefusesAsTheDiskDoes) {
  using Change = FileChange (*)(FileSystem&, const std::string& root);
  struct Case {
    const char* name;
    Arrangement arrangement;
    Change change;
    bool done;
    unsigned long error;
    const char* thenExists = nullptr;  // a file below the root after the change
    const char* thenGone = nullptr;    // a folder below the root that is no more
  };
  const Case cases[] = {
      {"a folder made new",
       {},
       [](FileSystem& f, const std::string& r) { return f.createFolder(at(r, "a\\")); },
       true,
       0},
      {"a folder that is there is not made again, and says so",
       {{"a"}, {}, {}},
       [](FileSystem& f, const std::string& r) { return f.createFolder(at(r, "a")); },
       false,
       kAlreadyExists},
      {"nor with a trailing backslash",
       {{"a"}, {}, {}},
       [](FileSystem& f, const std::string& r) { return f.createFolder(at(r, "a\\")); },
       false,
       kAlreadyExists},
      {"nor a hidden one",
       {{"a"}, {}, {"a"}},
       [](FileSystem& f, const std::string& r) { return f.createFolder(at(r, "a")); },
       false,
       kAlreadyExists},
      {"nor over a hidden file",
       {{}, {{"a", "kept"}}, {"a"}},
       [](FileSystem& f, const std::string& r) { return f.createFolder(at(r, "a")); },
       false,
       kAlreadyExists},
      {"a new copy where nothing is",
       {{}, {{"s", "bytes"}}, {}},
       [](FileSystem& f, const std::string& r) { return f.copyNewFile(at(r, "s"), at(r, "t")); },
       true,
       0,
       "t"},
      {"a new copy never over a hidden file",
       {{}, {{"s", "bytes"}, {"t", "kept"}}, {"t"}},
       [](FileSystem& f, const std::string& r) { return f.copyNewFile(at(r, "s"), at(r, "t")); },
       false,
       ERROR_FILE_EXISTS},
      {"a copy of a missing file",
       {},
       [](FileSystem& f, const std::string& r) { return f.copyFile(at(r, "none"), at(r, "t")); },
       false,
       ERROR_FILE_NOT_FOUND},
      {"a folder renamed with its files",
       {{"a"}, {{"a\\f", "bytes"}}, {}},
       [](FileSystem& f, const std::string& r) { return f.renameFolder(at(r, "a"), at(r, "b")); },
       true,
       0,
       "b\\f"},
      {"a folder never renamed over another",
       {{"a", "b"}, {}, {}},
       [](FileSystem& f, const std::string& r) { return f.renameFolder(at(r, "a"), at(r, "b")); },
       false,
       ERROR_ALREADY_EXISTS},
      {"a missing file counts as deleted",
       {},
       [](FileSystem& f, const std::string& r) { return f.deleteFile(at(r, "none")); },
       true,
       0},
      {"a new file where nothing is",
       {},
       [](FileSystem& f, const std::string& r) { return f.writeNewFile(at(r, "t"), "bytes"); },
       true,
       0,
       "t"},
      {"a new file never over one that is there",
       {{}, {{"t", "kept"}}, {}},
       [](FileSystem& f, const std::string& r) { return f.writeNewFile(at(r, "t"), "bytes"); },
       false,
       ERROR_FILE_EXISTS,
       "t"},
      {"nor over a hidden one",
       {{}, {{"t", "kept"}}, {"t"}},
       [](FileSystem& f, const std::string& r) { return f.writeNewFile(at(r, "t"), "bytes"); },
       false,
       ERROR_FILE_EXISTS},
      {"a folder removed with everything in it, hidden entries too, and nothing beside it",
       {{"a", "a\\b", "a\\h"}, {{"a\\f", "x"}, {"a\\b\\g", "x"}, {"a\\hf", "x"}, {"ab", "kept"}}, {"a\\h", "a\\hf"}},
       [](FileSystem& f, const std::string& r) { return f.removeFolder(at(r, "a\\")); },
       true,
       0,
       "ab",
       "a"},
      {"a missing folder counts as removed",
       {},
       [](FileSystem& f, const std::string& r) { return f.removeFolder(at(r, "none")); },
       true,
       0},
      {"a file is no folder to remove",
       {{}, {{"a", "kept"}}, {}},
       [](FileSystem& f, const std::string& r) { return f.removeFolder(at(r, "a")); },
       false,
       ERROR_DIRECTORY,
       "a"},
      {"a folder kept stays with what is in it, and so do the folders that hold it",
       {{"a", "a\\b", "a\\k", "a\\k\\m"}, {{"a\\f", "x"}, {"a\\b\\g", "x"}, {"a\\k\\m\\g", "kept"}}, {}},
       [](FileSystem& f, const std::string& r) { return f.removeFolder(at(r, "a"), {at(r, "A\\K")}).change; },
       false,
       ERROR_DIR_NOT_EMPTY,
       "a\\k\\m\\g",
       "a\\b"},
      {"an empty folder removed, read-only too",
       {{"a", "b"}, {}, {}, {}, {"a"}},
       [](FileSystem& f, const std::string& r) { return f.removeEmptyFolder(at(r, "a\\")); },
       true,
       0,
       nullptr,
       "a"},
      {"a folder with anything in it is no empty folder, hidden entries too",
       {{"a"}, {{"a\\h", "kept"}}, {"a\\h"}, {}, {"a"}},
       [](FileSystem& f, const std::string& r) { return f.removeEmptyFolder(at(r, "a")); },
       false,
       ERROR_DIR_NOT_EMPTY},
      {"a missing empty folder counts as removed",
       {},
       [](FileSystem& f, const std::string& r) { return f.removeEmptyFolder(at(r, "none")); },
       true,
       0},
      {"a file hidden as a system file",
       {{}, {{"t", "bytes"}}, {}},
       [](FileSystem& f, const std::string& r) { return f.setHiddenAndSystem(at(r, "t")); },
       true,
       0},
      {"a missing file is not hidden",
       {},
       [](FileSystem& f, const std::string& r) { return f.setHiddenAndSystem(at(r, "none")); },
       false,
       ERROR_FILE_NOT_FOUND},
  };
  // Gives each case a scratch folder of its own name.
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = velmora::test::scratchFolder("file-system-" + std::to_string(index++));
    arrangeOnDisk(root, c.arrangement);
    velmora::test::RecordingFileSystem memory;
    arrangeInMemory(memory, root, c.arrangement);
    for (FileSystem* files : {theDisk(), static_cast<FileSystem*>(&memory)}) {
      SCOPED_TRACE(files == theDisk() ? "disk" : "stand-in");
      const FileChange change = c.change(*files, root);
      EXPECT_EQ(change.done, c.done);
      EXPECT_EQ(change.error, c.error);
      // Every failure must carry an error text, and every success none.
      EXPECT_EQ(change.error == 0, change.errorText.empty());
      // The existence checks run only for the rows that name an entry.
      if (c.thenExists) {
        EXPECT_TRUE(files->fileExists(at(root, c.thenExists)));
      }
      if (c.thenGone) {
        EXPECT_FALSE(files->folderExists(at(root, c.thenGone)));
      }
    }
  }
}

// Windows opens a link inside by itself and removes it alone. Wine reads a link's final path
// through it, so there the link leads outside and stays with the folder that holds it. Either
// way what it leads to stays.
TEST(FileSystem, AWriteReplacesTheWholeFileAndNeedsItsFolder) {
  using Write = FileChange (*)(FileSystem&, const Path&, const std::string&);
  // Both ways of writing are held to the same outcome.
  const std::pair<const char*, Write> writes[] = {
      {"in place", [](FileSystem& f, const Path& p, const std::string& b) { return f.writeFile(p, b); }},
      {"beside, then over it", [](FileSystem& f, const Path& p, const std::string& b) { return f.replaceFile(p, b); }},
  };
  for (const auto& [how, write] : writes) {
    SCOPED_TRACE(how);
    const std::string root = velmora::test::scratchFolder(std::string("file-system-write ") + how);
    WindowsFileSystem disk;
    ASSERT_TRUE(write(disk, at(root, "list.hsh"), "a longer first content"));
    // The second content is shorter, so a write that kept the old length would read "shortger
    // first content" instead of "short".
    ASSERT_TRUE(write(disk, at(root, "list.hsh"), "short"));
    EXPECT_EQ(disk.readFile(at(root, "list.hsh")).bytes, "short");
    // A missing folder is not made; the write fails with the system's path-not-found code.
    EXPECT_EQ(write(disk, at(root, "no such folder\\list.hsh"), "x").error,
              static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
    // Nothing is left beside it.
    std::vector<std::string> names;
    // The comma expression records each name and returns true to go on listing; only the written
    // file may remain, with no temporary beside it.
    disk.listFolder(*Path::from(root), [&](const ListedEntry& entry) { return names.push_back(entry.name), true; });
    EXPECT_EQ(names, std::vector<std::string>{"list.hsh"});
  }
}

// Saving a project file the author hid keeps it hidden.
TEST(FileSystem, AReplacedFileKeepsItsHiddenAttribute) {
  const std::string root = velmora::test::scratchFolder("file-system-replace-hidden");
  WindowsFileSystem disk;
  // Both files start with the same content; only hidden.cfg is then given the hidden attribute.
  ASSERT_TRUE(disk.writeFile(at(root, "hidden.cfg"), "first"));
  ASSERT_TRUE(disk.writeFile(at(root, "plain.cfg"), "first"));
  ASSERT_TRUE(SetFileAttributesA((root + "\\hidden.cfg").c_str(), FILE_ATTRIBUTE_HIDDEN));
  for (const char* name : {"hidden.cfg", "plain.cfg"}) ASSERT_TRUE(disk.replaceFile(at(root, name), "second"));
  EXPECT_EQ(disk.readFile(at(root, "hidden.cfg")).bytes, "second");
  EXPECT_NE(GetFileAttributesA((root + "\\hidden.cfg").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  // The plain file must not gain the attribute either.
  EXPECT_EQ(GetFileAttributesA((root + "\\plain.cfg").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A program killed at any moment while it replaces a file leaves the old file whole or the new one
// whole: the helper replaces a file of one letter with one of the other, again and again.
TEST(FileSystem, AReplacementKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  const std::string root = velmora::test::scratchFolder("file-system-replace-killed");
  const std::string file = root + "\\mainsettings.cfg";
  constexpr std::size_t kSize = 2u << 20;  // long enough to be cut while it is written
  // Milliseconds to wait before the kill, spread from 0 to 55, so that the kill lands at different
  // points of the replacer's work.
  for (const DWORD after : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55}) {
    SCOPED_TRACE(after);
    // The helper gets the target file and the size to write, with its own program path quoted.
    std::string line =
        "\"" + velmora::test::besideTestProgram("replacer.exe") + "\" \"" + file + "\" " + std::to_string(kSize);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(velmora::test::startProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                            &startup, &started));
    // Wraps the started process, whose process handle the waits below use.
    const ProcessHandles replacer(started);
    // Once the first replacement is there, each moment falls within a later one.
    while (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES &&
           WaitForSingleObject(replacer.process.get(), 1) == WAIT_TIMEOUT) {
    }
    Sleep(after);
    // 9 is the exit code the kill gives, so any other code means the replacer ended before it.
    TerminateProcess(replacer.process.get(), 9);
    WaitForSingleObject(replacer.process.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(replacer.process.get(), &code);
    ASSERT_EQ(code, 9u) << "the replacer stopped by itself";
    // The file must exist and be exactly kSize bytes of one letter.
    const std::optional<std::string> bytes = velmora::test::readWholeFile(file);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(*bytes == std::string(kSize, 'a') || *bytes == std::string(kSize, 'b'))
        << bytes->size() << " bytes, starting with " << bytes->substr(0, 1);
  }
}

TEST(FileSystem, ALinkInsideARemovedFolderNeverTakesWhatItLeadsTo) {
  const std::string root = velmora::test::scratchFolder("file-system-link");
  // The link a\link leads to ../t, which is root\t: a folder beside a that holds the file g.
  const Arrangement arrangement{{"a", "t"}, {{"t\\g", "kept"}}, {}, {}, {}, {{"a\\link", "../t"}}};
  arrangeOnDisk(root, arrangement);
  velmora::test::RecordingFileSystem memory;
  arrangeInMemory(memory, root, arrangement);
  for (FileSystem* files : {theDisk(), static_cast<FileSystem*>(&memory)}) {
    SCOPED_TRACE(files == theDisk() ? "disk" : "stand-in");
    (void)files->removeFolder(at(root, "a"));  // what it leaves is the point here
    EXPECT_EQ(files->readFile(at(root, "t\\g")).bytes, "kept");
  }
  const std::string link = root + "\\a\\link";
  // After the removal the link is either gone or still a link.
  EXPECT_TRUE(!theDisk()->folderExists(*Path::from(link)) || velmora::test::isLink(link));
  // Removes whatever link is left, so the scratch folder holds no link.
  velmora::test::removeLink(link);
}

// The integrity list's view of a folder: what a listing shows, which files count whatever their
// attributes, and a file hidden as a system file leaving the listing and the plain test.
TEST(FileSystem, TheStandInListsAndFindsFilesAsTheDiskDoes) {
  // By position: folders sub and hid, five files, h.png and the folder hid hidden, and s.cfg a
  // system file.
  const Arrangement arrangement{{"sub", "hid"},
                                {{"a.cfg", "x"}, {"b.hsh", "yy"}, {"h.png", "z"}, {"s.cfg", ""}, {"sub\\in.txt", "i"}},
                                {"h.png", "hid"},
                                {"s.cfg"}};
  const std::string root = velmora::test::scratchFolder("file-system-listing");
  arrangeOnDisk(root, arrangement);
  velmora::test::RecordingFileSystem memory;
  arrangeInMemory(memory, root, arrangement);
  for (FileSystem* files : {theDisk(), static_cast<FileSystem*>(&memory)}) {
    SCOPED_TRACE(files == theDisk() ? "disk" : "stand-in");
    const auto listing = [&] {
      std::set<std::string> entries;
      files->listFolder(*Path::from(root), [&](const ListedEntry& entry) {
        // Folders show with a trailing backslash and files with their size, so a.cfg of one byte
        // is "a.cfg 1".
        entries.insert(entry.name + (entry.isFolder ? "\\" : " " + std::to_string(entry.size)));
        return true;
      });
      return entries;
    };
    // Hidden and system entries are left out, and the listing does not go into sub.
    EXPECT_EQ(listing(), (std::set<std::string>{"a.cfg 1", "b.hsh 2", "sub\\"}));
    // anyFileExists counts hidden, system and empty files and files in a subfolder; folders and
    // missing names are not files.
    for (const char* file : {"a.cfg", "h.png", "s.cfg", "sub\\in.txt"})
      EXPECT_TRUE(files->anyFileExists(at(root, file))) << file;
    for (const char* other : {"sub", "hid", "none"}) EXPECT_FALSE(files->anyFileExists(at(root, other))) << other;

    // Afterwards a.cfg drops out of fileExists and the listing, yet still counts for
    // anyFileExists.
    ASSERT_TRUE(files->setHiddenAndSystem(at(root, "a.cfg")));
    EXPECT_FALSE(files->fileExists(at(root, "a.cfg")));
    EXPECT_TRUE(files->anyFileExists(at(root, "a.cfg")));
    EXPECT_EQ(listing(), (std::set<std::string>{"b.hsh 2", "sub\\"}));
  }
}

// What existed before an install is told apart from what it makes by this test alone.
TEST(FileSystem, TheStandInSeesFoldersAsTheDiskDoes) {
  struct Case {
    const char* name;
    Arrangement arrangement;
    const char* path;  // below the root
    bool exists;
  };
  // A plain file of the name is expected to count as a folder, while a hidden file is not.
  const Case cases[] = {
      {"a folder", {{"a"}, {}, {}, {}}, "a", true},
      {"a folder with a trailing backslash", {{"a"}, {}, {}, {}}, "a\\", true},
      {"a hidden folder", {{"a"}, {}, {"a"}, {}}, "a\\", true},
      {"a system folder", {{"a"}, {}, {}, {"a"}}, "a", true},
      {"a plain file of that name", {{}, {{"a", "x"}}, {}, {}}, "a", true},
      {"a hidden file is no folder", {{}, {{"a", "x"}}, {"a"}, {}}, "a", false},
      {"nothing of that name", {}, "a\\", false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = velmora::test::scratchFolder("folder-exists-" + std::to_string(index++));
    arrangeOnDisk(root, c.arrangement);
    velmora::test::RecordingFileSystem memory;
    arrangeInMemory(memory, root, c.arrangement);
    EXPECT_EQ(theDisk()->folderExists(at(root, c.path)), c.exists) << "disk";
    EXPECT_EQ(memory.folderExists(at(root, c.path)), c.exists) << "stand-in";
  }
  // A drive root keeps its meaning with its backslash.
  EXPECT_TRUE(theDisk()->folderExists(*Path::from("C:\\")));
}

// The port's existence test looks a name up instead of searching its folder: it must answer as
// the search does, hidden and system files unseen.
TEST(FileSystem, AFileIsSeenAsTheDirectorySearchSeesIt) {
  const std::string root = velmora::test::scratchFolder("file-system-exists");
  const Arrangement arrangement{{"folder"}, {{"plain", "bytes"}, {"hidden", "bytes"}, {"system", "bytes"}}, {"hidden"}};
  arrangeOnDisk(root, arrangement);
  ASSERT_TRUE(SetFileAttributesA((root + "\\system").c_str(), FILE_ATTRIBUTE_SYSTEM));
  velmora::test::RecordingFileSystem memory;
  arrangeInMemory(memory, root, arrangement);
  memory.files.erase(root + "\\system");
  const struct {
    const char* name;
    bool seen;
  } rows[] = {
      {"plain", true},          {"hidden", false},  {"system", false},         {"folder", false},
      {"folder\\plain", false}, {"missing", false}, {"missing\\plain", false},
  };
  // Made const, so fileExists is called on a const port.
  const WindowsFileSystem disk;
  for (const auto& row : rows) {
    EXPECT_EQ(FileExists(at(root, row.name)), row.seen) << row.name << ": the directory search";
    EXPECT_EQ(disk.fileExists(at(root, row.name)), row.seen) << row.name;
    EXPECT_EQ(memory.fileExists(at(root, row.name)), row.seen) << row.name << ": the stand-in";
  }
}

}  // namespace
}  // namespace core
