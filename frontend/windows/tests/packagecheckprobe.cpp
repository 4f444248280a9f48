// Test helper run under a chosen Wine version: packagecheckprobe <output file>
// clicks "Package it!" on an empty project and writes how many task dialogs and
// message boxes the first failing check showed, and the text it showed.
#include <fstream>

#include "core/services/windows_file_system.h"
#include "core/services/windows_version.h"
#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/windows/package_it.h"
#include "tests/support/scripted_prompts.h"

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  velmora::test::ScriptedPrompts prompts;
  prompts.answer(core::kAnswerOk);
  prompts.answerTaskDialog(core::kAnswerClose);
  core::setPrompts(&prompts);
  forms::setHeadless(true);
  frontend::MainWindowLinks links;
  frontend::FrontEndValues values;
  core::WindowsFileSystem disk;
  frontend::mainfrm window(links, values, disk, [](const std::string&, const std::string&) {});
  window.load();
  const bool passed = frontend::packageItChecks(window, core::WindowsVersionName());
  std::string text;
  if (!prompts.taskDialogs().empty()) text = prompts.taskDialogs()[0].content.value_or("");
  if (!prompts.messageBoxes().empty()) text = prompts.messageBoxes()[0].text;
  std::ofstream(argv[1], std::ios::binary)
      << passed << " " << prompts.taskDialogs().size() << " " << prompts.messageBoxes().size() << "\n"
      << text << "\n";
  window.discard();
  return 0;
}
