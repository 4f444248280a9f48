// The console build from outside: the distribution's real brindlec.exe started as
// a build job starts it, its output and exit code read back, the packages it makes
// listed by the real 7z.exe, and the window list watched for any window of its own.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/formats/settings_file.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "frontend/packaging/package_rules.h"
#include "tests/benchmark/front_end_package.h"
#include "tests/benchmark/payload.h"
#include "tests/support/host_command.h"
#include "tests/support/project_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

std::string dist() { return velmora::test::environment("VELMORA_DIST_DIR"); }
std::string distBrindlec() { return dist() + "\\brindlec.exe"; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A console program started with its output in files, as a build job's log collects it.
class Job {
 public:
  Job(const std::string& program, const std::string& arguments, const std::string& logFolder) {
    out_ = logFolder + "\\out.txt";
    err_ = logFolder + "\\err.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    core::UniqueFile out(CreateFileA(out_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     CREATE_ALWAYS, 0, nullptr));
    core::UniqueFile err(CreateFileA(err_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    std::string line = "\"" + program + "\" " + arguments;
    PROCESS_INFORMATION started{};
    if (velmora::test::startProcess(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                    &started)) {
      handles_ = core::ProcessHandles(started);
      id_ = started.dwProcessId;
    }
  }

  bool started() const { return static_cast<bool>(handles_.process); }

  // Waits for the end, looking at the window list meanwhile; false when it did not end in time.
  bool finish(DWORD milliseconds = 300000) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (WaitForSingleObject(handles_.process.get(), 5) == WAIT_TIMEOUT) {
      countWindows();
      if (GetTickCount64() > until) return false;
    }
    GetExitCodeProcess(handles_.process.get(), &exitCode_);
    return true;
  }

  // Waits until `reached` holds while it runs, looking at the window list meanwhile.
  bool waitUntil(const std::function<bool()>& reached, DWORD milliseconds = 120000) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (GetTickCount64() < until) {
      if (reached()) return true;
      if (WaitForSingleObject(handles_.process.get(), 1) != WAIT_TIMEOUT) return false;
      countWindows();
    }
    return false;
  }

  void kill() {
    TerminateProcess(handles_.process.get(), 9);
    WaitForSingleObject(handles_.process.get(), INFINITE);
  }

  DWORD exitCode() const { return exitCode_; }
  std::vector<std::string> out() const { return linesOf(velmora::test::readWholeFile(out_).value_or("")); }
  std::vector<std::string> err() const { return linesOf(velmora::test::readWholeFile(err_).value_or("")); }
  int windowsSeen() const { return windows_; }

 private:
  void countWindows() {
    EnumWindows(
        [](HWND window, LPARAM self) -> BOOL {
          auto* job = reinterpret_cast<Job*>(self);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == job->id_) ++job->windows_;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
  }

  std::string out_, err_;
  core::ProcessHandles handles_;
  DWORD id_ = 0;
  DWORD exitCode_ = DWORD(-1);
  int windows_ = 0;
};

// One run to its end.
struct Ran {
  DWORD exitCode;
  std::vector<std::string> out, err;
  int windows;
};

Ran runBrindlec(const std::string& arguments, const std::string& logFolder,
                const std::string& program = distBrindlec()) {
  fs::create_directories(logFolder);
  Job job(program, arguments, logFolder);
  EXPECT_TRUE(job.started()) << program;
  if (!job.started()) return {DWORD(-1), {}, {}, 0};
  EXPECT_TRUE(job.finish()) << arguments;
  return {job.exitCode(), job.out(), job.err(), job.windowsSeen()};
}

// The processes of these names still running after waiting for them at most `milliseconds`, each
// with its id and its parent's; nothing once none runs. The test's machine is its own, so every
// such process is one the builds started.
std::string stillRunning(const std::set<std::string>& names, DWORD milliseconds) {
  const ULONGLONG until = GetTickCount64() + milliseconds;
  for (;;) {
    std::string found;
    const core::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (bool more = snapshot && Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry))
      if (names.contains(entry.szExeFile))
        found += std::string(entry.szExeFile) + " " + std::to_string(entry.th32ProcessID) + " of " +
                 std::to_string(entry.th32ParentProcessID) + "; ";
    if (found.empty() || GetTickCount64() > until) return found;
    Sleep(20);
  }
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A build expected to succeed. 7-Zip under Wine now and then ends an update with a failing code
// (seen with a sharing violation on the archive it replaces): building again is the author's
// remedy, and a fault of the build itself fails the second time too.
bool archiverFailed(const Ran& ran) { return ran.exitCode == 3 && contains(ran.err, "7z.exe ended with exit code"); }

Ran runBuild(const std::string& arguments, const std::string& logFolder) {
  const Ran ran = runBrindlec(arguments, logFolder);
  return archiverFailed(ran) ? runBrindlec(arguments, logFolder) : ran;
}

// The window's Package it! of the project, once more when it failed: 7-Zip under Wine now and then
// fails it as above, or cmd cannot start 7z.exe (9009).
std::optional<std::string> packageItInWindow(const velmora::bench::FrontEndProject& project) {
  const std::optional<std::string> package = velmora::bench::packageWithFrontEnd(project);
  return package ? package : velmora::bench::packageWithFrontEnd(project);
}

// A finished build as it ended, or its second run when 7-Zip failed it as above.
Ran settled(const Job& job, const std::string& arguments, const std::string& logFolder) {
  const Ran ran{job.exitCode(), job.out(), job.err(), job.windowsSeen()};
  return archiverFailed(ran) ? runBrindlec(arguments, logFolder) : ran;
}

// The archive's entries as the real 7z.exe lists them: path, size and CRC, in name order.
std::vector<std::string> listing(const std::string& package, const std::string& logFolder) {
  const Ran listed = runBrindlec("l -slt " + quoted(package), logFolder, dist() + "\\7z\\7z.exe");
  EXPECT_EQ(listed.exitCode, 0u) << package << "\n" << joined(listed.out);
  std::vector<std::string> entries;
  std::string path, size, crc;
  bool inEntries = false;
  for (const std::string& line : listed.out) {
    if (line.starts_with("----------")) inEntries = true;
    if (!inEntries) continue;
    if (line.starts_with("Path = ")) path = line.substr(7);
    if (line.starts_with("Size = ")) size = line.substr(7);
    if (line.starts_with("CRC = ")) crc = line.substr(6);
    // Each save names its integrity list anew (its last letter): the list is known by its ending.
    if (path.ends_with(".hsh")) path = "<integrity list>.hsh";
    if (line.empty() && !path.empty()) {
      entries.push_back(path + " " + size + " " + crc);
      path.clear();
      size.clear();
      crc.clear();
    }
  }
  if (!path.empty()) entries.push_back(path + " " + size + " " + crc);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Every file below a folder with its bytes, to see that nothing changed.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    files[path] = entry.is_regular_file() ? velmora::test::readWholeFile(path).value_or("?") : "<folder>";
  }
  return files;
}

// A text in the ANSI code page, which the programs and their command lines use.
std::string ansi(const wchar_t* text) {
  char bytes[256] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

// A project that passes every check, written as a build machine writes one from a template (no
// integrity list: the front end never saved it): the fixture with a publisher, a package name and
// the default install location, in a workspace of its own, where the front end keeps its projects.
std::string goodProject(const std::string& name, const std::string& appName = "Fixture App") {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(name + " project");
  core::InstallerSettings settings = fixture.settings;
  settings.appName = appName;
  settings.publisherName = "Fixture Publisher";
  settings.packageFileName = "Fixture Setup %version.exe";
  settings.defaultInstallLocation = "<>";
  velmora::test::writeWholeFile(fixture.folder + "\\mainsettings.cfg", core::formatSettingsFile(settings));
  const std::string folder = velmora::test::scratchFolder(name) + "\\myinstallers\\" + settings.appName;
  fs::create_directories(fs::path(folder).parent_path());
  fs::rename(fixture.folder, folder);
  return folder;
}

void setSettingsLine(const std::string& folder, int number, const std::string& text) {
  const std::string path = folder + "\\mainsettings.cfg";
  std::vector<std::string> lines = linesOf(velmora::test::readWholeFile(path).value_or(""));
  lines.resize(std::max<std::size_t>(lines.size(), number));
  lines[number - 1] = text;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  velmora::test::writeWholeFile(path, bytes);
}

std::string logs(const std::string& name) { return velmora::test::scratchFolder("logs-" + name); }

TEST(ConsoleBuild, CommandLinesThatBuildNothingSayWhyWithTheirExitCode) {
  const std::string empty = velmora::test::scratchFolder("empty project");
  struct Case {
    std::string arguments;
    DWORD exitCode;
    std::string said;  // on standard output for 0, else on standard error
  };
  const Case cases[] = {
      {"/?", 0, "brindlec.exe <project file or project folder>"},
      {"", 1, "no project is named"},
      {"C:\\W\\App /x", 1, "unknown switch \"/x\""},
      {"C:\\W\\App /level:12", 1, "/level:12"},
      {"C:\\W\\App /version:", 1, "/version:"},
      {quoted(empty), 1, "mainsettings.cfg file not found"},
      {quoted(empty + "\\App.qmproj"), 1, "cannot be read"},
  };
  for (const Case& c : cases) {
    const Ran ran = runBrindlec(c.arguments, logs("command"));
    EXPECT_EQ(ran.exitCode, c.exitCode) << c.arguments;
    EXPECT_TRUE(contains(c.exitCode == 0 ? ran.out : ran.err, c.said)) << c.arguments << "\n"
                                                                       << joined(ran.out) << joined(ran.err);
    EXPECT_EQ(ran.windows, 0) << c.arguments;
  }
}

TEST(ConsoleBuild, BuildsThePackagePackageItBuildsAndShowsNoWindow) {
  // A blank and a letter outside ASCII in the project's folder and in the package's name.
  const velmora::bench::FrontEndProject project{.distFolder = dist(),
                                                .workspace = velmora::test::scratchFolder("console workspace"),
                                                .appName = ansi(L"Console Sample \u00c4pp"),
                                                .version = "1.0",
                                                .mainExecutable = velmora::bench::kMainExecutable};
  const std::string folder = velmora::bench::projectFolder(project);
  velmora::bench::writePayload(folder + "\\files", 30, 3, 2000);
  const std::optional<std::string> windowPackage = packageItInWindow(project);
  ASSERT_TRUE(windowPackage);
  const std::string windowCopy = velmora::test::scratchFolder("window package") + "\\package.exe";
  fs::rename(*windowPackage, windowCopy);

  const Ran ran = runBuild(quoted(folder + "\\" + project.appName + ".qmproj"), logs("sample"));
  ASSERT_EQ(ran.exitCode, 0u) << joined(ran.out) << joined(ran.err);
  EXPECT_EQ(ran.windows, 0);
  EXPECT_TRUE(ran.err.empty()) << joined(ran.err);
  ASSERT_FALSE(ran.out.empty());
  EXPECT_EQ(ran.out.back(), *windowPackage);
  EXPECT_EQ(ran.out.front(), "[20%] Saving project...");
  EXPECT_TRUE(contains(ran.out, "[35%] Packaging setup files..."));
  EXPECT_EQ(ran.out[ran.out.size() - 2], "[100%] Cleaning temporary files...");
  EXPECT_EQ(listing(*windowPackage, logs("list console")), listing(windowCopy, logs("list window")));
  for (const char* staged : {"install.exe", "uninstall.exe"}) EXPECT_FALSE(fs::exists(folder + "\\" + staged));

  // Quiet, with another version: only the path, and the version in the package's name and in the
  // settings it carries, while the project folder keeps every byte.
  const std::map<std::string, std::string> before = filesBelow(folder);
  const Ran quiet = runBuild(quoted(folder) + " /Q /VERSION:2.5 /level:9", logs("quiet"));
  ASSERT_EQ(quiet.exitCode, 0u) << joined(quiet.out) << joined(quiet.err);
  const std::string versioned = folder + "\\compiled\\Setup 2.5.exe";
  EXPECT_EQ(quiet.out, std::vector<std::string>{versioned});
  std::map<std::string, std::string> after = filesBelow(folder);
  EXPECT_EQ(std::erase_if(after, [](const auto& file) { return file.first.ends_with("Setup 2.5.exe"); }), 1u);
  EXPECT_EQ(after, before);
  const std::string unpacked = velmora::test::scratchFolder("versioned package");
  const Ran extracted =
      runBrindlec("x -y -o" + quoted(unpacked) + " " + quoted(versioned), logs("extract"), dist() + "\\7z\\7z.exe");
  ASSERT_EQ(extracted.exitCode, 0u) << joined(extracted.out);
  const std::vector<std::string> settings =
      linesOf(velmora::test::readWholeFile(unpacked + "\\mainsettings.cfg").value());
  ASSERT_GE(settings.size(), 16u);
  EXPECT_EQ(settings[15], "2.5");
  std::size_t lists = 0;
  for (const auto& entry : fs::directory_iterator(unpacked)) lists += entry.path().extension() == ".hsh";
  EXPECT_EQ(lists, 1u);
  EXPECT_EQ(listing(versioned, logs("list versioned")).size(), listing(*windowPackage, logs("list again")).size());
}

// cmd reads batch files in the OEM code page and expands a pair of "%" in what it reads: a project
// folder holding a letter outside ASCII (one the OEM code page has, one it lacks) or "%PATH%" is
// packed as written, by the window's build and the console's alike.
TEST(ConsoleBuild, LettersOutsideAsciiAndAPercentPairInTheProjectFolderArePackedAsWritten) {
  for (const wchar_t* name : {L"Console S\u00e3o App", L"Console %PATH% App", L"Console Z\u00fcrich App"}) {
    const velmora::bench::FrontEndProject project{.distFolder = dist(),
                                                  .workspace = velmora::test::scratchFolder("named workspace"),
                                                  .appName = ansi(name),
                                                  .version = "1.0",
                                                  .mainExecutable = velmora::bench::kMainExecutable};
    const std::string folder = velmora::bench::projectFolder(project);
    velmora::bench::writePayload(folder + "\\files", 5, 1, 500);
    const std::optional<std::string> windowPackage = packageItInWindow(project);
    ASSERT_TRUE(windowPackage) << project.appName;
    const std::vector<std::string> windowListing = listing(*windowPackage, logs("list named window"));
    EXPECT_TRUE(contains(windowListing, "files\\velmorabench.exe")) << project.appName;
    const Ran ran = runBuild(quoted(folder) + " /q", logs("named"));
    ASSERT_EQ(ran.exitCode, 0u) << project.appName << "\n" << joined(ran.out) << joined(ran.err);
    EXPECT_EQ(ran.out, std::vector<std::string>{*windowPackage});
    EXPECT_EQ(listing(*windowPackage, logs("list named console")), windowListing) << project.appName;
  }
}

TEST(ConsoleBuild, RefusedProjectsExitWithTwoNamingTheFieldAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::string& folder)> spoil;
    std::string arguments;
    std::string field;
  };
  const std::string appData(core::kAppDataLocationsList.item);
  const Case cases[] = {
      {"publisher", [](const std::string& f) { setSettingsLine(f, 2, ""); }, "", "publisher name"},
      {"package name", [](const std::string& f) { setSettingsLine(f, 35, "CON.exe"); }, "", "final package name"},
      {"application name", [](const std::string& f) { setSettingsLine(f, 1, "App|Name"); }, "", "application name"},
      {"version switch", [](const std::string& f) { setSettingsLine(f, 35, "Fixture Setup.exe"); }, " /version:1|2",
       "application version"},
      {"install location", [](const std::string& f) { setSettingsLine(f, 18, "C:\\windows"); }, "",
       "default install location"},
      {"application data",
       [](const std::string& f) { velmora::test::writeWholeFile(f + "\\appdatalocations.cfg", "..\\..\\Evil\r\n"); },
       "", appData},
  };
  for (const Case& c : cases) {
    const std::string folder = goodProject(std::string("refused ") + c.what);
    c.spoil(folder);
    const std::map<std::string, std::string> before = filesBelow(folder);
    const Ran ran = runBrindlec(quoted(folder) + c.arguments, logs("refused"));
    EXPECT_EQ(ran.exitCode, 2u) << c.what << "\n" << joined(ran.out) << joined(ran.err);
    ASSERT_FALSE(ran.err.empty()) << c.what;
    EXPECT_TRUE(ran.err.back().starts_with("Refused: ")) << ran.err.back();
    EXPECT_NE(ran.err.back().find(c.field), std::string::npos) << c.what << ": " << ran.err.back();
    EXPECT_TRUE(ran.out.empty()) << joined(ran.out);
    EXPECT_EQ(filesBelow(folder), before) << c.what;
    EXPECT_FALSE(fs::exists(folder + "\\compiled")) << c.what;
    EXPECT_EQ(ran.windows, 0) << c.what;
  }
}

