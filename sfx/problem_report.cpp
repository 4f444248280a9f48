/*
 * Sends each problem message to a message box, or, after setQuietReports(true), writes it as a
 * CRLF-ended line to standard error.
 */
#include "sfx/problem_report.h"

#include <windows.h>

#include "sfx/messages.h"

namespace sfx {
namespace {

// Process-wide: the slim runtime's out-of-memory end reports here too.
bool quietReports = false;

}  // namespace

void setQuietReports(bool quiet) { quietReports = quiet; }

void reportProblem(const std::string& text) {
  if (!quietReports) {
    MessageBoxA(nullptr, text.c_str(), kMessageTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  // Without a usable error handle the message is dropped.
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  const std::string line = text + "\r\n";
  DWORD written = 0;
  WriteFile(err, line.data(), DWORD(line.size()), &written, nullptr);
}

}  // namespace sfx
