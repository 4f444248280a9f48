// How a removal ends, decided once from what its steps recorded: the exit code, the end page's
// line, the report's "ended" line, what stays, and whether the uninstall entry and the record go.
// The pages, the quiet and the passive runs all read it, so none ends apart from the others.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"
#include "uninstaller/step_record.h"
#include "uninstaller/what_stays.h"

namespace uninstaller {

struct RemovalEnding {
  bool stopped = false;  // the guard stopped the removal at the install folder: nothing more went
  // Something the install placed stays: the uninstall entry and the record stay with it, so a
  // second run can remove it once it can.
  bool placedLeft = false;
  std::optional<std::string> entryKept;  // why the uninstall entry could not be removed
  int refusals = 0;                      // the guard's refusals told
  // Each file, folder and entry that stays, with why, and whatever else a step told as left.
  WhatStays stays;

  bool keepsEntryAndRecord() const { return stopped || placedLeft || entryKept.has_value(); }
  bool somethingStays() const { return refusals > 0 || !stays.empty() || keepsEntryAndRecord(); }
  // kStepFailed, kRemovedButSomethingStays or kDone.
  int exitCode() const;
  std::string endPageLine(const std::string& appName, const core::Path& installFolder) const;
};

// From the records of the steps that have run: the uninstall entry's step reads it for whether
// the entry may go, the final clean-up for whether the record goes, the faces for the rest.
RemovalEnding removalEnding(const std::vector<StepRecord>& records);

// "<code> <meaning>", for the report's "ended" line.
std::string endedText(int exitCode);

}  // namespace uninstaller