TEST(ConsoleBuild, WithoutAnArchiverExitsWithThreeAndBuildsNothing) {
  const std::string copy = velmora::test::scratchFolder("dist without 7z");
  for (const auto& entry : fs::directory_iterator(dist()))
    if (entry.path().filename() != "7z")
      fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::recursive);
  const std::string folder = goodProject("no archiver");
  const Ran ran = runBrindlec(quoted(folder), logs("no archiver"), copy + "\\brindlec.exe");
  EXPECT_EQ(ran.exitCode, 3u) << joined(ran.out) << joined(ran.err);
  EXPECT_TRUE(contains(ran.err, "7-zip")) << joined(ran.err);
  EXPECT_FALSE(fs::exists(folder + "\\compiled\\Fixture Setup 1.0.exe"));
  EXPECT_EQ(ran.windows, 0);
}

TEST(ConsoleBuild, AProjectOutsideAWorkspaceCannotBeSavedAndExitsWithOne) {
  const std::string folder = velmora::test::makeProjectFixture("outside a workspace").folder;
  setSettingsLine(folder, 2, "Fixture Publisher");
  setSettingsLine(folder, 18, "<>");
  setSettingsLine(folder, 35, "Fixture Setup.exe");
  const Ran ran = runBrindlec(quoted(folder), logs("outside"));
  EXPECT_EQ(ran.exitCode, 1u) << joined(ran.out) << joined(ran.err);
  EXPECT_TRUE(contains(ran.err, "myinstallers")) << joined(ran.err);
}

