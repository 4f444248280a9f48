// The wizard's option rows, a line each, keyed by the option the row offers: the installer
// and its preview both declare their rows from this one table.
#pragma once

#include <vector>

#include "wizardui/option_row.h"

namespace wizardui {

struct WizardLook;

// In the order the rows are declared; a welcome-page row's top is below the first shortcut row.
std::vector<OptionRowDesign> optionRowTable(const WizardLook& look);

}  // namespace wizardui
