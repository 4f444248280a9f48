/*
 * Keeps one process-wide opener, built on first use, and sends each request to it when set,
 * otherwise to core::ShellOpen.
 */
#include "frontend/mainwindow/shell_port.h"

#include "core/services/shell.h"

namespace frontend {
namespace {

ShellOpener& opener() {
  static ShellOpener installed;
  return installed;
}

}  // namespace

void shellOpen(const std::string& file, const std::string& parameters) {
  // An empty std::function tests false, so installing an empty opener falls back to the shell.
  if (opener()) {
    opener()(file, parameters);
  } else {
    core::ShellOpen(file, parameters);
  }
}

void setShellOpener(ShellOpener replacement) { opener() = std::move(replacement); }

}  // namespace frontend