// The names in a folder.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The size of each file in a folder, to see that nothing more is written there.
std::map<std::string, std::uintmax_t> sizesIn(const std::string& folder) {
  std::map<std::string, std::uintmax_t> sizes;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    sizes[entry.path().filename().string()] = entry.is_regular_file(error) ? entry.file_size(error) : 0;
  return sizes;
}

// A copy of the project for one killed build: its own files with the noise that keeps the
// archiver at work a while, and a "compiled" holding an earlier package and a module copied in halfway.
struct KilledCopy {
  std::string folder, compiled, package;
};

KilledCopy killedCopy(const std::string& name, const std::string& noise) {
  const std::string folder = goodProject(name);
  velmora::test::writeWholeFile(folder + "\\files\\noise.bin", noise);
  const KilledCopy copy{folder, folder + "\\compiled", folder + "\\compiled\\Fixture Setup 1.0.exe"};
  fs::create_directories(copy.compiled);
  velmora::test::writeWholeFile(copy.package, "the earlier package");
  velmora::test::writeWholeFile(copy.compiled + "\\vlm7C.tmp", "a module copied in halfway");
  return copy;
}

// Killed at moments from the save of the project to the join of the package, each found by a step's
// line or a file the build makes, a build leaves the earlier package as it was, a project that still
// loads, and nothing of it runs on; the next build clears what the killed one left in "compiled"
// (the file port's temporary file too, from copying the module in), which then holds the package alone.
// Each moment has a copy of the project of its own, so that the builds run at once.
TEST(ConsoleBuild, KilledBuildsLeaveTheEarlierPackageAndTheNextBuildClearsWhatTheyLeft) {
  // Enough that the archiver is at work a while when the build is killed, and that joining takes a while too;
  // packed at the fastest level, as it does not shrink, the archive grows as the files are read.
  constexpr std::size_t kNoise = 48u << 20;
  std::string noise(kNoise, '\0');
  std::uint32_t x = 7;
  for (char& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);

  struct Moment {
    const char* what;
    std::function<bool(const Job&, const KilledCopy&)> reached;
    DWORD after;  // milliseconds after it is reached
  };
  const auto line = [](const char* caption) {
    return [caption](const Job& job, const KilledCopy&) { return contains(job.out(), caption); };
  };
  // The archive grows in its temporary file while the application's files are packed.
  const auto grown = [](const char* name, std::uintmax_t bytes) {
    return [name, bytes](const Job&, const KilledCopy& copy) {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(copy.compiled + "\\" + name, error);
      return !error && size >= bytes;
    };
  };
  const Moment moments[] = {
      {"starting the save", line(kSaving.caption), 0},
      {"saving", line(kSaving.caption), 15},
      {"ending the save", line(kSaving.caption), 50},
      {"staging", line(kCopyingRootFiles.caption), 0},
      {"writing the first batch file", line(kApplicationRuntime.caption), 0},
      {"writing the second batch file", line(kSetupRuntime.caption), 0},
      {"starting the setup files' archiver", line(kPackagingSetup.caption), 0},
      {"packing the setup files", line(kPackagingSetup.caption), 300},
      {"starting the application files' archiver", line(kPackagingFolders.caption), 0},
      {"packing the first files", grown("package.7z.tmp", 1u << 20), 0},
      {"packing half the files", grown("package.7z.tmp", kNoise / 2), 0},
      {"packing the last files", grown("package.7z.tmp", kNoise * 7 / 8), 0},
      {"joining", grown("package.exe", 0), 0},
  };
  constexpr std::size_t kMoments = std::size(moments);
  const std::vector<KilledCopy> copies = [&] {
    std::vector<KilledCopy> made;
    for (std::size_t i = 0; i < kMoments; ++i) made.push_back(killedCopy("killed build " + std::to_string(i), noise));
    return made;
  }();
  noise = {};

  std::vector<std::unique_ptr<Job>> jobs;
  for (std::size_t i = 0; i < kMoments; ++i)
    jobs.push_back(std::make_unique<Job>(distBrindlec(), quoted(copies[i].folder) + " /level:1",
                                         logs(std::string("killed ") + moments[i].what)));
  std::vector<char> reached(kMoments, 0);  // a flag each watcher sets alone
  {
    std::vector<std::thread> watchers;
    for (std::size_t i = 0; i < kMoments; ++i)
      watchers.emplace_back([&, i] {
        Job& job = *jobs[i];
        reached[i] = job.started() && job.waitUntil([&] { return moments[i].reached(job, copies[i]); });
        if (reached[i]) Sleep(moments[i].after);
        job.kill();
      });
    for (std::thread& watcher : watchers) watcher.join();
  }
  for (std::size_t i = 0; i < kMoments; ++i)
    ASSERT_TRUE(reached[i]) << moments[i].what << "\n" << joined(jobs[i]->out()) << joined(jobs[i]->err());

  // The archivers and cmds go with their builds. A write of theirs already under way may still land
  // while they end, so what is left is taken once they are gone: then nothing more is written.
  EXPECT_EQ(stillRunning({"7z.exe", "cmd.exe"}, 10000), "");
  std::vector<std::map<std::string, std::uintmax_t>> left;
  for (const KilledCopy& copy : copies) left.push_back(sizesIn(copy.compiled));
  Sleep(1000);
  for (std::size_t i = 0; i < kMoments; ++i) {
    SCOPED_TRACE(moments[i].what);
    const KilledCopy& copy = copies[i];
    EXPECT_EQ(sizesIn(copy.compiled), left[i]);
    EXPECT_EQ(jobs[i]->windowsSeen(), 0);
    EXPECT_EQ(velmora::test::readWholeFile(copy.package), "the earlier package");
    // Each project file is the old one or the new one whole: the settings still name the publisher.
    const std::string settings = velmora::test::readWholeFile(copy.folder + "\\mainsettings.cfg").value_or("");
    EXPECT_EQ(core::readInstallerSettings(settings).publisherName, "Fixture Publisher");
    for (const char* staged : {"install.exe", "uninstall.exe"}) EXPECT_FALSE(fs::exists(copy.folder + "\\" + staged));
  }

  // The noise kept the archiver at work for the kills; the next builds, all at once, need none of it.
  std::vector<std::unique_ptr<Job>> next;
  for (std::size_t i = 0; i < kMoments; ++i) {
    fs::remove(copies[i].folder + "\\files\\noise.bin");
    next.push_back(std::make_unique<Job>(distBrindlec(), quoted(copies[i].folder) + " /q /level:1",
                                         logs("after the kill " + std::to_string(i))));
  }
  for (std::size_t i = 0; i < kMoments; ++i) {
    SCOPED_TRACE(moments[i].what);
    ASSERT_TRUE(next[i]->finish());
    const Ran ran = settled(*next[i], quoted(copies[i].folder) + " /q /level:1", logs("after the kill again"));
    ASSERT_EQ(ran.exitCode, 0u) << joined(ran.out) << joined(ran.err);
    EXPECT_EQ(namesIn(copies[i].compiled), std::set<std::string>{"Fixture Setup 1.0.exe"});
    EXPECT_NE(velmora::test::readWholeFile(copies[i].package), "the earlier package");
  }
}

