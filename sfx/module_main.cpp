// The self-extractor module: unpacks the 7z archive joined to its own file
// into a fresh temporary folder, runs install.exe there, then removes it.
// A folder that cannot be removed yet (a program started from it still runs)
// is removed by a later run.
//
// Modes for automated deployment: with "/quiet" on the command line no window
// or message box is shown, and with "/passive" only the unpacking's progress;
// in both a failure's message goes to standard error.
// Everything after the module's own name goes to install.exe as it was given.
// Exit code: install.exe's own, or on failure 1 (package unreadable, damaged,
// unsupported or refused), 2 (unpacking failed: disk, folder, memory) or
// 3 (install.exe could not be started).
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <string_view>

#include "core/formats/exit_codes.h"
#include "sfx/file_source.h"
#include "sfx/handle.h"
#include "sfx/messages.h"
#include "sfx/output_folder.h"
#include "sfx/pe_image.h"
#include "sfx/problem_report.h"
#include "sfx/progress_window.h"
#include "sfx/win32_threads.h"

namespace sfx {
namespace {

namespace codes = core::exit_codes;
constexpr char16_t kInstaller[] = u"install.exe";
// ERROR_ELEVATION_REQUIRED, which the MinGW headers lack.
constexpr DWORD kElevationRequired = 740;

std::string ansi(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

int fail(const UnpackProblem& problem, const std::wstring& folder) {
  const std::u16string& entry = problem.entry;
  reportProblem(messageFor(problem, ansi(std::wstring(entry.begin(), entry.end())), ansi(folder)));
  const bool unpacking = problem.status == UnpackStatus::WriteFailed || problem.status == UnpackStatus::OutOfMemory;
  return unpacking ? codes::kUnpackFailed : codes::kPackageRefused;
}

// The C runtime's own split of the command line: asking the shell for it would
// load the shell's libraries into every run.
bool switchGiven(const char* name) {
  for (int i = 1; i < __argc; ++i)
    if (lstrcmpiA(__argv[i], name) == 0) return true;
  return false;
}

// The command line after the program's own name, as Windows splits that name off: up to the
// closing quote of a quoted name, else up to the first blank.
std::wstring commandTail() {
  const std::wstring_view line = GetCommandLineW();
  std::size_t end = 0;
  if (!line.empty() && line.front() == L'"') {
    const std::size_t quote = line.find(L'"', 1);
    end = quote == std::wstring_view::npos ? line.size() : quote + 1;
  } else {
    end = std::min(line.find_first_of(L" \t"), line.size());
  }
  const std::size_t start = line.find_first_not_of(L" \t", end);
  return start == std::wstring_view::npos ? std::wstring() : std::wstring(line.substr(start));
}

std::optional<DWORD> waitForExit(HANDLE handle) {
  UniqueHandle process(handle);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = 0;
  if (!GetExitCodeProcess(process.get(), &code)) return std::nullopt;
  return code;
}

// An installer whose manifest asks for elevation is started through the shell,
// which asks the user; COM is set up for the shell's sake only then.
std::optional<DWORD> runElevated(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                                 bool unattended) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | (unattended ? SEE_MASK_FLAG_NO_UI : 0);
  start.lpVerb = L"open";
  start.lpFile = program.c_str();
  start.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
  start.lpDirectory = folder.c_str();
  start.nShow = SW_SHOWNORMAL;
  const bool started = ShellExecuteExW(&start) && start.hProcess;
  if (SUCCEEDED(com)) CoUninitialize();
  if (!started) return std::nullopt;
  return waitForExit(start.hProcess);
}

// Starts install.exe with the unpack folder as its working folder and waits for
// it, with the package's own switches. Started directly, the shell's libraries stay out of the
// module.
std::optional<DWORD> runInstaller(const std::wstring& folder, bool unattended) {
  const std::wstring program = folder + L"\\install.exe";
  const std::wstring arguments = commandTail();
  std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &process))
    return GetLastError() == kElevationRequired ? runElevated(program, arguments, folder, unattended) : std::nullopt;
  const UniqueHandle thread(process.hThread);
  return waitForExit(process.hProcess);
}

int run(bool quiet, bool unattended) {
  std::unique_ptr<FileSource> source = FileSource::open(ownProgramPath());
  const std::optional<uint64_t> imageEnd = source ? peImageEnd(*source) : std::nullopt;
  if (!imageEnd) return fail(problem(UnpackStatus::NoArchive), {});

  Archive archive;
  if (UnpackProblem p = readArchive(*source, *imageEnd, archive); p.failed()) return fail(p, {});
  if (UnpackProblem p = checkEntries(archive, kInstaller); p.failed()) return fail(p, {});

  const std::wstring temp = temporaryFolder();
  removeLeftoverFolders(temp);
  const std::optional<UnpackFolder> unpackFolder = createUniqueFolder(temp);
  if (!unpackFolder) return fail(problem(UnpackStatus::WriteFailed), temp);
  const std::wstring& folder = unpackFolder->path;

  UnpackProblem unpacked;
  {
    ProgressWindow progress(!quiet);
    OutputFolder tree(folder);
    Win32Threads threads, writerThreads;
    unpacked = unpackAll(*source, archive, tree, &progress, &threads, &writerThreads);
  }
  source.reset();
  if (unpacked.failed()) {
    removeFolderTree(folder);
    return fail(unpacked, folder);
  }

  const std::optional<DWORD> exitCode = runInstaller(folder, unattended);
  removeFolderTree(folder);
  if (!exitCode) {
    reportProblem(startFailedMessage(ansi(folder)));
    return codes::kInstallerNotStarted;
  }
  return int(*exitCode);
}

// DLLs come from the system folder only, never from the folder the package
// was downloaded to, where another program may have left a DLL of a system
// name. Windows 7 without its loader update lacks the call; leaving out the
// current folder is what it can do then.
void restrictDllSearch() {
  using SetDefaultDllDirectoriesProc = BOOL(WINAPI*)(DWORD);
  const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}

}  // namespace
}  // namespace sfx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  sfx::restrictDllSearch();
  const bool quiet = sfx::switchGiven("/quiet");
  // Nobody is there to press a message box's button in either mode.
  const bool unattended = quiet || sfx::switchGiven("/passive");
  sfx::setQuietReports(unattended);
  return sfx::run(quiet, unattended);
}
