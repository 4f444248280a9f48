#include "core/dialogs/prompts.h"

namespace core {

// Builds without Windows have no dialogs; only a script can answer there.
Prompts* systemPrompts() { return nullptr; }

}  // namespace core
