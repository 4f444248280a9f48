/*
 * Routes handler failures to one replaceable hook. By default that hook shows an error message box
 * captioned with the program's title; FailureHookScope swaps in another hook for its lifetime and
 * restores the previous one when it ends. reportCurrentException takes the text from the exception
 * being handled before reporting it.
 */
#include "forms/handler_failure.h"

#include <windows.h>

#include <exception>
#include <utility>

#include "core/dialogs/prompts.h"
#include "forms/program.h"

namespace forms {
namespace {

void showFailure(const HandlerFailure& failure) {
  core::MessageBoxRequest request;
  request.text = failure.what + " failed: " + failure.text;
  request.caption = appTitle();
  request.style = MB_OK | MB_ICONERROR;
  core::prompts().messageBox(request);
}

FailureHook& installedHook() {
  // A function-local static, so the default hook exists on first use, whatever the order of static
  // initialisation.
  static FailureHook hook = showFailure;
  return hook;
}

}  // namespace

// std::exchange installs the new hook and keeps the old one, so nested scopes restore their hooks
// in reverse order.
FailureHookScope::FailureHookScope(FailureHook hook) : previous_(std::exchange(installedHook(), std::move(hook))) {}

FailureHookScope::~FailureHookScope() { installedHook() = std::move(previous_); }

void reportFailure(const HandlerFailure& failure) {
  try {
    installedHook()(failure);
  } catch (...) {
    // The report itself failed: the debugger's output is all that is left.
    OutputDebugStringA((failure.what + " failed: " + failure.text).c_str());
  }
}

void reportCurrentException(const std::string& what) {
  std::string text = "unknown exception";
  try {
    // Rethrowing the exception being handled lets its message be read; outside a catch block this
    // would call std::terminate.
    throw;
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
  }
  reportFailure({what, text});
}

}  // namespace forms
