// End to end under Wine: the distribution's 7z.exe packs a project tree as the
// package build does, "copy /b" joins the module and the archive, and the
// joined package runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "sfx/tests/test_archives.h"
#include "tests/support/host_command.h"
#include "tests/support/test_paths.h"

namespace sfx::test {
namespace {

// Returns the folder of the running test executable, taken from the path of the current process's
// module; fixture programs such as sfx_installer_fixture are looked up beside it.
fs::path binFolder() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path();
}

// exitCode starts at 0xFFFFFFFF, so a package that never started matches neither of the codes the
// tests expect (7 from the installer, 1 from a refusal); errors collects a timeout note followed
// by whatever the package wrote to standard error.
struct PackageRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::string errors;
};

// Runs the package with its temporary folder pointed at `temp` and the fake
// installer's record at `record`; standard error is captured.
PackageRun runPackage(const fs::path& package, const fs::path& temp, const fs::path& record, const fs::path& errors,
                      const std::wstring& arguments = L"/quiet") {
  // These variables are set on the test process itself and reach the package because
  // CreateProcessW below gets a null environment, which makes the child inherit the parent's; they
  // stay set for every later run in this process.
  SetEnvironmentVariableW(L"TMP", temp.wstring().c_str());
  SetEnvironmentVariableW(L"TEMP", temp.wstring().c_str());
  SetEnvironmentVariableW(L"SFX_TEST_RECORD", record.wstring().c_str());
  // An inheritable handle, together with the TRUE inherit flag passed to CreateProcessW, lets the
  // child write to the error file as its standard error.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // CREATE_ALWAYS empties the file left by an earlier run, so one run's errors never show up in
  // the next; the share flags allow it to be read back below.
  HANDLE err = CreateFileW(errors.wstring().c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Only standard error is redirected; standard input and output stay unset.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = err;
  // The package path is quoted so folders with spaces work; the arguments follow after one space
  // exactly as given, e.g. "/quiet".
  std::wstring command = L"\"" + package.wstring() + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  PackageRun run;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    // A package that waits for something (a message box) must fail the test, not hang it.
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
      // The second wait lets the termination finish, so the exit code read below is normally the 1
      // given here rather than a still-running status.
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 10000);
      // The note is stored before the file's contents are appended, so it comes first in errors.
      run.errors = "the package did not finish\n";
    }
    // Reached only when the process started; otherwise exitCode keeps 0xFFFFFFFF.
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // The handle is closed before reading so the file holds everything the child wrote; readBytes
  // takes the whole file.
  CloseHandle(err);
  const std::vector<uint8_t> text = readBytes(errors);
  run.errors.append(text.begin(), text.end());
  return run;
}

// Starts `program` with `arguments` and goes on; false when it cannot start.
bool startProgram(const fs::path& program, const std::wstring& arguments, PROCESS_INFORMATION& process) {
  // Unlike runPackage, no space is put between the quoted path and the arguments, so callers pass
  // an empty string or their own leading space, as in " /linger". No handles are inherited, and
  // the caller must close both handles in process.
  std::wstring command = L"\"" + program.wstring() + L"\"" + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
}

// Passes the narrow form of the path to the support library's hostPath; the result is used in
// commands run on the host, such as openssl and osslsigncode.
std::string hostPath(const fs::path& path) { return velmora::test::hostPath(path.string()); }

// A host command with its output and status in the test's work folder.
int runOnHost(const std::string& command, const fs::path& work) {
  return velmora::test::runOnHost(command, work.string());
}

// The module the package build joins with the archive: data/package2 under the folder named by
// VELMORA_DIST_DIR.
fs::path distModule() { return fs::path(velmora::test::environment("VELMORA_DIST_DIR")) / "data" / "package2"; }

