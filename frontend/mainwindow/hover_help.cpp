/*
 * Holds the main window's control help texts in one table and looks up a control's text by its
 * name. The table is a function-local static built on the first call and shared by every later
 * caller. hoverHelpText searches it afresh on each call. Each row pairs a control name with the
 * event that shows its text and with the text itself.
 */
#include "frontend/mainwindow/hover_help.h"

#include <algorithm>

namespace frontend {

const std::vector<HoverHelp>& hoverHelpTexts() {
  // Every view points at a string literal, which lives for the whole run, so the views in the
  // table and those returned from it never dangle. Only the Combo rows are marked gotFocus; every
  // other row uses mouseMove. Some controls share a text, such as logo and Command15, but each
  // still has its own row.
  static const std::vector<HoverHelp> texts = {
      {"Text9", HoverEvent::mouseMove, "Type in here the author or the publisher of your application."},
      {"Text6", HoverEvent::mouseMove, "Website of your application. If there's no website just leave it blank."},
      {"Check1", HoverEvent::mouseMove,
       "Enable/Disable the resumed license. You must have this enabled in order to make the full license available. "
       "Disabling it will make the installer to skip the license step."},
      {"Text22", HoverEvent::mouseMove, "Title name for the license/notes section."},
      {"Text19", HoverEvent::mouseMove, "Type in here a basic version of your application license."},
      {"Text21", HoverEvent::mouseMove,
       "This is a required field. This field is required for the creation of the shortcuts, startup options and run "
       "now options."},
      {"Text8", HoverEvent::mouseMove,
       "Required. This field will be used to name your package file. Use %version to add the version number to the "
       "name."},
      {"Combo4", HoverEvent::gotFocus, "Selects the minimum version of Windows required by the application."},
      {"logo", HoverEvent::mouseMove, "Add the application logo to the start screen."},
      {"Command15", HoverEvent::mouseMove, "Add the application logo to the start screen."},
      {"Command40", HoverEvent::mouseMove, "Removes the logo image file"},
      {"alphaPicture1", HoverEvent::mouseMove, "Add a preview shown during installation right next to tips."},
      {"alphaPicture3", HoverEvent::mouseMove,
       "Select your preferred background or add your own to documents\\Velmora\\backgrounds folder. Use the provided "
       "psd files to create your own."},
      {"Command1", HoverEvent::mouseMove,
       "Select your preferred background or add your own to documents\\Velmora\\backgrounds folder. Use the provided "
       "psd files to create your own."},
      {"Command36", HoverEvent::mouseMove, "Opens the first scheme background in the default psd file application."},
      {"Command37", HoverEvent::mouseMove, "Opens the second scheme background in the default psd file application."},
      {"Check3", HoverEvent::mouseMove, "Makes the Start menu option selected by default."},
      {"Check2", HoverEvent::mouseMove, "Makes the Desktop Icon option selected by default."},
      {"Check9", HoverEvent::mouseMove,
       "Makes the QuickLaunch icon option available/unavailable on installation. Won't be shown if your user runs the "
       "installer on a Windows 7 computer."},
      {"Check10", HoverEvent::mouseMove, "Makes the quicklaunch option selected by default."},
      {"Check4", HoverEvent::mouseMove,
       "Makes the application at startup option available/unavailable on installation."},
      {"Check5", HoverEvent::mouseMove, "Makes the startup option selected by default."},
      {"Check33", HoverEvent::mouseMove,
       "Forces 'run application at startup' to be applied. The user won't be able to change it."},
      {"Text26", HoverEvent::mouseMove, "This/these argument(s) will be applied to the startup key."},
      {"Text31", HoverEvent::mouseMove, "This/these argument(s) will be applied to all 3 shortcuts."},
      {"Text7", HoverEvent::mouseMove, "Tooltip shown when you mouse over a shortcut icon."},
      {"Command35", HoverEvent::mouseMove,
       "Packages allow you to install any pack of files that are required in another location on the system or files "
       "that should be optional for the end-user. Velmora for example, needs to copy installer backgrounds to its "
       "workspace folder in my documents."},
      {"Frame17", HoverEvent::mouseMove,
       "This defines the behavior when opening this single package and find that the application is already installed "
       "on the system and the version of the package is greater than the installed version."},
      {"Combo5", HoverEvent::gotFocus,
       "Apps are installed in x:\\program files\\ by default: '<>'. If you want to install in another location just "
       "type it in here. The windows drive letter will be detected automatically. You can use the provided special "
       "folders too."},
      {"Check27", HoverEvent::mouseMove,
       "Locks the text field and the browse button that allows to change the install path."},
      {"Check20", HoverEvent::mouseMove, "Adds another folder to the installation with the author/publisher's name."},
      {"Check6", HoverEvent::mouseMove, "Uses a transition roll effect between install procedures."},
      {"Check21", HoverEvent::mouseMove,
       "Starts installation immediately after the user opened the installer. Great for an update or a dependency."},
      {"Check19", HoverEvent::mouseMove, "Applies the application icon to the application's installation root folder."},
      {"List1", HoverEvent::mouseMove,
       "ocx or other dependencies that needs to be registered (regsvr32.exe). place them in your application root "
       "folder or other and add them manually to this list. Selected entries = copy to system32 and register."},
      {"Command32", HoverEvent::mouseMove, "Seek for files on the folder and adds them automatically."},
      {"Command30", HoverEvent::mouseMove, "Opens the font files folder."},
      {"Text11", HoverEvent::mouseMove, "Introduction text of your application. Will be show at the first screen."},
      {"Text12", HoverEvent::mouseMove,
       "Tips os any description shown during the install screen next to the preview image."},
      {"Check22", HoverEvent::mouseMove,
       "When this setting is checked, the installer won't create an uninstall entry neither copy the required files "
       "for uninstallation. Select this if you're creating a installer for a plug-in."},
      {"Frame5", HoverEvent::mouseMove, "Uninstallation registry keys."},
      {"Text14", HoverEvent::mouseMove,
       "Support link uninstall string displayed on Windows Programs and Features. Used for application support."},
      {"Text28", HoverEvent::mouseMove,
       "Help link uninstall string displayed on Windows Programs and Features. Used for faqs or any other help alike."},
      {"Text29", HoverEvent::mouseMove,
       "Update info link uninstall string displayed on Windows Programs and Features. Used for changelogs and other "
       "update related info."},
      {"Text27", HoverEvent::mouseMove,
       "You can run an executable or any file type at uninstallation to delete any remains of the application or open "
       "a text document."},
      {"Command14", HoverEvent::mouseMove,
       "You can run an executable or any file type at uninstallation to delete any remains of the application or open "
       "a text document."},
      {"Text17", HoverEvent::mouseMove, "Introduction text shown when you try to uninstall the application."},
      {"Text18", HoverEvent::mouseMove, "Text shown after uninstall."},
      {"Combo2", HoverEvent::gotFocus, "HKLM for Local Machine and HKCU for the Current user."},
      {"Text3", HoverEvent::mouseMove, "Registry keys to allow deletation at uninstallation."},
      {"List3", HoverEvent::mouseMove,
       "List of registry keys to allow deletation at uninstallation. Type them in the textbox in your left then click "
       "the + button. If there's none the checkbox will become invisible. Note: it's not necessary but it's better to "
       "include the subkeys path."},
      {"Combo3", HoverEvent::gotFocus,
       "ROAMING\\ for username\\appdata\\roaming; LOCAL\\ for username\\appdata\\local; ALL\\ for c:\\programdata;"},
      {"Text4", HoverEvent::mouseMove, "Application data to allow deletation at uninstallation."},
      {"List4", HoverEvent::mouseMove,
       "List of application data to allow deletation at uninstallation. Type them in the textbox in your left then "
       "click the + button. If there's none the checkbox will become invisible."},
      {"Option1", HoverEvent::mouseMove,
       "This option will be selected by default. It removes both registry and appdata settings"},
      {"Option2", HoverEvent::mouseMove,
       "This option will be selected by default. It removes only the registry settings on the list."},
      {"Option3", HoverEvent::mouseMove,
       "None of the options will be selected by default. The other two options will be availabe if there's any "
       "registry or appdata locations on the lists."},
      {"Check24", HoverEvent::mouseMove,
       "If this option is checked all the files included on the app folder will be wiped including the folder. This "
       "option availability is to protect user's system from installations outside of program files folder."},
      {"Text16", HoverEvent::mouseMove,
       "Application version uninstallation string and required for update options. This is a required field."},
      {"Text20", HoverEvent::mouseMove,
       "Click here to automatically determine the size of your application. Still you can edit at your will."},
  };
  // Returned by reference, so every caller reads the same single table.
  return texts;
}

// A linear search by exact, case-sensitive content comparison of the name; the event field plays
// no part in the match. The first matching row wins. For example, "Combo4" gives the
// minimum-Windows text, while "combo4" or "Text1" finds no row and gives an empty view.
std::string_view hoverHelpText(std::string_view control) {
  const auto& texts = hoverHelpTexts();
  const auto row = std::find_if(texts.begin(), texts.end(), [&](const HoverHelp& h) { return h.control == control; });
  return row == texts.end() ? std::string_view{} : row->text;
}

}  // namespace frontend
