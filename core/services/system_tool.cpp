#include "core/services/system_tool.h"

#include "core/services/path.h"

namespace core {

std::string systemTool(const std::string& systemFolder, const std::string& program) {
  const auto folder = Path::from(systemFolder);
  const auto tool = folder ? folder->join(program) : std::nullopt;
  // A program that is no file of the system folder is named by nothing: the command then starts
  // nothing, never a program of that name found elsewhere.
  return '"' + (tool ? tool->text() : std::string()) + '"';
}

std::string readOnlyCommand(const std::string& systemFolder, const std::string& folder) {
  return systemTool(systemFolder, "attrib.exe") + " +r \"" + folder + '"';
}

std::string batchCommand(const std::string& systemFolder, const std::string& batchPath) {
  return systemTool(systemFolder, "cmd.exe") + " /d /s /c \"\"" + batchPath + "\"\"";
}

}  // namespace core
