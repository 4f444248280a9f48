// The runtime's program-wide state: loaded forms, the active form, controls
// whose deletion waits until no handler runs, the clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace forms {
class Clock;
class Control;
class Form;
}  // namespace forms

namespace forms::detail {

struct ProgramState {
  std::vector<Form*> loadedForms;
  Form* lastActive = nullptr;
  std::vector<std::unique_ptr<Control>> graveyard;
  int handlerDepth = 0;
  // The program is ending: End was called or its last loaded form unloaded.
  // Code still running may touch forms, but none loads again by being touched.
  bool ended = false;
  // End was called: no form loads again, not even when asked to, and no handler runs.
  bool endCalled = false;
  bool loopRunning = false;
  bool headless = false;
  std::string title;
  Clock* clock = nullptr;  // null: the real clock
};

ProgramState& program();
void formLoaded(Form& form);
// Ends the program when no form is loaded any more.
void formUnloaded(Form& form);
bool isLoadedForm(const void* form);
// Controls of an unloaded form are kept until the outermost handler returns,
// so a handler that unloads its own form can still return through them.
void bury(std::vector<std::unique_ptr<Control>> controls);
int screenDpi();

class HandlerScope {
 public:
  HandlerScope() { ++program().handlerDepth; }
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

}  // namespace forms::detail
