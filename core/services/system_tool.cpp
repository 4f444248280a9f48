#include "core/services/system_tool.h"

#include "core/services/path.h"

namespace core {

std::string systemTool(const std::string& systemFolder, const std::string& program) {
  return '"' + joinedPathText(systemFolder, program) + '"';
}

std::string readOnlyCommand(const std::string& systemFolder, const std::string& folder) {
  return systemTool(systemFolder, "attrib.exe") + " +r \"" + folder + '"';
}

std::string batchCommand(const std::string& systemFolder, const std::string& batchPath) {
  return systemTool(systemFolder, "cmd.exe") + " /d /s /c \"\"" + batchPath + "\"\"";
}

}  // namespace core
