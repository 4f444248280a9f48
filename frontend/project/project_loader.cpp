#include "frontend/project/project_loader.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/services/system_error.h"
#include "core/dialogs/prompts.h"
#include "core/formats/folder_on_disk.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/formats/text_lines.h"
#include "core/services/file_checks.h"
#include "core/services/message_pump.h"
#include "frontend/mainwindow/front_end.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/start_screen_port.h"

namespace frontend {
namespace {

constexpr std::size_t kPackageFields = 7;
constexpr std::size_t kPackageRecords = 1001;

void status(StartScreenPort& startScreen, const char* text) {
  startScreen.setLoading(text);
  core::runPendingMessages();
}

// A missing or unreadable file counts as a file without lines.
std::vector<std::string> fileLines(const std::string& path, std::size_t maxLines) {
  const std::optional<std::string> bytes = core::readWholeFile(path);
  if (!bytes) return {};
  return core::readLines(*bytes, maxLines).lines;
}

// Why the settings file cannot be opened, as the author is told.
std::string openFailureText(const std::string& path) {
  if (!core::FileExists(path)) {
    return "mainsettings.cfg file not found. The mainsettings file stores most of the settings of the project.";
  }
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_READ_FAULT;
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return core::SystemErrorText(error) + frontEnd().projectArgument;
}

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

bool loadSettings(mainfrm& w, const std::string& folder) {
  const std::string path = folder + "\\mainsettings.cfg";
  const std::optional<std::string> bytes = core::readWholeFile(path);
  if (!bytes) {
    core::prompts().messageBox({.text = openFailureText(path), .caption = "Velmora", .style = MB_OK | MB_ICONSTOP});
    return false;
  }
  // Lines the file does not have, and values that fit no control, keep what
  // the controls hold.
  core::ProjectSettings settings = settingsFromControls(w);
  const int last = std::min(core::readSettingsForEditor(*bytes, settings), 49);
  const std::vector<std::string> lines = core::readLines(*bytes, 49).lines;
  // The main-executable switch goes off right after line 13, as the author's
  // own click would: its rule clears the shortcut and start-up ticks, which
  // the later lines then load as saved.
  settingsToControls(w, settings, {.last = std::min(last, 13)});
  if (13 <= last && (lineOf(lines, 13) == ".exe" || isBlank(lineOf(lines, 13)))) w.Check23->setValue(0);
  settingsToControls(w, settings, {.first = 14, .last = last});
  applyLineRules(w, lines);
  return true;
}

void loadText(mainfrm& w, const std::string& folder, std::string_view file) {
  setFileText(w, file, core::joinEditorText(fileLines(folder + "\\" + std::string(file), core::kEditorTextLines)));
}

// Removal lists and fonts: replaced unless the file starts with "<>".
// Returns false when it did.
bool loadMarkedList(mainfrm& w, const std::string& folder, std::string_view file) {
  const auto lines = fileLines(folder + "\\" + std::string(file), core::kEditorShortListLines);
  if (core::startsWithEmptyMarker(lines)) return false;
  setListItems(w, file, lines);
  return true;
}

void appendList(mainfrm& w, const std::string& folder, std::string_view file) {
  addListItems(w, file, fileLines(folder + "\\" + std::string(file), core::kEditorPathListLines));
}

void loadDependencies(mainfrm& w, const std::string& folder) {
  const std::optional<std::string> bytes = core::readWholeFile(folder + "\\" + std::string(kDependenciesFile));
  setDependencies(w, bytes ? core::readDependencies(*bytes, core::kEditorDependencyPairs).dependencies
                           : std::vector<core::Dependency>{});
}

// Records of seven lines; a short last record keeps empty fields.
void loadPackages(mainfrm& w, const std::string& folder) {
  auto& packages = frontEnd().packages;
  packages.clear();
  const auto lines = fileLines(folder + "\\packages.cfg", kPackageFields * kPackageRecords);
  for (std::size_t at = 0; at < lines.size(); at += kPackageFields) {
    std::string field[kPackageFields];
    for (std::size_t i = 0; i < kPackageFields && at + i < lines.size(); ++i) field[i] = lines[at + i];
    packages.push_back({field[0], field[1], field[2], field[3], field[4], field[5], field[6]});
  }
  w.Command35->setCaption("Manage packages \r\n" + std::to_string(packages.size()) + " package(s)");
}

// A window that held another project starts from empty lists and packs.
void clearPreviousProject(mainfrm& w) {
  clearProjectLists(w);
  frontEnd().packages.clear();
}

}  // namespace

bool project_loader(mainfrm& w, const std::string& folder, StartScreenPort& startScreen) {
  w.load();
  w.Text2->setText(folder);
  w.controlTips->setCaption("Loading...");
  w.setEnabled(false);
  clearPreviousProject(w);

  status(startScreen, "...reading mainsettings file");
  if (!loadSettings(w, folder)) {
    w.discard();
    startScreen.setEnabled(true);
    return false;
  }
  if (!w.Text27->Text().empty()) w.Command38->setEnabled(true);

  status(startScreen, "...reading tips file");
  loadText(w, folder, "tips.cfg");
  status(startScreen, "...reading intro file");
  w.logo->ClearImage();
  w.noway[0].setVisible(true);
  w.noway[1].setVisible(true);
  loadText(w, folder, "intro.cfg");
  status(startScreen, "...reading uninstall intro file");
  loadText(w, folder, "uninstallIntro.cfg");
  status(startScreen, "...reading uninstall end file");
  loadText(w, folder, "uninstallEnd.cfg");

  status(startScreen, "...reading license/notes file");
  if (core::FileExists(folder + "\\slicense.txt")) {
    loadText(w, folder, "slicense.txt");
    w.Check1->setValue(1);
    w.Text10->setText("slicense.txt");
  } else {
    w.Check1->setValue(0);
    w.Text19->setText("");
    w.Text10->setText("<>");
    w.Command8->setEnabled(false);
    w.Command41->setEnabled(false);
  }

  status(startScreen, "...reading uninstall registry locations file");
  loadMarkedList(w, folder, "registrylocations.cfg");
  status(startScreen, "...reading uninstall appdata settings file");
  loadMarkedList(w, folder, "appdatalocations.cfg");
  status(startScreen, "...reading dependencies file");
  loadDependencies(w, folder);
  status(startScreen, "...reading application files file");
  appendList(w, folder, "files.cfg");
  status(startScreen, "...reading application folders file");
  appendList(w, folder, "folders.cfg");
  // "msi.cfg" and "executables.cfg" fill no control here.
  status(startScreen, "...reading application msi files");
  status(startScreen, "...reading executables file");
  status(startScreen, "...reading fonts file");
  if (loadMarkedList(w, folder, "fonts.cfg")) loadPackages(w, folder);

  status(startScreen, "...loading background image");
  w.alphaPicture3->LoadImage_FromFile(folder + "\\1.jpg");
  status(startScreen, "...loading logo image");
  if (core::FileExists(folder + "\\logo.png")) {
    w.logo->LoadImage_FromFile(folder + "\\logo.png");
    w.logo2->LoadImage_FromFile(folder + "\\logo.png");
    w.Command40->setEnabled(true);
    w.noway[1].setVisible(false);
    w.Command15->setCaption("Replace logo");
  }
  status(startScreen, "...loading preview image");
  if (!w.Text5->Text().empty()) w.Command41->setEnabled(true);

  status(startScreen, "...applying other frontend settings");
  w.setCaption("Velmora ~ " + folder);
  w.re_uninoptions();
  w.controlTips->setCaption("");
  w.Show();
  startScreen.Hide();
  startScreen.setEnabled(true);
  w.setEnabled(true);
  return true;
}

}  // namespace frontend
