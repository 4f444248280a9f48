// The per-file packaging loop on the main window: its list of application
// files, its Timer3, and the status line of a packaging progress window that
// is created for the loop but not shown.
#pragma once

#include <cstdint>
#include <memory>

namespace frontend {

class mainfrm;
class FileLoop;

class MainWindowFileLoop {
 public:
  // Reads the workspace, WinRAR's folder, the compression level and the
  // project folder (Text2) as they stand now.
  explicit MainWindowFileLoop(mainfrm& window);
  ~MainWindowFileLoop();
  MainWindowFileLoop(const MainWindowFileLoop&) = delete;
  MainWindowFileLoop& operator=(const MainWindowFileLoop&) = delete;

  // From the first file; false when nothing was started.
  bool start();
  // True while a file is being added.
  bool running() const;
  std::int16_t fileCounter() const;

 private:
  class System;
  mainfrm& window_;
  std::unique_ptr<System> system_;
  std::unique_ptr<FileLoop> loop_;
};

}  // namespace frontend
