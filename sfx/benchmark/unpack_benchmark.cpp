// Run by hand under Wine: what an end user waits for. Both sides do the same
// work, in alternating rounds: a package (module plus archive) run with "/quiet"
// as a process unpacks, starts install.exe and removes the folder; the other
// side runs "7z.exe x -mmt=1" of the same archive, starts the same install.exe
// the same way and removes the folder. Four trees: executables (system DLLs,
// about 100 MB), mixed text and executables (about 100 MB), 5,000 small text
// files, and 300 MB of text in 10 files. With a core count the package
// is held to that many cores. The trees are made and removed on the disk directly,
// outside the clock, as a test's fixture is.
//   unpack_benchmark.exe <7z.exe> <module> <install.exe> <empty work folder> [cores]
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sfx/handle.h"
#include "sfx/output_folder.h"
#include "tests/support/benchmark_rounds.h"
#include "tests/support/peak_memory.h"

namespace {

constexpr ULONGLONG kTreeBytes = 100ull << 20;
constexpr size_t kTextFileBytes = 256u << 10;
// The roads besides the two trees: many files each far cheaper to write than to create, and a
// few files each larger than a solid block of the archiver's.
constexpr int kSmallFiles = 5000;
constexpr size_t kSmallFileBytes = 8u << 10;
constexpr int kLargeFiles = 10;
constexpr size_t kLargeFileBytes = 30u << 20;
constexpr int kRounds = 5;
// The module's own failures; anything else is install.exe's code.
constexpr DWORD kPackageFailures[] = {1, 2, 3};

// Copies system DLLs into `tree` until about `bytes` are there.
ULONGLONG copyDlls(const std::wstring& tree, ULONGLONG bytes) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  WIN32_FIND_DATAW found;
  const sfx::UniqueFind find(FindFirstFileW((std::wstring(system) + L"\\*.dll").c_str(), &found));
  ULONGLONG total = 0;
  while (find && total < bytes) {
    const std::wstring from = std::wstring(system) + L"\\" + found.cFileName;
    if (CopyFileW(from.c_str(), (tree + L"\\" + found.cFileName).c_str(), FALSE)) total += found.nFileSizeLow;
    if (!FindNextFileW(find.get(), &found)) break;
  }
  return total;
}

// `files` text files of words, of about `fileBytes` each: the kind of sources and documents a
// program ships.
ULONGLONG writeTexts(const std::wstring& tree, int files, size_t fileBytes) {
  static const char* const kWords[] = {"install", "the ",  "value", "return", "window", "folder", "const ", "file",
                                       "struct",  "error", "{\r\n", "}\r\n",  "int ",   "for (",  "size",   "name"};
  uint32_t x = 12345;
  ULONGLONG total = 0;
  for (int n = 0; n < files; ++n) {
    std::string text;
    while (text.size() < fileBytes) {
      x = x * 1103515245u + 12345u;
      text += kWords[(x >> 16) % 16];
      if ((x >> 8) % 11 == 0) text += std::to_string(x % 1000);
    }
    const std::wstring file = tree + L"\\text" + std::to_wstring(n) + L".txt";
    const sfx::UniqueHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(h.get(), text.data(), DWORD(text.size()), &written, nullptr);
    total += written;
  }
  return total;
}

// Starts `command`, held to `cores` cores when nonzero, and waits; the exit
// code. The process's peak memory goes to `memory`.
DWORD runAndWait(std::wstring command, velmora::bench::PeakMemory* memory = nullptr, DWORD cores = 0) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                      &process))
    return DWORD(-1);
  const sfx::UniqueHandle thread(process.hThread), child(process.hProcess);
  if (cores > 0) SetProcessAffinityMask(process.hProcess, (DWORD_PTR(1) << cores) - 1);
  ResumeThread(process.hThread);
  if (memory)
    memory->waitFor(process.hProcess);
  else
    WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = DWORD(-1);
  GetExitCodeProcess(process.hProcess, &code);
  return code;
}

// Starts install.exe in `folder` as the module does (through the shell, the
// folder as working folder) and waits; false when it could not be started.
bool startInstallerAndWait(const std::wstring& folder) {
  const std::wstring program = folder + L"\\install.exe";
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  start.lpVerb = L"open";
  start.lpFile = program.c_str();
  start.lpDirectory = folder.c_str();
  start.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&start) || !start.hProcess) return false;
  const sfx::UniqueHandle process(start.hProcess);
  WaitForSingleObject(process.get(), INFINITE);
  return true;
}