// The libraries a program's import table binds when it starts.
std::set<std::string> startImports(const fs::path& program) {
  const std::vector<uint8_t> image = readBytes(program);
  // Reads a value of the type of `value` at `offset` when it fits inside the file; otherwise it
  // returns the value passed in, a zeroed default. A truncated or odd file therefore yields zeros
  // instead of reads past the end.
  auto at = [&](size_t offset, auto value) {
    if (offset + sizeof value <= image.size()) std::memcpy(&value, &image[offset], sizeof value);
    return value;
  };
  // Offset 0x3C of the DOS header holds the file offset of the NT headers; the 4 added below skips
  // the "PE\0\0" signature that starts them.
  const size_t nt = at(0x3C, uint32_t{});
  const size_t optional = nt + 4 + sizeof(IMAGE_FILE_HEADER);
  // The section table starts right after the optional header, whose size is stored in the file
  // header.
  const size_t sections = optional + at(nt + 4 + offsetof(IMAGE_FILE_HEADER, SizeOfOptionalHeader), uint16_t{});
  const size_t sectionCount = at(nt + 4 + offsetof(IMAGE_FILE_HEADER, NumberOfSections), uint16_t{});
  // Maps an RVA to a file offset through the section containing it. For example, rva 0x2010 in a
  // section with VirtualAddress 0x2000 and PointerToRawData 0x600 gives 0x610. An RVA in no
  // section maps to image.size(), which ends the loops below at once.
  auto fileOffset = [&](uint32_t rva) -> size_t {
    for (size_t i = 0; i < sectionCount; ++i) {
      const auto header = at(sections + i * sizeof(IMAGE_SECTION_HEADER), IMAGE_SECTION_HEADER{});
      if (rva >= header.VirtualAddress && rva < header.VirtualAddress + header.Misc.VirtualSize)
        return rva - header.VirtualAddress + header.PointerToRawData;
    }
    return image.size();
  };
  // The optional header is read with the PE32+ layout, so the data directory offset assumes a
  // 64-bit image.
  const auto imports = at(optional + offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory) +
                              IMAGE_DIRECTORY_ENTRY_IMPORT * sizeof(IMAGE_DATA_DIRECTORY),
                          IMAGE_DATA_DIRECTORY{});
  std::set<std::string> names;
  // Descriptors follow one another until one with a zero Name, which ends the table, or until the
  // end of the file.
  for (size_t d = fileOffset(imports.VirtualAddress); d < image.size(); d += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto descriptor = at(d, IMAGE_IMPORT_DESCRIPTOR{});
    if (descriptor.Name == 0) break;
    std::string name;
    // Names are upper-cased so the expected set can be compared without regard to how the image
    // spells them; reading stops at the terminating zero or the end of the file.
    for (size_t c = fileOffset(descriptor.Name); c < image.size() && image[c] != 0; ++c)
      name += char(std::toupper(image[c]));
    names.insert(name);
  }
  return names;
}

// Each test gets a scratch folder named after itself, with a project tree like one the package
// build packs and an empty temp folder that serves as the package's TMP and TEMP.
class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    work_ = velmora::test::scratchFolder("sfx_package_" + name);
    project_ = work_ / "project";
    writeText(project_ / "mainsettings.cfg", "My App\r\n");
    writeText(project_ / "packages.cfg", "");
    fs::create_directories(project_);
    // The tests below expect this fixture installer to exit with 7 and to write the file named by
    // SFX_TEST_RECORD. That file holds lines starting "cwd ", a line with its own folder, a line
    // starting "args ", and then a listing of the tree it sees.
    fs::copy_file(binFolder() / "sfx_installer_fixture" / "install.exe", project_ / "install.exe");
    // A large file, an accented name, an empty file and an empty folder are all things the
    // unpacking must reproduce; the listing comparison checks each of them.
    writeBytes(project_ / "files" / "app.exe", mixedBytes(400000, 3));
    writeText(project_ / "files" / "docs" / u8"caf\u00e9.txt", "menu");
    writeText(project_ / "files" / "empty.txt", "");
    fs::create_directories(project_ / "files" / "empty folder");
    fs::create_directories(project_ / "packages");
    writeText(project_ / "settingsset" / "settings.cfg", "1\r\n");
    fs::create_directories(work_ / "temp");
  }

  // As the build's two batch files do: one "a" run per item, then copy /b.
  fs::path build() {
    // EXPECT rather than ASSERT: a failed archive build still goes on to the join, and the run
    // reports what went wrong.
    const fs::path archive = work_ / "package.7z";
    EXPECT_TRUE(
        makeArchive(archive, {project_ / "mainsettings.cfg", project_ / "packages.cfg", project_ / "install.exe",
                              project_ / "files", project_ / "packages", project_ / "settingsset"}));
    return join(archive);
  }

  // copy /b concatenates the module and then the archive byte for byte into package.exe; removing
  // the old package first keeps a stale one from surviving a failed copy.
  fs::path join(const fs::path& archive) {
    const fs::path module = distModule();
    const fs::path package = work_ / "package.exe";
    fs::remove(package);
    const std::string command =
        "cmd /c copy /b \"" + module.string() + "\" + \"" + archive.string() + "\" \"" + package.string() + "\" >NUL";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return package;
  }

  // Lists the project in the same form as the record's lines: "D <path>" for each folder and "F
  // <path> <size>" for each file, with paths relative to the project and in UTF-8. For example,
  // mainsettings.cfg gives "F mainsettings.cfg 8". The result is a set, so order does not matter.
  std::set<std::string> projectListing() {
    std::set<std::string> lines;
    for (const auto& item : fs::recursive_directory_iterator(project_)) {
      const auto relative = item.path().lexically_relative(project_).u8string();
      const std::string name(relative.begin(), relative.end());
      if (item.is_directory())
        lines.insert("D " + name);
      else
        lines.insert("F " + name + " " + std::to_string(fs::file_size(item.path())));
    }
    return lines;
  }

  fs::path work_, project_;
};

