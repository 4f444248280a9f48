// Fuzz target: install.exe's command line as anyone may type it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "installer/install_switches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const installer::SwitchesRead read = installer::readInstallSwitches({reinterpret_cast<const char*>(data), size});
  // A run that is not quiet answers nothing by switch.
  if (!read.switches.quiet && (read.switches.folder || read.switches.options || read.switches.packs ||
                               read.switches.reportFile || read.switches.licenseAccepted))
    __builtin_trap();
  for (const installer::RefusedSwitch& refused : read.refused) (void)installer::refusedSwitchText(refused);
  return 0;
}