// The package as the package build makes it: the module, then the archive.
bool joinPackage(const std::wstring& module, const std::wstring& archive, const std::wstring& package) {
  if (!CopyFileW(module.c_str(), package.c_str(), FALSE)) return false;
  const sfx::UniqueHandle in(
      CreateFileW(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  const sfx::UniqueHandle out(CreateFileW(package.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  bool ok = in && out;
  std::string buffer(1 << 20, '\0');
  for (DWORD got = 1; ok && got > 0;) {
    DWORD written = 0;
    ok = ReadFile(in.get(), buffer.data(), DWORD(buffer.size()), &got, nullptr) &&
         WriteFile(out.get(), buffer.data(), got, &written, nullptr) && written == got;
  }
  return ok;
}

bool compareOn(const char* what, const std::wstring& sevenZip, const std::wstring& module, const std::wstring& work,
               const std::wstring& tree, DWORD cores) {
  const std::wstring archive = tree + L".7z", package = tree + L".exe", theirs = tree + L".out";
  DeleteFileW(archive.c_str());
  if (runAndWait(L"\"" + sevenZip + L"\" a -t7z -bso0 -bsp0 \"" + archive + L"\" \"" + tree + L"\\*\"") != 0 ||
      !joinPackage(module, archive, package)) {
    std::fprintf(stderr, "%s: the package could not be made\n", what);
    return false;
  }
  // The package unpacks into %TEMP%; pointing it into the work folder keeps both sides on one disk.
  SetEnvironmentVariableW(L"TMP", work.c_str());
  SetEnvironmentVariableW(L"TEMP", work.c_str());
  velmora::bench::PeakMemory ourMemory, theirMemory;
  auto ourRun = [&] {
    const DWORD code = runAndWait(L"\"" + package + L"\" /quiet", &ourMemory, cores);
    for (DWORD failure : kPackageFailures)
      if (code == failure) return false;
    return code != DWORD(-1);
  };
  sfx::removeFolderTree(theirs);
  auto theirRun = [&] {
    const bool ok =
        runAndWait(L"\"" + sevenZip + L"\" x -mmt=1 -y -bso0 -bsp0 \"-o" + theirs + L"\" \"" + archive + L"\"",
                   &theirMemory) == 0 &&
        startInstallerAndWait(theirs);
    sfx::removeFolderTree(theirs);
    return ok;
  };
  if (!velmora::bench::compare(what, "package /quiet (unpack, install.exe, remove)",
                               "7z.exe x -mmt=1, install.exe, remove", kRounds, ourRun, theirRun))
    return false;
  ourMemory.print(what, "the package (module) process");
  theirMemory.print(what, "7z.exe");
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: unpack_benchmark <7z.exe> <module> <install.exe> <work folder> [cores]\n");
    return 2;
  }
  const std::wstring sevenZip = argv[1], module = argv[2], installer = argv[3], work = argv[4];
  const DWORD cores = argc == 6 ? DWORD(_wtoi(argv[5])) : 0;
  CreateDirectoryW(work.c_str(), nullptr);
  const std::wstring executables = work + L"\\executables", mixed = work + L"\\mixed", small = work + L"\\small",
                     large = work + L"\\large";
  for (const std::wstring& tree : {executables, mixed, small, large}) {
    sfx::removeFolderTree(tree);
    CreateDirectoryW(tree.c_str(), nullptr);
    CopyFileW(installer.c_str(), (tree + L"\\install.exe").c_str(), FALSE);
  }
  std::printf("executables: %llu MB\n", copyDlls(executables, kTreeBytes) >> 20);
  const ULONGLONG text = writeTexts(mixed, int(kTreeBytes / 2 / kTextFileBytes), kTextFileBytes);
  std::printf("mixed: %llu MB\n", (text + copyDlls(mixed, kTreeBytes / 2)) >> 20);
  std::printf("small files: %llu MB\n", writeTexts(small, kSmallFiles, kSmallFileBytes) >> 20);
  std::printf("large files: %llu MB\n", writeTexts(large, kLargeFiles, kLargeFileBytes) >> 20);
  if (cores > 0) std::printf("package held to %lu core(s)\n", cores);
  bool ok = compareOn("executables", sevenZip, module, work, executables, cores);
  ok = compareOn("mixed text and executables", sevenZip, module, work, mixed, cores) && ok;
  ok = compareOn("5,000 small files", sevenZip, module, work, small, cores) && ok;
  ok = compareOn("300 MB in 10 files", sevenZip, module, work, large, cores) && ok;
  return ok ? 0 : 1;
}
