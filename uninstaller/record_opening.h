// The start-up of a removal, with the window or without: the application named on the command
// line, its record folder and the install folder of its uninstall entry, read into the state
// every step of the removal uses.
#pragma once

#include <string>

#include "core/services/file_system.h"
#include "uninstaller/uninstall_state.h"

namespace uninstaller {

enum class RecordOpening {
  opened,
  noArgument,        // no "-" and name at all
  noRecordFolder,    // no record folder of that name, or a name that is none
  unreadableRecord,  // "setupsettings.cfg" cannot be read
  unreadableTexts,   // a removal list or a text of the record cannot be read
  noInstallFolder,   // the uninstall entry names no install folder
};

struct OpenedRecord {
  RecordOpening result = RecordOpening::opened;
  std::string reason;  // why the application cannot be uninstalled, for the last three
  std::string advice;  // what the user can do about it, when anything
};

// Fills `state` from the argument ("-" and the name), the environment, the record folder and the
// uninstall entry, in the order the window's start-up reads them; stops at the first that fails.
OpenedRecord openUninstallRecord(const std::string& argument, const core::FileSystem& files, UninstallState& state);

// "<name> cannot be uninstalled: <why>. Nothing was removed." and what the user can do, when
// anything, for a record that was not opened: the pages' message and the report's line alike.
std::string cannotUninstallText(const std::string& argument, const UninstallState& state, const OpenedRecord& opened);

}  // namespace uninstaller
