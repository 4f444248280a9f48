/*
 * Hands out one pack set, made on first use and kept.
 */
#include "frontend/windows/shared_packs.h"

namespace frontend {

SharedPacks& sharedPacks() {
  static SharedPacks packs;
  return packs;
}

}  // namespace frontend