// Two builds of one project started together (two jobs on one workspace): one builds the package
// and the other ends at once with 3 and its line, or both build it one after the other; either
// way "compiled" holds the package and nothing else.
TEST(ConsoleBuild, TwoBuildsOfOneProjectStartedTogetherLeaveThePackageAlone) {
  const std::string folder = goodProject("same project twice");
  velmora::bench::writePayload(folder + "\\files", 300, 10, 4000);
  for (int round = 0; round < 2; ++round) {
    Job one(distBrindlec(), quoted(folder) + " /q", logs("twice 1"));
    Job two(distBrindlec(), quoted(folder) + " /q", logs("twice 2"));
    ASSERT_TRUE(one.finish());
    ASSERT_TRUE(two.finish());
    int built = 0;
    for (const Job* job : {&one, &two}) {
      if (job->exitCode() == 0) {
        ++built;
        EXPECT_EQ(job->out(), std::vector<std::string>{folder + "\\compiled\\Fixture Setup 1.0.exe"});
        continue;
      }
      EXPECT_EQ(job->exitCode(), 3u) << joined(job->err());
      EXPECT_EQ(job->err().size(), 1u) << joined(job->err());
      EXPECT_TRUE(contains(job->err(), "another build of this project is running")) << joined(job->err());
      EXPECT_TRUE(job->out().empty()) << joined(job->out());
    }
    EXPECT_GE(built, 1) << "round " << round;
    EXPECT_EQ(namesIn(folder + "\\compiled"), std::set<std::string>{"Fixture Setup 1.0.exe"}) << "round " << round;
    EXPECT_TRUE(contains(listing(folder + "\\compiled\\Fixture Setup 1.0.exe", logs("list twice")), "app.exe"));
  }
}

