// The per-file packaging loop: adds the application's files to an archive one
// at a time, each through a short self-deleting batch file that runs WinRAR,
// and moves on when a timer finds that batch file gone. Portable: the window,
// its timer and the files go through the ports below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace frontend {

inline constexpr char kPackager3[] = "packager3.bat";

struct FileLoopSettings {
  std::optional<core::Path> workspaceFolder;
  std::optional<core::Path> winrarFolder;  // none: WinRAR is not on the machine
  int compressionLevel = 5;
  std::optional<core::Path> projectFolder;  // none: no project is open
};

// "packager3.bat" adding one file, given relative to the project's "files"
// folder; every line ended by CR LF. Nothing when a folder is missing or the item would leave
// the "files" folder.
std::optional<std::string> packager3Batch(const FileLoopSettings& settings, const std::string& item);

// Why a file of the list cannot be added: a batch line cannot carry it, or it
// is not a path inside the "files" folder. Nothing when it is fine.
std::optional<std::string> loopItemProblem(const std::string& item);

// The main window's list and timer, the progress window's status line, the
// batch file and the shell.
class FileLoopSystem {
 public:
  virtual ~FileLoopSystem() = default;
  virtual int itemCount() = 0;
  // Selects the item in the list and gives its text.
  virtual std::string selectItem(int index) = 0;
  // A batch file, in the code page the command interpreter reads it in.
  virtual bool writeBatchFile(const core::Path& path, const std::string& text) = 0;
  // Starts a batch file hidden, without waiting; false when it did not start.
  virtual bool startHidden(const core::Path& path) = 0;
  virtual void setStatus(const std::string& caption) = 0;
  virtual void setTimerEnabled(bool enabled) = 0;
  virtual void reportFailure(const std::string& message) = 0;
};

class FileLoop {
 public:
  FileLoop(FileLoopSettings settings, FileLoopSystem& system, core::FileSystem& files)
      : settings_(std::move(settings)), system_(system), files_(files) {}

  // Sets the counter to 0 and adds the first file. False, reported, when the
  // list is longer than the 16-bit counter can walk; false when it is empty.
  bool start();
  // Adds the file at the counter.
  void package_the_files();
  // Each tick: once the batch file has deleted itself, the next file.
  void Timer3_Timer();
  std::int16_t fileCounter() const { return fileCounter_; }

 private:
  std::optional<core::Path> batchFile() const;
  void stop(const std::string& message);

  FileLoopSettings settings_;
  FileLoopSystem& system_;
  core::FileSystem& files_;
  std::int16_t fileCounter_ = 0;
};

}  // namespace frontend
