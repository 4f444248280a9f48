// The clean-up batches removals leave in a temporary folder, each named after its removal's
// set-aside folder ("Appcleaner.<run id>.<n>.bat"): the tests wait for them to have run.
#pragma once

#include <string>
#include <vector>

namespace velmora::test {

// The full paths of the clean-up batches in the folder ("" for this process's temporary folder).
std::vector<std::string> cleanupBatches(const std::string& folder = "");

// Waits until no clean-up batch is left in the folder; false when one still is after the time.
bool cleanupBatchesGone(unsigned long milliseconds, const std::string& folder = "");

}  // namespace velmora::test
