// Test helper run under a chosen Wine version: versionprobe <output file> writes the version
// name it sees and how many message boxes a file-not-found shell error asked for.
#include <fstream>

#include "core/services/shell.h"
#include "core/services/windows_version.h"
#include "tests/support/scripted_prompts.h"

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  velmora::test::ScriptedPrompts prompts;
  prompts.answer(core::kAnswerOk);
  core::setPrompts(&prompts);
  core::ShellErrorMessage(2);
  std::ofstream(argv[1], std::ios::binary) << core::WindowsVersionName() << "\n"
                                           << prompts.messageBoxes().size() << "\n";
  return 0;
}
