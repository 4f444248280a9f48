// An engine for the wizard's own tests: it completes the progress display at
// once and shows the end buttons, installing nothing; it counts the closing steps' runs.
#pragma once

#include <functional>
#include <memory>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "installer/install_engine.h"
#include "installer/main.h"
#include "installer/wizard_rules.h"
#include "tests/support/whole_files.h"

namespace installer::test {

class EngineStandIn final : public InstallEngine {
 public:
  explicit EngineStandIn(main& window) : window_(window) {}

  void start_installation() override {
    for (forms::Control* button :
         std::initializer_list<forms::Control*>{&*window_.Command1, &*window_.Command2, &*window_.isButton2})
      button->setVisible(false);
    if (core::isOn(window_.settings().showCopiedFileNames)) window_.filecopier->setVisible(true);
    window_.pb->setValue(window_.pb->Max());
    window_.Label13->setCaption("Complete!");
    window_.session().facts().installComplete = true;
    window_.show_end_buttons(endPageHasOptions(window_.settings(), settingsSetsFirstLine()));
  }
  void msitimer_Timer() override {}
  void show_settings_sets() override {}
  void runClosingSteps() override {
    ++closingRuns;
    if (closingRuns == 1 && whileClosing) whileClosing();
    windowStoodThroughTheSteps = windowStoodThroughTheSteps && window_.loaded();
  }

  int closingRuns = 0;
  // What arrives while the closing steps run, as their message box lets messages through.
  std::function<void()> whileClosing;
  // The steps read the end page's ticks to their last: the window must stand until they end.
  bool windowStoodThroughTheSteps = true;

 private:
  std::string settingsSetsFirstLine() const {
    const std::string bytes =
        velmora::test::readWholeFile(window_.state().packageRoot.text() + "\\settingsset\\settings.cfg").value_or("");
    const std::vector<std::string> lines = core::readLines(bytes, 1).lines;
    return lines.empty() ? std::string() : lines.front();
  }

  main& window_;
};

}  // namespace installer::test
