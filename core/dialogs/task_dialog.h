// Task dialogs for the callers that ask on Windows Vista and later: one call
// for a plain dialog, or a model with details, verification box and buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/prompts.h"

namespace core {

// The settings of one indirect task dialog. Owner, icons and default button
// reach the record when set; texts and buttons only through PrepareModel.
class cTaskDialogModel {
 public:
  cTaskDialogModel() { record_.indirect = true; }

  const TaskDialogRequest* ConfigPtr() const { return &record_; }

  void* OwnerhWnd() const { return record_.owner; }
  void setOwnerhWnd(void* owner) { record_.owner = owner; }

  const std::string& WindowTitle() const { return text(windowTitle_); }
  void setWindowTitle(const std::string& text) { windowTitle_ = text; }
  // The stored resource identifier: -1 reads back as 65535.
  int MainIcon() const { return record_.mainIcon; }
  // False (and nothing stored) for a value outside the signed 16-bit range.
  bool setMainIcon(int icon);
  const std::string& MainInstruction() const { return text(mainInstruction_); }
  void setMainInstruction(const std::string& text) { mainInstruction_ = text; }
  const std::string& Content() const { return text(content_); }
  void setContent(const std::string& text) { content_ = text; }
  const std::string& VerificationText() const { return text(verificationText_); }
  void setVerificationText(const std::string& text) { verificationText_ = text; }
  const std::string& ExpandedInformation() const { return text(expandedInformation_); }
  void setExpandedInformation(const std::string& text) { expandedInformation_ = text; }
  const std::string& ExpandedControlText() const { return text(expandedControlText_); }
  void setExpandedControlText(const std::string& text) { expandedControlText_ = text; }
  const std::string& CollapsedControlText() const { return text(collapsedControlText_); }
  void setCollapsedControlText(const std::string& text) { collapsedControlText_ = text; }
  int FooterIcon() const { return record_.footerIcon; }
  bool setFooterIcon(int icon);

  // Appends a custom button; false (and nothing added) when the list cannot grow.
  bool CreateButton(const std::string& text, int buttonId);
  int DefaultButton() const { return record_.defaultButton; }
  void setDefaultButton(int id) { record_.defaultButton = id; }

  // Copies texts and buttons into the record; call again after changing them.
  void PrepareModel();

 private:
  static const std::string& text(const std::optional<std::string>& value);

  TaskDialogRequest record_;
  std::optional<std::string> windowTitle_, mainInstruction_, content_, verificationText_, expandedInformation_,
      expandedControlText_, collapsedControlText_;
  std::vector<TaskDialogButton> buttons_;
};

class cTaskDialog {
 public:
  // The pressed button's identifier (IDYES 6, IDNO 7, ...), 0 when the dialog
  // could not be shown, including an icon outside the 16-bit range.
  int Dialog(const std::string& mainInstruction, const std::string& content, const std::string& windowTitle,
             int buttons, int icon);
  void* OwnerHandle() const { return owner_; }
  void setOwnerHandle(void* owner) { owner_ = owner; }
  // A model without an owner of its own takes this object's owner.
  int DialogEx(cTaskDialogModel& model, int& radioResult, int& verificationResult);

 private:
  void* owner_ = nullptr;
};

// The icon as the platform's resource identifier, or none when it does not fit
// a signed 16-bit number.
std::optional<std::uint16_t> taskDialogIcon(int icon);

}  // namespace core
