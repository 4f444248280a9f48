// The welcome page as both wizards dress it from the package's settings: the window's title,
// the colours of the buttons and page titles, the background with each page frame showing the
// part of it that lies under the frame, and the publisher line.
#pragma once

#include "core/formats/settings_file.h"
#include "forms/picture.h"
#include "wizardui/wizard_pages.h"

namespace wizardui {

// An empty background leaves the window and its frames as they are.
void dressWelcomePage(WizardPages& pages, const core::InstallerSettings& settings, const forms::Picture& background);
// The background alone, for a window that decodes its pictures only once it is shown.
void showBackground(WizardPages& pages, const forms::Picture& background);

}  // namespace wizardui