TEST_F(Package, UnpacksTheTreeRunsInstallThereWithItsSwitchesAndRemovesIt) {
  const fs::path package = build();
  // The quoted folder with a space and the doubled space before /report check that the command
  // tail reaches install.exe unchanged, not re-split or re-quoted.
  const std::wstring switches = L"/quiet /dir:\"D:\\My Apps\\Notes\" /options:desktop  /report:r.txt";
  const PackageRun run = runPackage(package, work_ / "temp", work_ / "record.txt", work_ / "errors.txt", switches);
  EXPECT_EQ(run.exitCode, 7u) << run.errors;  // the installer's own exit code
  EXPECT_EQ(run.errors, "");

  std::ifstream record(work_ / "record.txt");
  std::string line, cwd, self, args;
  // The record's first three lines are, in order, the working folder, install.exe's own folder and
  // its arguments; every line after them is part of the tree listing.
  std::getline(record, cwd);
  std::getline(record, self);
  std::getline(record, args);
  EXPECT_EQ(args, "args /quiet /dir:\"D:\\My Apps\\Notes\" /options:desktop  /report:r.txt");
  std::set<std::string> seen;
  while (std::getline(record, line)) seen.insert(line);
  ASSERT_EQ(cwd.rfind("cwd ", 0), 0u) << "install.exe did not run";
  // substr(4) drops "cwd " and substr(5) drops the five-character prefix of the second line,
  // leaving two folder paths that must be equal.
  EXPECT_EQ(cwd.substr(4), self.substr(5)) << "install.exe must run in its own folder";
  // The unpack folder must lie directly inside the folder named by TMP and TEMP.
  EXPECT_EQ(fs::path(cwd.substr(4)).parent_path(), work_ / "temp");
  EXPECT_EQ(seen, projectListing());
  EXPECT_TRUE(fs::is_empty(work_ / "temp")) << "the unpack folder is removed after install.exe ends";
}

