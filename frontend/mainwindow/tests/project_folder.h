// A scratch project folder for the main window tests, named after the test
// and written into the window as the open project.
#pragma once

#include <string>

#include "frontend/mainwindow/mainfrm.h"

namespace frontend::test {

class ProjectFolder {
 public:
  explicit ProjectFolder(mainfrm& window);
  // Creates the file (and its folders) below the project folder.
  void write(const std::string& relative, const std::string& content = "x") const;
  void makeFolder(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  std::string read(const std::string& relative) const;
  std::string path(const std::string& relative) const { return folder + "\\" + relative; }

  std::string folder;
};

}  // namespace frontend::test
