// The open-file dialog of the front end: one record reused by every call, and
// the user's last choice left in two program-wide texts.
#pragma once

#include <string>

#include "core/dialogs/prompts.h"

namespace core {

// Fields a call does not set keep what the previous call left, so the filter
// the user chose last is preselected next time.
extern OpenFileRequest openFileRecord;
// The full path chosen in the last dialog, empty after a cancel.
extern std::string selectedFilePath;
// The part of selectedFilePath after its last backslash; empty means no choice.
extern std::string selectedFileName;

// Shows the dialog; returns its whole file buffer. Callers read the two texts.
std::string ShowOpen(const std::string& title, const std::string& filter, const std::string& defaultExt,
                     const std::string& initialDir);
// "Text|*.txt|All|*.*" into the record's NUL-separated filter.
void BuildDialogFilter(const std::string& filter);

}  // namespace core
