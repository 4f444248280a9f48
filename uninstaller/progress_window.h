// The window of a removal that shows only its progress ("/passive"): the application's name, the
// step under way and a bar, with no button and no close box; it goes when the removal has ended.
#pragma once

#include <future>
#include <mutex>
#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "uninstaller/removal_display.h"

namespace uninstaller {

class progressWindow final : public forms::Form, public RemovalDisplay {
 public:
  progressWindow();

  void starting(const std::string& appName) override;
  RemovalProgress& progress() override;
  void stepStarting(RemovalStep step) override;
  // The job runs on a thread of its own while the window answers; its error comes back here.
  void runJob(const RemovalJob& job) override;
  void ended() override;

  FORM_CONTROL(forms::Label, Label11,
               {.left = 240,
                .top = 240,
                .width = 7155,
                .height = 495,
                .caption = "Uninstalling",
                .font = forms::Font{.size = 18}});
  FORM_CONTROL(forms::Label, Label13, {.left = 240, .top = 960, .width = 7155, .height = 255});
  FORM_CONTROL(forms::ProgressBar, pb, {.left = 240, .top = 1320, .width = 7155, .height = 300});

 private:
  // The status line a job sets from its thread, shown by the window's thread.
  class JobStatus final : public RemovalProgress {
   public:
    void status(const std::string& text) override;
    void runPendingMessages() override {}
    std::string take();

   private:
    std::mutex lock_;
    std::string status_;
    bool changed_ = false;
  };
  class WindowStatus final : public RemovalProgress {
   public:
    explicit WindowStatus(progressWindow& window) : window_(window) {}
    void status(const std::string& text) override;
    void runPendingMessages() override;

   private:
    progressWindow& window_;
  };

  void Form_Load();
  void setStatus(const std::string& text);

  // False when no window could be made: the removal goes on all the same, unseen.
  bool shown_ = false;
  WindowStatus windowStatus_{*this};
};

}  // namespace uninstaller
