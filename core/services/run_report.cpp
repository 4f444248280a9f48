#include "core/services/run_report.h"

namespace core {

namespace {

std::string_view stepWord(ReportedStep step) {
  switch (step) {
    case ReportedStep::placed:
      return "placed";
    case ReportedStep::registered:
      return "registered";
    case ReportedStep::removed:
      return "removed";
    case ReportedStep::refused:
      return "refused";
    case ReportedStep::left:
      return "left";
    case ReportedStep::failed:
      return "failed";
    case ReportedStep::ended:
      return "ended";
  }
  return "step";
}

}  // namespace

// One step is one line whatever its text holds: a line end inside would split it.
std::string reportLine(ReportedStep step, std::string_view what) {
  std::string line(stepWord(step));
  line += ": ";
  for (const char c : what) line += (c == '\r' || c == '\n') ? ' ' : c;
  line += "\r\n";
  return line;
}

}  // namespace core