// An archiver that fails names its exit code, what it was adding and its last lines, at its step;
// the earlier package stays. (Something of the archive's name that is no file: 7-Zip cannot open it.)
TEST(ConsoleBuild, AFailingArchiverIsNamedWithItsStepCodeFileAndLastLines) {
  const std::string folder = goodProject("archiver fails");
  const std::string package = folder + "\\compiled\\Fixture Setup 1.0.exe";
  fs::create_directories(folder + "\\compiled\\package.7z\\in the way");
  velmora::test::writeWholeFile(package, "the earlier package");
  const Ran ran = runBrindlec(quoted(folder), logs("archiver fails"));
  EXPECT_EQ(ran.exitCode, 3u) << joined(ran.out) << joined(ran.err);
  ASSERT_EQ(ran.err.size(), 1u) << joined(ran.err);
  const std::string& line = ran.err[0];
  EXPECT_TRUE(
      line.starts_with("The package could not be built at \"Packaging setup files\": 7z.exe ended with exit "
                       "code 2 on \"" +
                       folder + "\\"))
      << line;
  EXPECT_NE(line.find(".hsh\"; its last lines: "), std::string::npos) << line;
  EXPECT_NE(line.find("package.7z"), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with("The previous package, if any, was left in place.")) << line;
  EXPECT_EQ(velmora::test::readWholeFile(package), "the earlier package");
}

