// Fuzz target: install.exe's command line as anyone may type it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "installer/install_switches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const installer::SwitchesRead read = installer::readInstallSwitches({reinterpret_cast<const char*>(data), size});
  // A run with pages answers nothing by switch (its report it keeps), and a run has one mode.
  const installer::InstallSwitches& s = read.switches;
  if (!s.unattended() && (s.folder || s.options || s.packs || s.licenseAccepted)) __builtin_trap();
  if (s.quiet && s.passive) __builtin_trap();
  for (const installer::RefusedSwitch& refused : read.refused) (void)installer::refusedSwitchText(refused);
  return 0;
}
