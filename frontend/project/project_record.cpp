#include "frontend/project/project_record.h"

namespace frontend {

const std::vector<ListFile>& listFiles() {
  using enum core::EmptyList;
  static const std::vector<ListFile> table = {
      {"fonts.cfg", noBytes},           {"files.cfg", noBytes},
      {"folders.cfg", noBytes},         {"registrylocations.cfg", marker},
      {"appdatalocations.cfg", marker},
  };
  return table;
}

const std::vector<std::string_view>& textFiles() {
  static const std::vector<std::string_view> table = {"intro.cfg", "tips.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg",
                                                      "slicense.txt"};
  return table;
}

}  // namespace frontend
