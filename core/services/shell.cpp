/*
 * Starts files through ShellExecuteA and passes failures to a report callback. The three public
 * openers differ only in owner window, parameters, working folder and window state. All of them go
 * through execute, which turns the returned instance value into an integer and reports values of
 * 32 or less. The default report, ShellErrorMessage, titles its message with programTitle.
 */
#include "core/services/shell.h"

#include <windows.h>

#include <shellapi.h>

#include "core/dialogs/prompts.h"
#include "core/services/path.h"
#include "core/services/windows_version.h"

namespace core {
namespace {

constexpr int kFileNotFound = 2;  // SE_ERR_FNF

void execute(HWND owner, const std::string& file, const std::string& parameters, const std::optional<Path>& folder,
             int show, ShellErrorReport report) {
  // ShellExecute returns an HINSTANCE that carries a status: above 32 means started, 32 or less is
  // an error code such as 2.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(owner, nullptr, file.c_str(), parameters.c_str(), folder ? folder->text().c_str() : nullptr, show));
  // A null report silences every failure.
  if (result <= 32 && report != nullptr) report(static_cast<int>(result));
}

}  // namespace

std::string programTitle() {
  char module[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
  const std::optional<Path> path = Path::from(std::string_view(module, length));
  std::string name = path ? std::string(path->name()) : std::string();
  // Only the last dot is cut: "my.tool.exe" gives "my.tool", and a name without a dot stays whole.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void ShellErrorMessage(int code) {
  if (code != kFileNotFound) return;
  if (WindowsVersionName() != "Windows 7" && WindowsVersionName() != "Windows Vista") return;
  prompts().messageBox({"File not found.", programTitle(), MB_OK, nullptr});
}

void ShellOpen(const std::string& file, const std::string& parameters, ShellErrorReport report) {
  ShellOpenIn(file, parameters, std::nullopt, report);
}

void ShellOpenIn(const std::string& file, const std::string& parameters, const std::optional<Path>& folder,
                 ShellErrorReport report) {
  // A fixed owner value of 1 rather than a real window, as the callers have always passed.
  execute(reinterpret_cast<HWND>(1), file, parameters, folder, SW_SHOWNORMAL, report);
}

void ShellHidden(const Path& file, ShellErrorReport report) {
  execute(nullptr, file.text(), "", std::nullopt, SW_HIDE, report);
}

}  // namespace core
