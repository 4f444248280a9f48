#include "core/dialogs/reported_prompts.h"

#include "core/dialogs/unattended_prompts.h"

namespace core {
namespace {

// MB_ICONINFORMATION within the MB_ICONMASK bits, and the task dialog's information icon.
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconInformation = 0x40;
constexpr std::uint16_t kTaskIconInformation = 65533;

}  // namespace

int ReportedPrompts::messageBox(const MessageBoxRequest& request) {
  if ((request.style & kIconMask) != kIconInformation) report_(oneLine(request.text));
  return shown_.messageBox(request);
}

TaskDialogAnswer ReportedPrompts::taskDialog(const TaskDialogRequest& request) {
  if (request.mainIcon != kTaskIconInformation) report_(taskDialogLine(request));
  return shown_.taskDialog(request);
}

}  // namespace core
