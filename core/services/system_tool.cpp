/*
 * Builds command lines for the system's own tools, each quoted with its full path under the given
 * system folder.
 */
#include "core/services/system_tool.h"

#include <string_view>

namespace core {
namespace {

std::string cmdRunning(const Path& systemFolder, std::string_view batch) {
  // The batch goes in two pairs of quotes: for C:\p\a.bat cmd receives ""C:\p\a.bat"", and /s
  // removes only the outermost pair.
  return systemTool(systemFolder, "cmd.exe") + " /d /s /c \"\"" + std::string(batch) + "\"\"";
}

}  // namespace

std::string systemTool(const Path& systemFolder, FixedName program) {
  return '"' + (systemFolder / program).text() + '"';
}

std::string readOnlyCommand(const Path& systemFolder, const Path& folder) {
  return systemTool(systemFolder, "attrib.exe") + " +r \"" + folder.text() + '"';
}

std::string batchCommand(const Path& systemFolder, const Path& batch) { return cmdRunning(systemFolder, batch.text()); }

std::string workingFolderBatchCommand(const Path& systemFolder, std::string_view batch) {
  return cmdRunning(systemFolder, batch);
}

}  // namespace core
