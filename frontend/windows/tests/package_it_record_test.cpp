// Builds without a window read and check a project as the main window does: the
// record read from a folder is the one the window holds after opening it, and the
// check's corrections leave the record as the window's leave its fields.
#include "frontend/common/package_it_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/formats/settings_file.h"
#include "core/formats/text_lines.h"
#include "core/services/windows_file_system.h"
#include "core/services/windows_version.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/front_end.h"
#include "frontend/project/loaded_record.h"
#include "frontend/project/project_loader.h"
#include "frontend/windows/package_it.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace frontend {
namespace {

void setLine(const std::string& folder, int number, const std::string& text) {
  const std::string path = folder + "\\mainsettings.cfg";
  std::vector<std::string> lines = core::readLines(velmora::test::readWholeFile(path).value_or(""), 100).lines;
  lines.resize(std::max<std::size_t>(lines.size(), number));
  lines[number - 1] = text;
  velmora::test::writeWholeFile(path, core::writeLines(lines));
}

// The fixture as it passes every check.
std::string goodFixture(const std::string& name) {
  const std::string folder = velmora::test::makeProjectFixture(name).folder;
  setLine(folder, 2, "Fixture Publisher");
  setLine(folder, 18, "<>");
  setLine(folder, 35, "Setup %version.exe");
  return folder;
}

struct Variant {
  const char* what;
  std::function<void(const std::string& folder)> change;
  bool afterSave = false;  // made to the saved project, as a file removed since
};

const Variant kVariants[] = {
    {"as saved", [](const std::string&) {}},
    {"no main executable", [](const std::string& f) { setLine(f, 13, ".exe"); }},
    {"blank main executable", [](const std::string& f) { setLine(f, 13, " "); }},
    {"offers off",
     [](const std::string& f) {
       for (int line : {3, 4, 7, 11}) setLine(f, line, " 0 ");
     }},
    {"no license", [](const std::string& f) { DeleteFileA((f + "\\slicense.txt").c_str()); }},
    {"lists",
     [](const std::string& f) {
       velmora::test::writeWholeFile(f + "\\appdatalocations.cfg", "ROAMING\\App\r\n");
       velmora::test::writeWholeFile(f + "\\registrylocations.cfg", "HKCU\\Software\\App\r\n");
       velmora::test::writeWholeFile(f + "\\dependencies.cfg", "a.dll\r\n 1 \r\n");
     }},
    {"any-file gone", [](const std::string& f) { DeleteFileA((f + "\\readme.txt").c_str()); }, true},
};

class WindowOrRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    window->load();
  }
  void TearDown() override { window.reset(); }

  ProjectRecord recordOf(const std::string& folder) {
    StartScreenPort none;
    const core::Path path = *core::Path::from(folder);
    return recordOfLoaded(*readProject(disk, path, none, ""), path);
  }

  // The settings file as the window's save writes it: a saved project's lines agree with each other
  // as the window's own rules keep them.
  void saveAsTheWindowSavesIt(const std::string& folder) {
    auto opened = openedInWindow(folder);
    velmora::test::writeWholeFile(folder + "\\mainsettings.cfg",
                                  core::formatSettingsFile(savedSettings(projectAsHeld(*opened), disk)));
  }

  std::string savedVariant(const std::string& name, const Variant& v) {
    const std::string folder = goodFixture(name);
    if (!v.afterSave) v.change(folder);
    saveAsTheWindowSavesIt(folder);
    if (v.afterSave) v.change(folder);
    return folder;
  }

  std::unique_ptr<mainfrm> openedInWindow(const std::string& folder) {
    auto opened = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    StartScreenPort none;
    EXPECT_TRUE(project_loader(*opened, *core::Path::from(folder), none)) << folder;
    return opened;
  }

  // What a save writes of both, but the lists it rebuilds from the disk.
  static void expectSame(const ProjectRecord& window, const ProjectRecord& record, const std::string& what) {
    EXPECT_EQ(core::formatSettingsFile(window.settings), core::formatSettingsFile(record.settings)) << what;
    EXPECT_EQ(window.texts, record.texts) << what;
    EXPECT_EQ(window.withLicense, record.withLicense) << what;
    EXPECT_EQ(window.mainExecutableGiven, record.mainExecutableGiven) << what;
    ASSERT_EQ(window.dependencies.size(), record.dependencies.size()) << what;
    for (const auto& [file, items] : window.lists) EXPECT_EQ(items, record.lists.at(file)) << what << ": " << file;
  }

  forms::TestSession session;
  MainWindowLinks links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> window;
};

