// "Package it!"'s corrections made in a project record, the one place both the main window and
// the console build take them from.
#include "frontend/common/package_it_corrections.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/formats/settings_file.h"

namespace frontend {
namespace {

// A project that passes every check, with every option offered and ticked.
ProjectRecord everythingOffered() {
  ProjectRecord project{.projectFolder = core::Path::from("C:\\P"), .mainExecutableGiven = true};
  core::ProjectSettings& s = project.settings;
  s.appName = "App";
  s.publisherName = "Pellworth Ltd";
  s.packageFileName = "Setup.exe";
  s.mainExecutable = "App.exe";
  s.appVersion = "1.2";
  s.defaultInstallLocation = "<>";
  s.anyFileName = "readme.txt";
  for (int core::ProjectSettings::*box :
       {&core::ProjectSettings::offerStartMenuShortcut, &core::ProjectSettings::startMenuShortcutDefault,
        &core::ProjectSettings::offerDesktopShortcut, &core::ProjectSettings::desktopShortcutDefault,
        &core::ProjectSettings::offerQuickLaunchShortcut, &core::ProjectSettings::quickLaunchShortcutDefault,
        &core::ProjectSettings::offerRunAtStartup, &core::ProjectSettings::runAtStartupDefault,
        &core::ProjectSettings::runAtStartupRequired, &core::ProjectSettings::runAtStartupAllUsers})
    s.*box = 1;
  s.fullLicenseButtonCaption = "Read all";
  s.shortcutTooltip = "Starts the app";
  s.startupArguments = "/quiet";
  s.shortcutArguments = "/fast";
  return project;
}

// The same project as the window shows it once the main executable is gone.
ProjectRecord withoutMainExecutable(ProjectRecord project) {
  project.mainExecutableGiven = false;
  core::ProjectSettings& s = project.settings;
  s.mainExecutable.clear();
  s.offerStartMenuShortcut = s.startMenuShortcutDefault = s.offerDesktopShortcut = s.desktopShortcutDefault = 0;
  s.offerQuickLaunchShortcut = s.quickLaunchShortcutDefault = 0;
  s.offerRunAtStartup = s.runAtStartupDefault = s.runAtStartupRequired = s.runAtStartupAllUsers = 0;
  s.fullLicenseButtonCaption.clear();
  s.shortcutTooltip.clear();
  s.startupArguments.clear();
  return project;
}

TEST(PackageItCorrections, EachCorrectionIsMadeInTheRecord) {
  struct Case {
    const char* what;
    std::function<void(ProjectRecord&)> change;
    std::function<ProjectRecord(ProjectRecord)> corrected;
    bool anyFileDropped;
    bool stops;
  };
  const auto same = [](ProjectRecord project) { return project; };
  const Case cases[] = {
      {"as it stands", [](ProjectRecord&) {}, same, false, false},
      {"switch on, no name", [](ProjectRecord& p) { p.settings.mainExecutable.clear(); }, withoutMainExecutable, false,
       false},
      // Ticks left behind by a project file written by hand go too, as the window's own rules take them.
      {"switch off, options still ticked", [](ProjectRecord& p) { p.mainExecutableGiven = false; },
       withoutMainExecutable, false, false},
      {"any-file gone", [](ProjectRecord& p) { p.settings.anyFileName = "gone.txt"; },
       [](ProjectRecord p) {
         p.settings.anyFileName.clear();
         return p;
       },
       true, false},
      // A stop before the corrections leaves the record as it was.
      {"no publisher, no name",
       [](ProjectRecord& p) {
         p.settings.publisherName.clear();
         p.settings.mainExecutable.clear();
       },
       same, false, true},
      // A stop after them leaves it corrected, as the window shows it.
      {"no name, no install location",
       [](ProjectRecord& p) {
         p.settings.mainExecutable.clear();
         p.settings.defaultInstallLocation.clear();
       },
       withoutMainExecutable, false, true},
  };
  const std::set<std::string> present = {"C:\\P\\files\\App.exe", "C:\\P\\readme.txt"};
  const FileProbe probe = [&](const core::Path& path) { return present.count(path.text()) > 0; };
  for (const Case& c : cases) {
    ProjectRecord project = everythingOffered();
    c.change(project);
    const ProjectRecord expected = c.corrected(project);
    const RecordCheck check = correctForPackaging(project, probe);
    EXPECT_EQ(core::formatSettingsFile(project.settings), core::formatSettingsFile(expected.settings)) << c.what;
    EXPECT_EQ(project.mainExecutableGiven, expected.mainExecutableGiven) << c.what;
    EXPECT_EQ(check.anyFileDropped, c.anyFileDropped) << c.what;
    EXPECT_EQ(check.stop.has_value(), c.stops) << c.what;
  }
}

}  // namespace
}  // namespace frontend
