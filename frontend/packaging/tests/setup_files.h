// The settings, list and text files that every package carries at its root,
// in the order packager2.bat adds them after the integrity list.
#pragma once

#include <string>
#include <vector>

namespace frontend::test {

inline const std::vector<std::string> kProjectFilesInOrder = {"files.cfg",
                                                              "folders.cfg",
                                                              "mainsettings.cfg",
                                                              "dependencies.cfg",
                                                              "appdatalocations.cfg",
                                                              "registrylocations.cfg",
                                                              "intro.cfg",
                                                              "tips.cfg",
                                                              "uninstallIntro.cfg",
                                                              "packages.cfg",
                                                              "uninstallEnd.cfg"};

}  // namespace frontend::test