TEST_F(WindowOrRecord, TheEditorStartsFromTheSameSettings) {
  EXPECT_EQ(core::formatSettingsFile(settingsFromControls(*window)), core::formatSettingsFile(editorStartSettings()));
}

TEST_F(WindowOrRecord, AProjectReadFromItsFolderIsTheOneTheWindowOpens) {
  for (const Variant& v : kVariants) {
    const std::string folder = savedVariant(std::string("opened ") + v.what, v);
    auto opened = openedInWindow(folder);
    expectSame(projectAsHeld(*opened), recordOf(folder), v.what);
  }
}

TEST_F(WindowOrRecord, TheChecksCorrectTheRecordAsTheyCorrectTheWindow) {
  for (const Variant& v : kVariants) {
    const std::string folder = savedVariant(std::string("checked ") + v.what, v);
    auto opened = openedInWindow(folder);
    // Whatever the window warns of is closed; the record's check only reports it.
    velmora::test::scriptedPrompts().answerTaskDialog(core::kAnswerClose);
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    const bool windowPasses = packageItChecks(*opened, core::WindowsVersionName());
    velmora::test::scriptedPrompts().reset();
    ProjectRecord record = recordOf(folder);
    const RecordCheck check = checkRecordForPackaging(record, disk);
    EXPECT_EQ(windowPasses, !check.stop) << v.what;
    EXPECT_EQ(check.anyFileDropped, std::string(v.what) == "any-file gone") << v.what;
    expectSame(projectAsHeld(*opened), record, v.what);
  }
}

// The window shows the record its checks corrected: whatever the corrections take along through
// the window's own rules (the ticks that stand only with an offer), the window and a build
// without one package the same settings.
TEST_F(WindowOrRecord, TheWindowShowsTheRecordItsChecksCorrected) {
  struct Case {
    const char* what;
    std::function<void(mainfrm&)> change;
  };
  const Case cases[] = {
      {"switch on without a name, every option ticked",
       [](mainfrm& m) {
         m.Text21->setText("");
         m.Check23->setValue(1);  // ticked again by hand, with the name still empty
         for (forms::CheckBox* box : {&*m.Check29, &*m.Check28, &*m.Check10, &*m.Check33, &*m.Check30})
           box->setValue(1);
         m.Text23->setText("Read all");
         m.Text7->setText("Starts the app");
         m.Text26->setText("/quiet");
       }},
      {"switch off, start-up still ticked",
       [](mainfrm& m) {
         m.Check23->setValue(0);
         m.Check5->setValue(1);  // ticks its offer too
       }},
      {"any-file gone", [](mainfrm& m) { m.Text27->setText("gone.exe"); }},
  };
  for (const Case& c : cases) {
    auto opened = openedInWindow(goodFixture(std::string("shown ") + c.what));
    c.change(*opened);
    ProjectRecord record = projectAsHeld(*opened);
    const RecordCheck check = checkRecordForPackaging(record, disk);
    velmora::test::scriptedPrompts().answerTaskDialog(core::kAnswerClose);
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    const bool windowPasses = packageItChecks(*opened, core::WindowsVersionName());
    velmora::test::scriptedPrompts().reset();
    EXPECT_TRUE(windowPasses) << c.what;
    EXPECT_FALSE(check.stop) << c.what;
    expectSame(projectAsHeld(*opened), record, c.what);
  }
}

}  // namespace
}  // namespace frontend
