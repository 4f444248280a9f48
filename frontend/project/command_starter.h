// Commands the front end starts: those it does not wait for (the folder attributes of a saved
// project), behind a port so tests record them instead, and the package build's batch files.
// Their output goes nowhere that costs: a console nobody sees takes a round trip to the system
// for every few bytes an archiver prints.
#pragma once

#include <functional>
#include <string>

#include "core/services/path.h"

namespace frontend {

// Starts a command line without a window and without waiting for it.
using CommandStarter = std::function<void(const std::string& commandLine)>;

// The real starter, through CreateProcess, its output to NUL.
void startHidden(const std::string& commandLine);

// How a batch file is run.
struct BatchStart {
  // In a console window of its own, its output shown there (the author asked to watch it);
  // otherwise hidden, its output read through a pipe and kept.
  bool visible = false;
  // A job object (a HANDLE) the run joins before it starts, so it ends with the job; none: no job.
  void* job = nullptr;
  // Called about every 250 ms while the batch runs (the window's messages).
  std::function<void()> whileWaiting{};
};

// How a batch file ran: whether it started, cmd's exit code, and what it and the programs it
// ran printed, for a failure's message (only its end when that is long; nothing when visible).
struct BatchRun {
  bool started = false;
  unsigned long exitCode = 0;
  std::string output;
};

// Runs the batch file through the system's cmd.exe and waits for it. cmd is started in the
// batch file's folder with the file named alone, so no folder name reaches cmd's command line,
// where a pair of "%" in it would be expanded; a folder on a share, which cmd cannot start in,
// is named on the command line.
BatchRun runBatchFile(const core::Path& batch, const BatchStart& how);

}  // namespace frontend