TEST(ConsoleBuild, TwoProjectsBuildAtOnce) {
  const std::string first = goodProject("at once 1"), second = goodProject("at once 2");
  Job firstJob(distBrindlec(), quoted(first) + " /q", logs("at once 1"));
  Job secondJob(distBrindlec(), quoted(second) + " /q", logs("at once 2"));
  ASSERT_TRUE(firstJob.finish());
  ASSERT_TRUE(secondJob.finish());
  const Ran one = settled(firstJob, quoted(first) + " /q", logs("again 1"));
  const Ran two = settled(secondJob, quoted(second) + " /q", logs("again 2"));
  EXPECT_EQ(one.exitCode, 0u) << joined(one.err);
  EXPECT_EQ(two.exitCode, 0u) << joined(two.err);
  EXPECT_EQ(one.out, std::vector<std::string>{first + "\\compiled\\Fixture Setup 1.0.exe"});
  EXPECT_EQ(two.out, std::vector<std::string>{second + "\\compiled\\Fixture Setup 1.0.exe"});
  EXPECT_TRUE(contains(listing(first + "\\compiled\\Fixture Setup 1.0.exe", logs("list 1")), "app.exe"));
  EXPECT_TRUE(contains(listing(second + "\\compiled\\Fixture Setup 1.0.exe", logs("list 2")), "app.exe"));
}

// A value as the C runtime reads it back from a command line: its quotes escaped.
std::string escapedQuotes(const std::string& text) {
  std::string escaped;
  for (const char c : text) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
  return escaped;
}

std::string hostQuoted(const std::string& path) { return "'" + velmora::test::hostPath(path) + "'"; }

// A build machine's signing tool: the test signer beside this program (the host's osslsigncode)
// with a throwaway certificate of its own.
struct Signer {
  std::string folder;  // of the certificate, where the signer records each file it is given
  std::string certificate;

  // The sign command; a key that is not there fails it on the first file, a refused name on that file.
  std::string command(const std::string& key = "key.pem", const std::string& refused = {}) const {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string bin = fs::path(self).parent_path().string();
    return quoted(bin + "\\velmora_test_signer.exe") + " " + quoted(certificate) + " " + quoted(folder + "\\" + key) +
           " {file}" + (refused.empty() ? "" : " " + refused);
  }
  std::vector<std::string> filesGiven() const {
    return linesOf(velmora::test::readWholeFile(folder + "\\signed.txt").value_or(""));
  }
  bool verifies(const std::string& file) const {
    return velmora::test::runOnHost(
               "osslsigncode verify -CAfile " + hostQuoted(certificate) + " -in " + hostQuoted(file), folder) == 0;
  }
};

Signer makeSigner(const std::string& name) {
  const Signer signer{.folder = velmora::test::scratchFolder(name),
                      .certificate = velmora::test::scratchFolder(name) + "\\cert.pem"};
  EXPECT_EQ(
      velmora::test::runOnHost("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Velmora.test -addext "
                               "extendedKeyUsage=codeSigning -keyout " +
                                   hostQuoted(signer.folder + "\\key.pem") + " -out " + hostQuoted(signer.certificate),
                               signer.folder),
      0);
  return signer;
}

