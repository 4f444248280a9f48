/*
 * Shows a passive removal as a form with a heading, a status line and a bar spanning the removal
 * steps. starting shows the form and records in shown_ whether a window exists; without one, every
 * later screen update does nothing. runJob runs a job on a worker thread that writes its status
 * into a mutex-guarded JobStatus. The window thread reads that status every kJobPollMs while it
 * pumps messages.
 */
#include "uninstaller/progress_window.h"

#include <windows.h>

#include <chrono>

#include "core/services/message_pump.h"
#include "core/services/window_helpers.h"
#include "uninstaller/step_status.h"

namespace uninstaller {
namespace {

constexpr forms::Color kHeadingColor = 0x993300;  // RGB(0, 51, 153), the pages' heading
constexpr DWORD kJobPollMs = 10;

}  // namespace

progressWindow::progressWindow()
    : Form({.width = 7635,
            .height = 1920,
            .border = forms::BorderStyle::FixedSingle,
            .backColor = 0xFFFFFF,
            .minButton = false}) {
  // Registers Form_Load as the form's load handler.
  bind(this, {FORM_HANDLER(Form_Load)});
}

void progressWindow::Form_Load() {
  core::SetWindowIcons(hwnd(), "AAA", true);
  // Nothing a person does may stop the removal half way.
  removeCloseCommand();
  Label11->setForeColor(kHeadingColor);
  // The bar's range runs from 0 to finalCleanup's enum value, so stepStarting moves the bar to a
  // step's value directly; a step of value 3 puts it at 3.
  pb->setRange(0, static_cast<int>(RemovalStep::finalCleanup));
}

void progressWindow::starting(const std::string& appName) {
  setCaption("Uninstall " + appName);
  Show();
  // Show alone does not prove a window exists, so shown_ also checks that the form loaded and has
  // a handle.
  shown_ = loaded() && hwnd() != nullptr;
  if (!shown_) return;
  Label13->setCaption(uninstallingStatus(appName));
  core::runPendingMessages();
}

RemovalProgress& progressWindow::progress() { return windowStatus_; }

void progressWindow::stepStarting(RemovalStep step) {
  if (!shown_) return;
  pb->setValue(static_cast<int>(step));
  // stepStatus may give null for a step; the previous caption then stays.
  if (const char* status = stepStatus(step)) Label13->setCaption(status);
  core::runPendingMessages();
}

void progressWindow::runJob(const RemovalJob& job) {
  JobStatus status;
  // The job and status references stay valid because this function does not return before the
  // future is ready.
  std::future<void> running = std::async(std::launch::async, [&job, &status] { job(status); });
  // wait_for(0) only polls, so the window keeps answering messages while the job runs.
  while (running.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    if (const std::string text = status.take(); !text.empty()) setStatus(text);
    core::runPendingMessages();
    Sleep(kJobPollMs);
  }
  // get rethrows any exception the job threw, on the window's thread.
  running.get();
}

void progressWindow::ended() {
  if (!shown_) return;
  // The bar is filled to its maximum before the form unloads, whichever step came last.
  pb->setValue(pb->Max());
  core::runPendingMessages();
  Unload();
}

void progressWindow::setStatus(const std::string& text) {
  if (shown_) Label13->setCaption(text);
}

void progressWindow::JobStatus::status(const std::string& text) {
  const std::lock_guard<std::mutex> guard(lock_);
  status_ = text;
  changed_ = true;
}

std::string progressWindow::JobStatus::take() {
  const std::lock_guard<std::mutex> guard(lock_);
  // Empty text means nothing new, so runJob skips it.
  if (!changed_) return {};
  changed_ = false;
  return status_;
}

void progressWindow::WindowStatus::status(const std::string& text) { window_.setStatus(text); }

void progressWindow::WindowStatus::runPendingMessages() { core::runPendingMessages(); }

}  // namespace uninstaller
