// The batch a removal leaves to remove, once the uninstaller has ended, what it cannot remove while
// it runs: written by the uninstaller, and told apart by a later run that finishes what a stopped
// removal left, which deletes only a batch of exactly this form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/services/path.h"

namespace core {

// The path in double quotes with every "%" doubled, so that cmd takes it as it stands: a path
// holds no quote or line break that could end it.
std::string batchQuoted(const Path& path);

// What the batch removes: folders with everything in them, then folders only if empty.
struct BatchRemovals {
  std::vector<Path> whole;
  std::vector<Path> ifEmpty;
};

// A pause, "rd /s /q" for each folder to go whole, "rd" for each to go only when empty, then the
// batch deletes itself.
std::string cleanerBatch(const BatchRemovals& removals, const Path& batchFile);

// Whether the text is such a batch, one that deletes the file of that name at its end: nothing
// but its lines, in their order.
bool isCleanerBatch(std::string_view text, std::string_view batchName);

}  // namespace core
