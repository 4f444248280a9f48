// Run by hand under Wine: unpacks one archive of about 100 MB of mixed files
// (the system's own DLLs) with the module's unpacker and with 7-Zip's own
// single-threaded extractor in alternating rounds, with min, median and ratio.
//   unpack_benchmark.exe <path of 7z.exe> <empty work folder>
#include <windows.h>

#include <cstdio>
#include <string>

#include "sfx/file_source.h"
#include "sfx/output_folder.h"
#include "tests/support/benchmark_rounds.h"

namespace {

constexpr ULONGLONG kTreeBytes = 100ull << 20;

// Copies system DLLs into `tree` until about kTreeBytes are there.
void makeTree(const std::wstring& tree) {
  CreateDirectoryW(tree.c_str(), nullptr);
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((std::wstring(system) + L"\\*.dll").c_str(), &found);
  ULONGLONG total = 0;
  while (find != INVALID_HANDLE_VALUE && total < kTreeBytes) {
    const std::wstring from = std::wstring(system) + L"\\" + found.cFileName;
    if (CopyFileW(from.c_str(), (tree + L"\\" + found.cFileName).c_str(), FALSE)) total += found.nFileSizeLow;
    if (!FindNextFileW(find, &found)) break;
  }
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  std::printf("tree: %llu MB of DLLs\n", total >> 20);
}

bool runAndWait(std::wstring command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: unpack_benchmark <7z.exe> <work folder>\n");
    return 2;
  }
  const std::wstring sevenZip = argv[1], work = argv[2];
  const std::wstring tree = work + L"\\tree", archive = work + L"\\bench.7z";
  CreateDirectoryW(work.c_str(), nullptr);
  DeleteFileW(archive.c_str());
  makeTree(tree);
  if (!runAndWait(L"\"" + sevenZip + L"\" a -t7z \"" + archive + L"\" \"" + tree + L"\"")) {
    std::fprintf(stderr, "7z.exe could not make the archive\n");
    return 1;
  }

  const std::wstring ours = work + L"\\ours", theirs = work + L"\\theirs";
  // Each round unpacks into a fresh folder, as a package run does.
  auto ourUnpack = [&] {
    sfx::removeFolderTree(ours);
    CreateDirectoryW(ours.c_str(), nullptr);
    std::unique_ptr<sfx::FileSource> source = sfx::FileSource::open(archive);
    sfx::Archive parsed;
    if (!source || sfx::readArchive(*source, 0, parsed).failed()) return false;
    sfx::OutputFolder output(ours);
    return !sfx::unpackAll(*source, parsed, output, nullptr).failed();
  };
  auto theirUnpack = [&] {
    sfx::removeFolderTree(theirs);
    return runAndWait(L"\"" + sevenZip + L"\" x -mmt=1 -y \"-o" + theirs + L"\" \"" + archive + L"\"");
  };
  if (!velmora::bench::compare("unpack", "ours", "7z.exe x -mmt=1", 5, ourUnpack, theirUnpack)) return 1;
  return 0;
}
