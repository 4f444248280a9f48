// The end page of the window `main`, from which Exit runs the step list's final clean-up.
#include <algorithm>

#include "core/services/file_names.h"
#include "core/services/path.h"
#include "uninstaller/main.h"
#include "uninstaller/services.h"

namespace uninstaller {

void main::Timer3_Timer() {
  Timer3->setEnabled(false);
  // The any-file is opened with the shell's default action, so it must be a file of the record
  // folder itself, not a path that leads to a program elsewhere.
  const std::string& anyFile = state_.record.anyFileName;
  if (!anyFile.empty()) {
    const auto file = core::isPlainName(anyFile) ? state_.appRecordFolder->join(anyFile) : std::nullopt;
    if (file) {
      ShellOpen(file->text());
    } else {
      ShellErrorMessage(2);
    }
  }
  Label15->setCaption(removal_->ending().endPageLine(state_.record.appName, *state_.installFolder));
  // What stays, with its paths, can take more lines than the line's design: it grows upwards into
  // the page's empty room, its last line kept on the page.
  const double needed = Label15->container().toUnits(Label15->captionHeight());
  if (needed > Label15->Height())
    Label15->Move(Label15->Left(), std::min(Label15->Top(), mainzone[3].Height() - needed), Label15->Width(), needed);
  Command1->setCaption("Exit");
  Command1->setVisible(true);
  switchPage(kEndPage, kProgressPage);
}

}  // namespace uninstaller
