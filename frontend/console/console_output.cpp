#include "frontend/console/console_output.h"

#include <cstdio>

#include "core/dialogs/unattended_prompts.h"

namespace frontend {
namespace {

// Each line goes out whole at once, so a job's log keeps it whole beside other output.
void printLine(std::FILE* stream, const std::string& line) {
  const std::string whole = core::oneLine(line) + "\n";
  std::fwrite(whole.data(), 1, whole.size(), stream);
  std::fflush(stream);
}

}  // namespace

void ConsoleOutput::step(const std::string& line) {
  if (!quiet_) printLine(stdout, line);
}

void ConsoleOutput::problem(const std::string& line) { printLine(stderr, line); }

void ConsoleOutput::result(const std::string& line) { printLine(stdout, line); }

}  // namespace frontend