// A project whose folder holds "&" and "%" signed by a real tool, the package written to a folder
// not there yet whose name holds "&", a blank and a letter outside ASCII: the tool receives the
// real paths of the staged programs and of the package, the package and the two programs inside it
// verify, and the package installs.
TEST(ConsoleBuild, ARealToolSignsTheProgramsAndThePackageWhichGoesToTheOutFolderAndInstalls) {
  const Signer signer = makeSigner("signer");
  const std::string folder = goodProject("Tom & Jerry 100%");
  const std::string out = velmora::test::scratchFolder("out") + "\\" + ansi(L"Out & M\u00fcller builds") + "\\nested";
  const Ran ran =
      runBuild(quoted(folder) + " /q /level:1 /sign:\"" + escapedQuotes(signer.command()) + "\" /out:" + quoted(out),
               logs("signed"));
  ASSERT_EQ(ran.exitCode, 0u) << joined(ran.out) << joined(ran.err);
  const std::string package = out + "\\Fixture Setup 1.0.exe";
  EXPECT_EQ(ran.out, std::vector<std::string>{package});
  EXPECT_EQ(ran.windows, 0);
  EXPECT_FALSE(fs::exists(folder + "\\compiled\\Fixture Setup 1.0.exe"));

  // A build that 7-Zip failed under Wine runs once more (runBuild), after signing its two programs:
  // the last three files the tool received are those of the build that made the package.
  std::vector<std::string> given = signer.filesGiven();
  ASSERT_TRUE(given.size() == 3u || given.size() == 5u) << joined(given);
  given.erase(given.begin(), given.end() - 3);
  EXPECT_NE(given[0].find("\\brindlec-"), std::string::npos) << given[0];
  EXPECT_TRUE(given[0].ends_with("\\install.exe")) << given[0];
  EXPECT_EQ(given[1], fs::path(given[0]).parent_path().string() + "\\uninstall.exe");
  EXPECT_EQ(given[2], folder + "\\compiled\\package.exe");

  EXPECT_TRUE(signer.verifies(package));
  const std::string unpacked = velmora::test::scratchFolder("signed programs");
  (void)runBrindlec("x -y -o" + quoted(unpacked) + " " + quoted(package) + " install.exe uninstall.exe",
                    logs("extract signed"), dist() + "\\7z\\7z.exe");
  for (const char* program : {"install.exe", "uninstall.exe"}) {
    ASSERT_TRUE(fs::exists(unpacked + "\\" + program)) << program;
    EXPECT_TRUE(signer.verifies(unpacked + "\\" + program)) << program;
  }

  // On the system drive, as the folder box takes it.
  const std::string installed = "C:\\Velmora Console Signed\\Fixture";
  const std::string report = logs("install signed") + "\\report.txt";
  const Ran install = runBrindlec("/quiet /acceptlicense /dir:" + quoted(installed) + " /report:" + quoted(report),
                                  logs("install signed"), package);
  EXPECT_EQ(install.exitCode, 0u) << velmora::test::readWholeFile(report).value_or("no report");
  EXPECT_EQ(install.windows, 0);
  EXPECT_EQ(velmora::test::readWholeFile(installed + "\\app.exe"), "MZ fixture program");
}

// A sign command that fails on the installer (the tool finds no key) or only on the package ends
// the build with 3 and its line: no package takes the name, the earlier one stays byte for byte,
// "compiled" holds nothing new and the out folder is not made.
TEST(ConsoleBuild, AFailingSignCommandEndsWithThreeAndLeavesTheEarlierPackage) {
  const Signer signer = makeSigner("failing signer");
  const std::string folder = goodProject("sign fails");
  const std::string compiled = folder + "\\compiled";
  fs::create_directories(compiled);
  velmora::test::writeWholeFile(compiled + "\\Fixture Setup 1.0.exe", "the earlier package");
  const std::string out = velmora::test::scratchFolder("failed out") + "\\new";
  struct Case {
    std::string command;
    std::string failure;  // the line's start
    std::string said;     // by the tool, in the build's output and the line's last lines
  };
  const Case cases[] = {
      {signer.command("missing.pem"),
       "The package could not be built at \"Signing install.exe and uninstall.exe\": the sign command ended with "
       "exit code ",
       ""},
      {signer.command("key.pem", "package.exe"),
       "The package could not be built at \"Signing the package\": the sign command ended with exit code 7 on \"" +
           compiled + "\\package.exe\"",
       "velmora_test_signer: this file is refused"},
  };
  for (const Case& c : cases) {
    const Ran ran =
        runBuild(quoted(folder) + " /level:1 /sign:\"" + escapedQuotes(c.command) + "\" /out:" + quoted(out),
                 logs("sign fails"));
    EXPECT_EQ(ran.exitCode, 3u) << joined(ran.out) << joined(ran.err);
    ASSERT_EQ(ran.err.size(), 1u) << joined(ran.err);
    EXPECT_TRUE(ran.err[0].starts_with(c.failure)) << ran.err[0];
    EXPECT_NE(ran.err[0].find("; its last lines: " + c.said), std::string::npos) << ran.err[0];
    EXPECT_TRUE(contains(ran.out, c.said)) << joined(ran.out);
    EXPECT_EQ(velmora::test::readWholeFile(compiled + "\\Fixture Setup 1.0.exe"), "the earlier package");
    EXPECT_EQ(namesIn(compiled), std::set<std::string>{"Fixture Setup 1.0.exe"});
    EXPECT_FALSE(fs::exists(out));
  }
}

