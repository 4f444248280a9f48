// The simulated installation: the progress page fills, completes after one
// second, counts the Finish button down and then shows the end page.
#include "core/formats/numbers.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/preview/installPreview.h"

namespace frontend {
namespace {

constexpr int kStripMove = 800;  // twips of the strip, 1/15 of its pixels
constexpr int kSpinnerStep = 2;

}  // namespace

void installPreview::the_installation() {
  installPending = false;
  setMousePointer(forms::MousePointer::Hourglass);
  for (forms::Control* button : std::initializer_list<forms::Control*>{&*Command1, &*Command2, &*isButton2})
    button->setVisible(false);
  if (projectFolder()) preview->LoadImage_FromFile(*projectFolder() / "preview.png");
  core::runPendingMessages();
  for (int step = 0; step < 4; ++step) pb->setValue(pb->Value() + 5);
  Image1->setLeft(Image1->Left() + kStripMove / 15.0);
  Timer1->setEnabled(true);
}

void installPreview::Timer1_Timer() {
  Timer3->setEnabled(true);
  pb->setValue(100);
  Label13->setCaption("Complete!");
  Timer2->setEnabled(true);
  Command1->setCaption("Finish");
  Command1->setVisible(true);
  Command2->setEnabled(true);
  setMousePointer(forms::MousePointer::Default);
  Timer1->setEnabled(false);
  if (core::numericValue(settings_.instantInstall) == 1) Unload();
}

void installPreview::Timer2_Timer() {
  Command1->setCaption(finishCaption(finishCountdown));
  finishCountdown -= 1;
  if (finishCountdown == -1) {
    Command1_Click();
    Timer2->setEnabled(false);
  }
}

void installPreview::Timer3_Timer() { installing->setRotation(installing->Rotation() + kSpinnerStep); }

}  // namespace frontend
