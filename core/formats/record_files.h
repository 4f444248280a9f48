// The files an install writes into its application's record folder, and the mark a removal leaves
// there before its entry goes: what a later run may clear from a record folder that nothing leads
// to. Anything else in such a folder was not written by us, cannot be judged, and stays.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace core {

// Beside a record file that is replaced: a rename on one volume leaves the old file or the new one
// whole.
inline constexpr char kReplacementSuffix[] = ".new";
// The update service's answer for the application.
inline constexpr char kUpdateServiceRecordName[] = "zuvo.cfg";
// Written by a removal just before it deletes the uninstall entry: a record folder holding it with
// no entry is a removal's that was stopped before its clean-up, and goes.
inline constexpr char kRemovalMarkName[] = "removal.cfg";

// Every name an install writes into the record folder, the any-file the record names among them.
std::vector<std::string> recordFileNames(std::string_view anyFileName);

// Deletes those of the folder's files, and any half-written one under its placing name, then the
// folder once empty; a link in the folder's place goes as the link alone, and nothing it leads to
// is touched.
void clearRecordFiles(FileSystem& files, const Path& folder, const std::function<bool(const Path&)>& isLink);

}  // namespace core
