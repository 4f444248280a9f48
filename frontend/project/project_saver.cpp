#include "frontend/project/project_saver.h"

#include <windows.h>

#include <cstdio>
#include <string_view>

#include "core/services/system_error.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/services/dir_recurse.h"
#include "core/services/file_checks.h"
#include "forms/program.h"
#include "frontend/mainwindow/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/integrity_list_writer.h"
#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// A step before the folder icon failed with this system error.
struct SaveFailure {
  DWORD number;
};

void check(bool succeeded) {
  if (!succeeded) throw SaveFailure{GetLastError()};
}

// Created or truncated (or only created, with CREATE_NEW), written whole and closed.
bool writeFile(const std::string& path, std::string_view bytes, DWORD creation = CREATE_ALWAYS) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  const DWORD error = GetLastError();
  CloseHandle(file);
  SetLastError(wrote ? ERROR_SUCCESS : error);
  return wrote;
}

void writeStep(const std::string& path, std::string_view bytes) { check(writeFile(path, bytes)); }

void makeFolderWhenMissing(const std::string& path) {
  if (!core::FolderExists(path)) check(CreateDirectoryA(path.c_str(), nullptr));
}

std::string wholeBytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", bytes);
  return text;
}

std::string listFileBytes(mainfrm& w, std::string_view file) {
  for (const auto& entry : listFileControls()) {
    if (entry.file == file) return core::formatList(listItems(w, file), entry.empty);
  }
  return {};
}

void writeList(mainfrm& w, const std::string& project, std::string_view file) {
  writeStep(project + "\\" + std::string(file), listFileBytes(w, file));
}

void writeText(mainfrm& w, const std::string& project, std::string_view file) {
  writeStep(project + "\\" + std::string(file), core::formatTextFile(fileText(w, file)));
}

// Steps 1 to 17: every failure stops the save.
void writeProject(mainfrm& w) {
  FrontEndValues& values = frontEnd();
  const std::string project = w.Text2->Text();
  const std::string appName = w.Text1->Text();
  const std::string appFolder = values.workspaceFolder + "\\myinstallers\\" + appName;

  w.controlTips->setCaption("Saving project...");
  w.Text20->setText(wholeBytes(core::FolderSize(project + "\\files", true)));
  w.Check39->setValue(0);
  if (clearsCleanItAll(w.Combo5->Text())) w.Check24->setValue(0);
  w.Command32_Click();

  writeStep(appFolder + "\\" + appName + ".qmproj", core::formatProjectFile(appName));

  core::ProjectSettings settings = settingsFromControls(w);
  if (!core::FileExists(project + "\\" + settings.anyFileName)) settings.anyFileName.clear();
  values.finalPackageName = finalPackageNameOf(w.Text8->Text(), w.Text16->Text());
  writeStep(project + "\\mainsettings.cfg", core::formatSettingsFile(settings));

  const std::string setsList = project + "\\settingsset\\settings.cfg";
  if (values.settingsSetNames[0].empty() && core::FileExists(setsList)) check(DeleteFileA(setsList.c_str()));

  writeStep(project + "\\" + std::string(kDependenciesFile), core::formatDependencies(dependencies(w)));

  const std::string defaultBackground = values.workspaceFolder + "\\backgrounds\\default.jpg";
  if (!core::FileExists(project + "\\1.jpg") && core::FileExists(defaultBackground)) {
    check(CopyFileA(defaultBackground.c_str(), (project + "\\1.jpg").c_str(), FALSE));
  }

  writeList(w, project, "fonts.cfg");
  w.Command33_Click();
  writeList(w, project, "files.cfg");
  w.Command34_Click();
  writeList(w, project, "folders.cfg");

  if (!core::FileExists(project + "\\packages.cfg")) writeStep(project + "\\packages.cfg", "");
  writeStep(project + "\\executables.cfg", "");
  writeStep(project + "\\msi.cfg", "");
  makeFolderWhenMissing(project + "\\packages");
  makeFolderWhenMissing(project + "\\msi");

  if (w.Check1->Value() == 1) {
    const std::string license = fileText(w, "slicense.txt");
    if (!license.empty()) {
      writeText(w, project, "slicense.txt");
    } else if (core::FileExists(appFolder + "\\slicense.txt")) {
      check(DeleteFileA((appFolder + "\\slicense.txt").c_str()));
    }
  }

  writeList(w, project, "registrylocations.cfg");
  makeFolderWhenMissing(project + "\\settingsset");
  writeStep(setsList, "");
  writeList(w, project, "appdatalocations.cfg");
  for (std::string_view file : {"intro.cfg", "tips.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg"}) {
    writeText(w, project, file);
  }
}

// Steps 19 to 22: a failing step is skipped.
void finishProject(mainfrm& w, const CommandStarter& startCommand) {
  const std::string project = w.Text2->Text();
  const std::string appFolder = frontEnd().workspaceFolder + "\\myinstallers\\" + w.Text1->Text();

  const std::string desktopIni = appFolder + "\\desktop.ini";
  if (w.Text21->Text() != ".exe" && !core::FileExists(desktopIni)) {
    // The existence test does not see the hidden desktop.ini of an earlier
    // save, and Windows refuses to truncate a hidden file: it keeps its first
    // content (made explicit for every system), while the attributes and the
    // command run again.
    writeFile(desktopIni, desktopIniText(appFolder + "\\files\\" + w.Text21->Text()), CREATE_NEW);
    SetFileAttributesA(desktopIni.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    startCommand(readOnlyFolderCommand(appFolder));
  }

  core::IntegrityListSources sources;
  sources.appVersion = w.Text16->Text();
  sources.mainExecutable = w.Text21->Text();
  sources.anyFileName = w.Text27->Text();
  sources.mainExecutableGiven = w.Check23->Value() == 1;
  sources.settingsSetKinds = frontEnd().settingsSetKinds;
  writeIntegrityList(project, sources);

  for (forms::ListBox* list : {&*w.List1, &*w.List2, &*w.List3, &*w.List4}) list->setListIndex(-1);
  for (forms::CommandButton* remove : {&*w.Command4, &*w.Command3, &*w.Command19}) {
    remove->setEnabled(false);
  }
  w.controlTips->setCaption("Project Saved!");
  forms::DoEvents();
}

bool saving = false;

}  // namespace

void project_saver(mainfrm& window, const CommandStarter& startCommand) {
  if (saving) return;
  struct Running {
    Running() { saving = true; }
    ~Running() { saving = false; }
  } running;
  // Retry runs the whole save again, as a new save from the toolbar would.
  for (;;) {
    try {
      writeProject(window);
      break;
    } catch (const SaveFailure& failure) {
      const std::string text =
          "Something went wrong while saving." + std::to_string(failure.number) + core::SystemErrorText(failure.number);
      if (forms::MsgBox(text, MB_RETRYCANCEL | MB_ICONEXCLAMATION, {}, &window) != IDRETRY) return;
    }
  }
  finishProject(window, startCommand);
}

void SaverLinks::project_saver(mainfrm& window) { frontend::project_saver(window, startCommand_); }

}  // namespace frontend