TEST_F(Package, PackageSignedAfterJoiningRunsVerifiesAndIsRefusedWhenDamaged) {
  const fs::path package = build();
  const fs::path signedPackage = work_ / "signed.exe";
  // Single quotes protect paths with spaces in the host shell.
  const std::string key = "'" + hostPath(work_ / "key.pem") + "'", cert = "'" + hostPath(work_ / "cert.pem") + "'";
  // A throwaway certificate, made for this test only.
  ASSERT_EQ(runOnHost("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Velmora.test -addext "
                      "extendedKeyUsage=codeSigning -keyout " +
                          key + " -out " + cert,
                      work_),
            0);
  // Signing appends a certificate table after the joined archive; the verify step trusts the same
  // self-made certificate as its own CA.
  ASSERT_EQ(runOnHost("osslsigncode sign -certs " + cert + " -key " + key + " -n Velmora -in '" + hostPath(package) +
                          "' -out '" + hostPath(signedPackage) + "'",
                      work_),
            0);
  EXPECT_EQ(runOnHost("osslsigncode verify -CAfile " + cert + " -in '" + hostPath(signedPackage) + "'", work_), 0);

  // Signing must not stop the package from finding its archive or from running the installer.
  PackageRun run = runPackage(signedPackage, work_ / "temp", work_ / "record.txt", work_ / "errors.txt");
  EXPECT_EQ(run.exitCode, 7u) << run.errors;
  EXPECT_TRUE(fs::exists(work_ / "record.txt"));
  EXPECT_TRUE(fs::is_empty(work_ / "temp"));

  // A byte of the packed data, which lies between the module and the signature.
  const uint64_t moduleSize = fs::file_size(distModule());
  std::vector<uint8_t> bytes = readBytes(signedPackage);
  // Module size plus a third of the archive lands inside the packed data, before the signature.
  // For example, a 100000-byte module and a 30000-byte archive give byte 110000.
  bytes[size_t(moduleSize + fs::file_size(work_ / "package.7z") / 3)] ^= 0x40;
  const fs::path damaged = work_ / "damaged.exe";
  writeBytes(damaged, bytes);
  // With the old record removed, a missing record proves that install.exe never started.
  fs::remove(work_ / "record.txt");
  run = runPackage(damaged, work_ / "temp", work_ / "record.txt", work_ / "errors.txt");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_NE(run.errors.find("damaged"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(work_ / "record.txt")) << "install.exe must not start";
  EXPECT_TRUE(fs::is_empty(work_ / "temp"));
}

TEST_F(Package, LeftoverUnpackFoldersAreRemovedOnceNothingUsesThem) {
  const fs::path package = build();
  const fs::path temp = work_ / "temp";
  // Three names have the form "VelmoraSetup" plus eight hex digits; "VelmoraSetupOther" does not,
  // and it must be kept.
  const fs::path leftover = temp / "VelmoraSetup0000ABCD", claimed = temp / "VelmoraSetup0000BEEF",
                 busy = temp / "VelmoraSetup0000CAFE", notOurs = temp / "VelmoraSetupOther";
  writeText(leftover / "files" / "app.exe", "left behind");
  writeText(leftover / "install.exe", "left behind");
  // Read-only and hidden attributes must not keep the leftover folder from being removed.
  SetFileAttributesW((leftover / "install.exe").wstring().c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  writeText(claimed / "install.exe", "still unpacking");
  writeText(notOurs / "data.txt", "someone else's");
  // A run still unpacking holds its claim; a program started from an unpack
  // folder still runs from it.
  HANDLE claim = CreateFileW((temp / "VelmoraSetup0000BEEF.lock").wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // The lock is opened with no sharing and delete-on-close: while this handle is open no one else
  // can open it, and closing it later removes the file and with it the claim.
  ASSERT_NE(claim, INVALID_HANDLE_VALUE);
  fs::create_directories(busy);
  fs::copy_file(binFolder() / "sfx_installer_fixture" / "install.exe", busy / "install.exe");
  PROCESS_INFORMATION lingering{};
  // The lingering installer keeps its exe in use, so its folder cannot be deleted while it runs.
  ASSERT_TRUE(startProgram(busy / "install.exe", L" /linger", lingering));

  // On the first run only the unclaimed, unused leftover may go.
  PackageRun run = runPackage(package, temp, work_ / "record.txt", work_ / "errors.txt");
  EXPECT_EQ(run.exitCode, 7u) << run.errors;
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(claimed / "install.exe"));
  EXPECT_TRUE(fs::exists(busy / "install.exe"));
  EXPECT_TRUE(fs::exists(notOurs / "data.txt"));

  // Ending the lingering program and closing the claim frees both folders, so the second run must
  // remove them as well as its own unpack folder.
  TerminateProcess(lingering.hProcess, 0);
  WaitForSingleObject(lingering.hProcess, 10000);
  CloseHandle(lingering.hThread);
  CloseHandle(lingering.hProcess);
  CloseHandle(claim);
  run = runPackage(package, temp, work_ / "record.txt", work_ / "errors.txt");
  EXPECT_EQ(run.exitCode, 7u) << run.errors;
  std::set<std::string> left;
  // Only top-level names are listed; the lock file is gone once its handle is closed.
  for (const auto& item : fs::directory_iterator(temp)) left.insert(item.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{"VelmoraSetupOther"});
}

TEST_F(Package, DamagedPackageStartsNothingAndLeavesNothing) {
  const fs::path archive = work_ / "package.7z";
  ASSERT_TRUE(makeArchive(archive, {project_ / "install.exe", project_ / "files"}));
  std::vector<uint8_t> bytes = readBytes(archive);
  // The flip lands in the packed data, so it is caught during unpacking rather than while reading
  // the headers.
  bytes[bytes.size() / 3] ^= 0x40;  // inside the packed data: noticed while unpacking
  writeBytes(archive, bytes);
  // The join happens after the damage, so the module is intact and only the archive is bad.
  const PackageRun run = runPackage(join(archive), work_ / "temp", work_ / "record.txt", work_ / "errors.txt");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_NE(run.errors.find("damaged"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(work_ / "record.txt")) << "install.exe must not start";
  EXPECT_TRUE(fs::is_empty(work_ / "temp"));
}

// With "/passive" as with "/quiet" nobody is there to close a box: the failure goes to standard
// error (a box would hold the run past the wait and fail it).
TEST_F(Package, ModuleWithoutArchiveSaysSo) {
  fs::copy_file(distModule(), work_ / "bare.exe");
  // The uppercase switch is passed as is; if it were not taken as passive, a message box would
  // hold the run past runPackage's wait.
  for (const wchar_t* mode : {L"/quiet", L"/PASSIVE /acceptlicense"}) {
    const PackageRun run =
        runPackage(work_ / "bare.exe", work_ / "temp", work_ / "record.txt", work_ / "errors.txt", mode);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.errors.find("missing"), std::string::npos) << run.errors;
  }
}

// The window, shell and COM libraries cost a process start tens of
// milliseconds; a quiet run must not pay for them.
TEST(Module, StartsWithOnlyTheKernelAndTheCRuntime) {
  // Only the import table is read, so libraries loaded later at run time do not appear here.
  EXPECT_EQ(startImports(distModule()), (std::set<std::string>{"KERNEL32.DLL", "MSVCRT.DLL"}));
}

// Without "/quiet" a failure is shown in a message box, from the window
// library loaded when it is first needed.
TEST_F(Package, WithoutQuietAFailureIsShownInAMessageBox) {
  fs::copy_file(distModule(), work_ / "bare.exe");
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(startProgram(work_ / "bare.exe", L"", process));
  HWND box = nullptr;
  // Polls every 50 ms, up to 400 times, about twenty seconds.
  for (int waited = 0; waited < 400 && !box; ++waited) {
    Sleep(50);
    // "#32770" is the window class of standard dialogs, which message boxes use; the box is found
    // by its "Setup" title.
    box = FindWindowW(L"#32770", L"Setup");
  }
  // The process is ended before the ASSERT returns, so a failed test leaves no package running.
  if (!box) TerminateProcess(process.hProcess, 1);
  ASSERT_NE(box, nullptr) << "no message box appeared";
  DWORD owner = 0;
  // The owner check keeps a "Setup" dialog from some other process from passing the test.
  GetWindowThreadProcessId(box, &owner);
  EXPECT_EQ(owner, process.dwProcessId);
  wchar_t text[512] = {};
  // The text buffer's address travels through LPARAM. The first Static child with more than 20
  // characters is taken as the message, which skips short statics, and returning FALSE stops the
  // enumeration there.
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t className[16];
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 20) {
          GetWindowTextW(child, reinterpret_cast<wchar_t*>(found), 512);
          return FALSE;
        }
        return TRUE;
      },
      LPARAM(text));
  EXPECT_NE(std::wstring(text).find(L"missing"), std::wstring::npos);
  // Posting IDOK closes the box as if its button were pressed; the package should then exit with
  // 1.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  // A package still running after the wait is ended, so no process outlives the test.
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 1u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace sfx::test
