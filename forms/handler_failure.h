// One policy for a handler that fails: the failure is caught where the system
// or the code called in, reported through one hook, and the program goes on.
#pragma once

#include <functional>
#include <string>

namespace forms {

struct HandlerFailure {
  std::string what;  // the handler or routine that failed ("Command1_Click")
  std::string text;  // the exception's text
};

using FailureHook = std::function<void(const HandlerFailure&)>;

// Installs a hook while it lives; without one the user sees a message naming
// what failed.
class FailureHookScope {
 public:
  explicit FailureHookScope(FailureHook hook);
  ~FailureHookScope();
  FailureHookScope(const FailureHookScope&) = delete;
  FailureHookScope& operator=(const FailureHookScope&) = delete;

 private:
  FailureHook previous_;
};

void reportFailure(const HandlerFailure& failure);
// Reports the exception being handled; call it only inside a catch block.
void reportCurrentException(const std::string& what);

}  // namespace forms
