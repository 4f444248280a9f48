/*
 * Builds task dialog requests and hands them to the Prompts object that prompts() returns. Dialog
 * fills a plain request straight from its arguments and returns only the pressed button.
 * cTaskDialogModel stores owner, icons and default button in its record at once. It keeps texts
 * and buttons aside until PrepareModel copies them in and marks the record prepared, and DialogEx
 * passes on only a prepared record. Every icon must first fit a signed 16-bit number.
 */
#include "core/dialogs/task_dialog.h"

#include <new>

namespace core {

std::optional<std::uint16_t> taskDialogIcon(int icon) {
  // The accepted range is -32768 to 32767, and negatives wrap. For example, -1 becomes 65535 and
  // -32768 becomes 32768, while 32768 is refused.
  if (icon < -32768 || icon > 32767) return std::nullopt;
  return static_cast<std::uint16_t>(icon);
}

const std::string& cTaskDialogModel::text(const std::optional<std::string>& value) {
  // A static empty string lets unset texts return a reference that outlives the call.
  static const std::string empty;
  return value ? *value : empty;
}

bool cTaskDialogModel::setMainIcon(int icon) {
  auto id = taskDialogIcon(icon);
  // A refused icon leaves the previously stored one in place.
  if (!id) return false;
  record_.mainIcon = *id;
  return true;
}

bool cTaskDialogModel::setFooterIcon(int icon) {
  auto id = taskDialogIcon(icon);
  if (!id) return false;
  record_.footerIcon = *id;
  return true;
}

bool cTaskDialogModel::CreateButton(const std::string& text, int buttonId) {
  try {
    // Only allocation failure is caught; push_back then leaves the existing list as it was.
    buttons_.push_back(TaskDialogButton{buttonId, text});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void cTaskDialogModel::PrepareModel() {
  // The buttons are offered once, as push buttons: repeating them as radio
  // buttons would show every choice twice.
  if (!buttons_.empty()) record_.buttons = buttons_;
  // The optionals are copied as they are, so an unset text stays absent and a text set to empty
  // reaches the dialog as empty.
  record_.windowTitle = windowTitle_;
  record_.mainInstruction = mainInstruction_;
  record_.content = content_;
  record_.verificationText = verificationText_;
  record_.expandedInformation = expandedInformation_;
  record_.expandedControlText = expandedControlText_;
  record_.collapsedControlText = collapsedControlText_;
  record_.prepared = true;
}

int cTaskDialog::Dialog(const std::string& mainInstruction, const std::string& content, const std::string& windowTitle,
                        int buttons, int icon) {
  auto id = taskDialogIcon(icon);
  // An icon out of range gives 0 before any request is built or shown.
  if (!id) return 0;
  TaskDialogRequest request;
  // The request is complete here, so it counts as prepared; indirect keeps its default, which
  // selects the plain TaskDialog path.
  request.prepared = true;
  request.owner = owner_;
  request.windowTitle = windowTitle;
  request.mainInstruction = mainInstruction;
  request.content = content;
  request.commonButtons = buttons;
  request.mainIcon = *id;
  return prompts().taskDialog(request).button;
}

int cTaskDialog::DialogEx(cTaskDialogModel& model, int& radioResult, int& verificationResult) {
  // The borrowed owner is written into the model itself and stays there after the call.
  if (model.OwnerhWnd() == nullptr && owner_ != nullptr) model.setOwnerhWnd(owner_);
  const TaskDialogRequest& record = *model.ConfigPtr();
  // The platform refuses a record that was never sized, as it would here.
  if (!record.prepared) return 0;
  TaskDialogAnswer answer = prompts().taskDialog(record);
  radioResult = answer.radio;
  verificationResult = answer.verification;
  return answer.button;
}

}  // namespace core
