// The machine's registry keys where every application registers itself: its uninstall entry,
// its program's App Paths entry and its start-up values. The installer, the uninstaller, the
// documents-folder setup, the front end and the search for other applications' entries take them
// from here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace core::registry_names {

// A key's text, made at compile time of the parts below, ending in a NUL.
template <std::size_t N>
using KeyText = std::array<char, N>;

template <std::size_t... N>
constexpr KeyText<(N + ...) - sizeof...(N) + 1> joined(const char (&... parts)[N]) {
  KeyText<(N + ...) - sizeof...(N) + 1> text{};
  std::size_t at = 0;
  ((std::copy_n(parts, N - 1, text.begin() + at), at += N - 1), ...);
  return text;
}

// The same key in capitals: the removal and the installer's App Paths and Run keys have always
// written them so in what they record and report, and the registry reads either alike.
template <std::size_t N>
constexpr KeyText<N> capitals(KeyText<N> text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The texts the names below point into.
namespace text {
inline constexpr char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr auto kUninstall = joined(kCurrentVersion, "\\Uninstall");
inline constexpr auto kAppPaths = joined(kCurrentVersion, "\\App Paths");
inline constexpr auto kRun = joined(kCurrentVersion, "\\Run");
inline constexpr auto kRunOnce = joined(kCurrentVersion, "\\RunOnce");
inline constexpr auto kSharedDlls = joined(kCurrentVersion, "\\SharedDLLs");
inline constexpr auto kMachineUninstall = joined("HKLM\\", kCurrentVersion, "\\Uninstall\\");
inline constexpr auto kSharedUninstaller = joined("HKLM\\", kCurrentVersion, "\\Uninstall\\ZUUninstaller");
inline constexpr auto kUpdateService = joined("HKLM\\", kCurrentVersion, "\\Uninstall\\ZUGlobalUpdater");
inline constexpr auto kMachineAppPaths = joined("HKLM\\", kCurrentVersion, "\\App Paths\\");
inline constexpr auto kMachineUninstallCapitals = capitals(kMachineUninstall);
inline constexpr auto kMachineAppPathsCapitals = capitals(kMachineAppPaths);
inline constexpr auto kMachineRunCapitals = capitals(joined("HKLM\\", kCurrentVersion, "\\Run"));
inline constexpr auto kMachineRunCapitalsPrefix = capitals(joined("HKLM\\", kCurrentVersion, "\\Run\\"));
inline constexpr auto kUserRunCapitalsPrefix = capitals(joined("HKCU\\", kCurrentVersion, "\\Run\\"));
inline constexpr auto kFrontEndAppPathsCapitals =
    capitals(joined("HKLM\\", kCurrentVersion, "\\App Paths\\brindle.exe"));
}  // namespace text

// Below a hive, for the callers that open HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER alike.
inline constexpr const char* kUninstall = text::kUninstall.data();
inline constexpr const char* kAppPaths = text::kAppPaths.data();
inline constexpr const char* kRun = text::kRun.data();
inline constexpr const char* kRunOnce = text::kRunOnce.data();
inline constexpr const char* kSharedDlls = text::kSharedDlls.data();

// With their hive. A prefix is closed by a separator, for the entry's name to follow.
inline constexpr const char* kMachineRunCapitals = text::kMachineRunCapitals.data();
inline constexpr const char* kMachineUninstallPrefix = text::kMachineUninstall.data();
inline constexpr const char* kMachineAppPathsPrefix = text::kMachineAppPaths.data();
inline constexpr const char* kMachineUninstallCapitalsPrefix = text::kMachineUninstallCapitals.data();
inline constexpr const char* kMachineAppPathsCapitalsPrefix = text::kMachineAppPathsCapitals.data();
inline constexpr const char* kMachineRunCapitalsPrefix = text::kMachineRunCapitalsPrefix.data();
inline constexpr const char* kUserRunCapitalsPrefix = text::kUserRunCapitalsPrefix.data();

// The front end's own App Paths entry, which the documents-folder setup finds it by.
inline constexpr const char* kFrontEndAppPathsCapitals = text::kFrontEndAppPathsCapitals.data();

// The uninstall entries of the shared uninstaller and of the update service.
inline constexpr const char* kSharedUninstaller = text::kSharedUninstaller.data();
inline constexpr const char* kUpdateService = text::kUpdateService.data();

}  // namespace core::registry_names
