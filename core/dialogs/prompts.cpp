/*
 * Picks the prompt layer: an installed replacement wins, otherwise the platform's system prompts;
 * with neither, it writes to stderr and aborts.
 */
#include "core/dialogs/prompts.h"

#include <cstdio>
#include <cstdlib>

namespace core {

Prompts* systemPrompts();

namespace {
Prompts* replacementPrompts = nullptr;
}

Prompts& prompts() {
  if (replacementPrompts != nullptr) return *replacementPrompts;
  Prompts* system = systemPrompts();
  if (system == nullptr) {
    std::fputs("No prompt layer is installed on this platform.\n", stderr);
    std::abort();
  }
  return *system;
}

void setPrompts(Prompts* replacement) { replacementPrompts = replacement; }

}  // namespace core
