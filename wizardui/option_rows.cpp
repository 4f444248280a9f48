/*
 * Lists the wizard's four option rows with their controls' names, captions and places, some taken
 * from the look so the installer and its preview can differ. The three shortcut rows sit on page 0
 * at the look's optionRowsTop, the desktop row 24 below. The run-at-startup row sits on page 3.
 * Only the start-menu row is shown and ticked at start.
 */
#include "wizardui/option_rows.h"

#include "wizardui/wizard_pages.h"

namespace wizardui {

std::vector<OptionRowDesign> optionRowTable(const WizardLook& look) {
  using enum core::InstallerOption;
  // The welcome page's first row top; the desktop row lies 24 below it.
  const double welcome = look.optionRowsTop;
  // optionRow returns the first row with a given option, so each option appears once here.
  return {
      {.option = startMenuShortcut,
       .box = look.startMenuBoxName,
       .tick = "okay",
       .caption = "Label4",
       .captionText = look.startMenuCaption,
       .left = 16,
       .top = welcome,
       .captionWidth = 160,
       .shownAtStart = true,
       .tickShownAtStart = true},
      {.option = quickLaunchShortcut,
       .box = "alphaPicture2",
       .tick = "okay4",
       .caption = "Label20",
       .captionText = look.quickLaunchCaption,
       .left = 208,
       .top = welcome,
       .captionWidth = 180},
      {.option = desktopShortcut,
       .box = look.desktopBoxName,
       .tick = "okay2",
       .caption = "Label5",
       .captionText = "Create desktop shortcut",
       .left = 16,
       .top = welcome + 24,
       .captionWidth = 150,
       .shownAtStart = true},
      // On the end page; its caption names the application.
      {.option = runAtStartup,
       .box = look.runAtStartupBoxName,
       .tick = "okay3",
       .caption = "Label14",
       .page = 3,
       .left = 40,
       .top = 40,
       .captionWidth = 400},
  };
}

}  // namespace wizardui
