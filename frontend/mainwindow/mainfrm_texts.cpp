// The main window's installer and uninstaller texts: the two counters, the
// resumed-license switch and the license box widening while it is edited.
#include <windows.h>

#include "core/services/path.h"
#include "frontend/mainwindow/file_effects.h"
#include "frontend/mainwindow/identity_rules.h"
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {
namespace {

// Without a project folder there is no license of the project to remove.
void deleteResumedLicense(core::FileSystem& files, const std::optional<core::Path>& projectFolder,
                          const forms::Form* owner) {
  if (!projectFolder) return;
  const core::Path license = *projectFolder / "slicense.txt";
  if (files.fileExists(license)) deleteFileOrTell(files, license, owner);
}

}  // namespace

void mainfrm::bindTextHandlers() {
  bind(this, {
                 FORM_HANDLER(Text11_Change),
                 FORM_HANDLER(Text12_Change),
                 FORM_HANDLER(Check1_Click),
                 FORM_HANDLER(Text19_GotFocus),
                 FORM_HANDLER(Text19_LostFocus),
                 FORM_HANDLER(Text5_Change),
             });
}

void mainfrm::Text11_Change() { Label8->setCaption(introCounterCaption(Text11->Text())); }
void mainfrm::Text12_Change() { Label18->setCaption(tipsCounterCaption(Text12->Text())); }

// The switch is the license's existence: turning it off removes the file at
// once, while its text stays in the box for a change of mind.
void mainfrm::Check1_Click() {
  if (Check1->Value() == 1) {
    Text22->setEnabled(true);
    Text19->setEnabled(true);
    Text10->setText("slicense.txt");
    for (Label* label : {&*Label17, &*Label3, &*Label11}) label->setEnabled(true);
  } else if (Check1->Value() == 0) {
    deleteResumedLicense(files(), projectFolder(), this);
    for (forms::Control* field :
         std::initializer_list<forms::Control*>{&*Text22, &*Text5, &*Command16, &*Text19, &*Text23, &*Command8}) {
      field->setEnabled(false);
    }
    Text10->setText("<>");
    for (Label* label : {&*Label17, &*Label3, &*Label11}) label->setEnabled(false);
  }
}

// While edited, the license covers the whole page width, Graphics frame included.
void mainfrm::Text19_GotFocus() {
  Frame8->setWidth(14050);
  Text19->setWidth(13800);
}
void mainfrm::Text19_LostFocus() {
  Frame8->setWidth(7215);
  Text19->setWidth(6975);
}

void mainfrm::Text5_Change() {
  const bool hasTarget = !Text5->Text().empty();
  Command8->setEnabled(hasTarget);
  Command41->setEnabled(hasTarget);
}

}  // namespace frontend