// An argument as a caller that passes its arguments as a list writes it on the command line
// (Python's subprocess): its quotes escaped as letters, the whole in quotes where it holds a blank.
std::string listed(const std::string& argument) {
  std::string written;
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '"') written.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    written += c;
  }
  if (argument.find_first_of(" \t") == std::string::npos) return written;
  return "\"" + written + std::string(backslashes, '\\') + "\"";
}

// The README's /sign:"COMMAND {file}" and /out:"FOLDER" with their quotes, as a list hands them on
// (the quotes reach the program) and through cmd /c, typed or listed: each build signs with the
// command and writes the package into the folder.
TEST(ConsoleBuild, QuotedSignAndOutValuesWorkHandedOnAsAListOrThroughCmd) {
  const std::string folder = goodProject("quoted values");
  const std::string sign = "/sign:\"cmd /c echo signing {file}\"";
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string cmd = std::string(system) + "\\cmd.exe";
  const std::string outs = velmora::test::scratchFolder("quoted outs");
  struct Case {
    std::string how;
    std::string program;
    std::function<std::string(const std::string&)> arguments;  // of the out folder
  };
  const Case cases[] = {
      {"list", distBrindlec(),
       [&](const std::string& out) {
         return listed(folder) + " " + listed(sign) + " " + listed("/out:" + quoted(out));
       }},
      {"cmd typed", cmd,
       [&](const std::string& out) {
         return "/c \"" + quoted(distBrindlec()) + " " + quoted(folder) + " " + sign + " /out:" + quoted(out) + "\"";
       }},
      {"cmd listed", cmd,
       [&](const std::string& out) {
         return "/c \"" + quoted(distBrindlec()) + " " + listed(folder) + " " + listed(sign) + " " +
                listed("/out:" + quoted(out)) + "\"";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string out = outs + "\\" + c.how + " out";
    Ran ran = runBrindlec(c.arguments(out), logs("quoted " + c.how), c.program);
    if (archiverFailed(ran)) ran = runBrindlec(c.arguments(out), logs("quoted " + c.how), c.program);
    ASSERT_EQ(ran.exitCode, 0u) << c.arguments(out) << "\n" << joined(ran.out) << joined(ran.err);
    ASSERT_FALSE(ran.out.empty());
    EXPECT_EQ(ran.out.back(), out + "\\Fixture Setup 1.0.exe");
    EXPECT_TRUE(fs::exists(out + "\\Fixture Setup 1.0.exe"));
    EXPECT_TRUE(contains(ran.out, "signing \"" + folder + "\\compiled\\package.exe\"")) << joined(ran.out);
  }
}

// A build for another version installs, of a project the front end never saved (no integrity list
// in its folder, which stays as it was) and of one it saved (whose list is of the saved version):
// each package carries the list of the settings it carries, and the machine takes it as that version.
TEST(ConsoleBuild, VersionedBuildsInstallAsThatVersionWhetherOrNotTheProjectWasSaved) {
  const std::string folder = goodProject("versioned", "Versioned App");
  ASSERT_TRUE(velmora::test::integrityListsIn(folder).empty());
  const std::string installed = "C:\\Velmora Console Versioned\\App";
  const std::string entry = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Versioned App";
  const auto buildAndInstall = [&](const std::string& version) {
    const std::map<std::string, std::string> before = filesBelow(folder);
    const Ran ran = runBuild(quoted(folder) + " /q /level:1 /version:" + version, logs("versioned " + version));
    ASSERT_EQ(ran.exitCode, 0u) << joined(ran.out) << joined(ran.err);
    const std::string package = folder + "\\compiled\\Fixture Setup " + version + ".exe";
    EXPECT_EQ(ran.out, std::vector<std::string>{package});
    // The package lands in "compiled", which the build makes where it is missing.
    std::map<std::string, std::string> after = filesBelow(folder);
    EXPECT_EQ(after.erase(package), 1u);
    if (!before.contains(folder + "\\compiled")) {
      EXPECT_EQ(after.erase(folder + "\\compiled"), 1u);
    }
    EXPECT_EQ(after, before);
    const std::string report = logs("install " + version) + "\\report.txt";
    const Ran install = runBrindlec("/quiet /acceptlicense /dir:" + quoted(installed) + " /report:" + quoted(report),
                                    logs("install " + version), package);
    EXPECT_EQ(install.exitCode, 0u) << velmora::test::readWholeFile(report).value_or("no report");
    EXPECT_EQ(core::GetRegistryString(entry, "DisplayVersion", ""), version);
  };
  buildAndInstall("3.1");

  // Saved by a build of the project's own version, the folder holds the list of version 1.0.
  const Ran saved = runBuild(quoted(folder) + " /q /level:1", logs("saved"));
  ASSERT_EQ(saved.exitCode, 0u) << joined(saved.err);
  ASSERT_EQ(velmora::test::integrityListsIn(folder).size(), 1u);
  buildAndInstall("3.2");
  EXPECT_EQ(velmora::test::readWholeFile(installed + "\\app.exe"), "MZ fixture program");
}

}  // namespace
}  // namespace frontend
