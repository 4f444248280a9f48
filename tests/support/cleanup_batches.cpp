/*
 * Finds the clean-up batches that removals leave in a folder and waits for them to go.
 * cleanupBatches lists the names matching the pattern and skips the plain one; cleanupBatchesGone
 * lists again every 100 ms until the list is empty or its deadline passes.
 */
#include "tests/support/cleanup_batches.h"

#include <windows.h>

#include <string_view>

namespace velmora::test {

std::vector<std::string> cleanupBatches(const std::string& folder) {
  std::string in = folder;
  if (in.empty()) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    in = temp;
  }
  if (!in.ends_with('\\')) in += '\\';
  std::vector<std::string> found;
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA((in + "Appcleaner.*.bat").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    // "Appcleaner.bat" itself, of no removal of ours, matches the pattern too.
    if (std::string_view(entry.cFileName) != "Appcleaner.bat") found.push_back(in + entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return found;
}

bool cleanupBatchesGone(unsigned long milliseconds, const std::string& folder) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (!cleanupBatches(folder).empty()) {
    // With zero milliseconds, only one listing is made, and false is returned if it found any
    // batch.
    if (GetTickCount64() >= end) return false;
    Sleep(100);
  }
  return true;
}

}  // namespace velmora::test
