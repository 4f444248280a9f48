#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/services/path.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/front_end.h"
#include "frontend/project/project_loader.h"

namespace frontend {
namespace {

// An upright font in the system's button-text colour, in place of the grey
// italic hint an empty box shows.
void placeholderStyleOff(forms::TextBox& box, forms::Color color = GetSysColor(COLOR_BTNTEXT)) {
  forms::Font font = box.font();
  font.italic = false;
  box.setFont(font);
  box.setForeColor(color);
}

std::string_view lineOf(const std::vector<std::string>& lines, int number) {
  return static_cast<std::size_t>(number) <= lines.size() ? std::string_view(lines[number - 1]) : std::string_view();
}

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// What the settings lines do beyond their own control: hint boxes, link
// switches and the update mode's dependants.
void applyLineRules(mainfrm& w, const std::vector<std::string>& lines) {
  const int count = static_cast<int>(lines.size());
  for (const auto& [line, box] : {std::pair{6, &*w.Text7}, {30, &*w.Text26}, {36, &*w.Text31}}) {
    if (line <= count && !lineOf(lines, line).empty()) placeholderStyleOff(*box);
  }
  if (!lineOf(lines, 32).empty()) {
    w.Check15->setValue(1);
    placeholderStyleOff(*w.Text14);
  }
  if (!lineOf(lines, 33).empty()) {
    w.Check31->setValue(1);
    placeholderStyleOff(*w.Text28, RGB(0, 0, 0));
  }
  if (!lineOf(lines, 34).empty()) {
    w.Check32->setValue(1);
    placeholderStyleOff(*w.Text29);
  }
  if (lineOf(lines, 44) == "i") {
    w.Check36->setEnabled(false);
    w.Check37->setEnabled(true);
    w.Check38->setEnabled(true);
  }
}

void showSettings(mainfrm& w, const LoadedProject& loaded) {
  const int last = loaded.lastLine;
  const std::vector<std::string>& lines = loaded.settingsLines;
  // The main-executable switch goes off right after line 13, as the author's
  // own click would: its rule clears the shortcut and start-up ticks, which
  // the later lines then load as saved. The later lines are read over what
  // that rule left, so an unreadable one leaves its control so.
  settingsToControls(w, loaded.settingsOver(settingsFromControls(w)), {.last = std::min(last, 13)});
  if (13 <= last && (lineOf(lines, 13) == ".exe" || isBlank(lineOf(lines, 13)))) w.Check23->setValue(0);
  settingsToControls(w, loaded.settingsOver(settingsFromControls(w)), {.first = 14, .last = last});
  applyLineRules(w, lines);
}

void showText(mainfrm& w, const LoadedProject& loaded, std::string_view file) {
  const auto found = loaded.texts.find(file);
  setFileText(w, file, found == loaded.texts.end() ? std::string() : found->second);
}

// In the order the files are read.
void showLists(mainfrm& w, const LoadedProject& loaded) {
  setDependencies(w, loaded.dependencies);
  for (const core::PackageList* list : keptLists()) {
    if (const auto found = loaded.replacedLists.find(list->file); found != loaded.replacedLists.end())
      setListItems(w, list->file, found->second);
    if (const auto found = loaded.addedLists.find(list->file); found != loaded.addedLists.end())
      addListItems(w, list->file, found->second);
  }
  if (loaded.packagesLoaded) {
    w.Command35->setCaption("Manage packages \r\n" + std::to_string(loaded.packages.size()) + " package(s)");
  }
}

}  // namespace

bool project_loader(mainfrm& w, const core::Path& folder, StartScreenPort& startScreen) {
  w.load();
  // A window that could not be made was reported; there is nothing to fill.
  if (!w.loaded()) {
    startScreen.setEnabled(true);
    return false;
  }
  w.Text2->setText(folder.text());
  w.controlTips->setCaption("Loading...");
  w.setEnabled(false);
  // A window that held another project starts from empty lists.
  clearProjectLists(w);

  const std::optional<LoadedProject> loaded = readProject(w.files(), folder, startScreen, w.values().projectArgument);
  if (!loaded) {
    w.discard();
    startScreen.setEnabled(true);
    return false;
  }
  showSettings(w, *loaded);
  if (!w.Text27->Text().empty()) w.Command38->setEnabled(true);

  showText(w, *loaded, "tips.cfg");
  w.logo->ClearImage();
  w.noway[0].setVisible(true);
  w.noway[1].setVisible(true);
  for (std::string_view file : {"intro.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg"}) showText(w, *loaded, file);

  if (loaded->withLicense) {
    showText(w, *loaded, "slicense.txt");
    w.Check1->setValue(1);
    w.Text10->setText("slicense.txt");
  } else {
    w.Check1->setValue(0);
    w.Text19->setText("");
    w.Text10->setText("<>");
    w.Command8->setEnabled(false);
    w.Command41->setEnabled(false);
  }
  showLists(w, *loaded);

  showLoadingStep(startScreen, "...loading background image");
  w.alphaPicture3->LoadImage_FromFile(folder / "1.jpg");
  showLoadingStep(startScreen, "...loading logo image");
  const core::Path logo = folder / "logo.png";
  if (w.files().fileExists(logo)) {
    w.logo->LoadImage_FromFile(logo);
    w.logo2->LoadImage_FromFile(logo);
    w.Command40->setEnabled(true);
    w.noway[1].setVisible(false);
    w.Command15->setCaption("Replace logo");
  }
  showLoadingStep(startScreen, "...loading preview image");
  if (!w.Text5->Text().empty()) w.Command41->setEnabled(true);

  showLoadingStep(startScreen, "...applying other frontend settings");
  w.setCaption("Velmora ~ " + folder.text());
  w.re_uninoptions();
  w.controlTips->setCaption("");
  w.Show();
  startScreen.Hide();
  startScreen.setEnabled(true);
  w.setEnabled(true);
  return true;
}

}  // namespace frontend
