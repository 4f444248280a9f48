/*
 * Carries out the workspace setup's queries and effects on Windows: folders from the
 * special-folder and registry services, attributes read from the disk, and attrib.exe started
 * detached and hidden. Starting and waiting are split, so several attrib runs go at once and one
 * bounded wait covers them.
 */
#include "setup/windows_workspace_machine.h"

#include <windows.h>

#include "core/formats/registry_names.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"

namespace setup {

std::optional<core::Path> WindowsWorkspaceMachine::documentsFolder() {
  return core::GetSpecialFolderPath(core::FolderRole::documents);
}

std::optional<core::Path> WindowsWorkspaceMachine::systemX86Folder() {
  return core::GetSpecialFolderPath(core::FolderRole::systemX86);
}

// The Path value of the front end's App Paths entry, read with an empty default.
std::optional<core::Path> WindowsWorkspaceMachine::frontEndFolder() {
  return core::Path::from(core::GetRegistryString(core::registry_names::kFrontEndAppPathsCapitals, "Path", ""));
}

std::optional<Attributes> WindowsWorkspaceMachine::attributesOf(const core::Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  // A path that cannot be read gives no attributes, which alreadySetUp takes as not set up.
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return Attributes{.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0,
                    .hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                    .system = (attributes & FILE_ATTRIBUTE_SYSTEM) != 0,
                    .archive = (attributes & FILE_ATTRIBUTE_ARCHIVE) != 0};
}

void WindowsWorkspaceMachine::startAttrib(const std::string& arguments) {
  const auto system = core::systemFolder();
  // Without the system folder, or when the process cannot start, nothing is started and nothing is
  // kept to wait for.
  if (!system) return;
  std::string commandLine = core::systemTool(*system, "attrib.exe") + " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  // Started directly, with no console of its own: "attrib" prints nothing this program reads, and
  // a console for each run is a second process to start (under Wine, a console host per run).
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                      &startup, &started))
    return;
  core::ProcessHandles handles(started);
  attribs_.push_back(std::move(handles.process));
}

void WindowsWorkspaceMachine::waitForAttribs(int atMostMilliseconds) {
  std::vector<HANDLE> running;
  for (const auto& attrib : attribs_) running.push_back(attrib.get());
  // With nothing started there is nothing to wait on; the wait covers all runs together, ends
  // after atMostMilliseconds at most, and the handles are dropped whether or not the runs have
  // ended.
  if (!running.empty())
    WaitForMultipleObjects(static_cast<DWORD>(running.size()), running.data(), TRUE,
                           static_cast<DWORD>(atMostMilliseconds));
  attribs_.clear();
}

}  // namespace setup
