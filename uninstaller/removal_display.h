// What a removal without a person shows while its steps run: nothing ("/quiet"), or its progress
// ("/passive"). The steps, their answers, the report and the exit code are the same for both.
#pragma once

#include <string>

#include "uninstaller/removal_list.h"
#include "uninstaller/removal_ports.h"

namespace uninstaller {

class RemovalDisplay {
 public:
  virtual ~RemovalDisplay() = default;
  // The removal starts: its record was opened and no running program blocks it.
  virtual void starting(const std::string& appName) = 0;
  // The status line of the steps that run on the program's thread.
  virtual RemovalProgress& progress() = 0;
  virtual void stepStarting(RemovalStep step) = 0;
  // Runs a step's folder job to its end; an error it stops on leaves it as it would the program's
  // thread.
  virtual void runJob(const RemovalJob& job) = 0;
  // The removal has ended, its clean-up handed over.
  virtual void ended() = 0;
};

}  // namespace uninstaller
