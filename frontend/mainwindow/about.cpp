/*
 * Builds the about window with a fixed size, border and font, and binds its event handlers. On
 * load it shows the logo picture when values_ finds it. The buttons and the description label
 * close the window or hand the change log, the licence file, the documentation page or the web
 * site to the injected shell opener.
 */
#include "frontend/mainwindow/about.h"

#include "core/services/path.h"
#include "core/services/window_helpers.h"
#include "frontend/project/front_end.h"

namespace frontend {

about::about(const FrontEndValues& values, ShellOpener shellOpen)
    : Form({.caption = "Velmora",
            .width = 7230,
            .height = 4665,
            .border = forms::BorderStyle::FixedToolWindow,
            .centeredOnOwner = true,
            .font = {"Segoe UI", 8.25},
            .backColor = 0xFFFFFF,
            .minButton = false}),
      values_(values),
      shellOpen_(std::move(shellOpen)) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Command1_Click),
                 FORM_HANDLER(Command2_Click),
                 FORM_HANDLER(Command3_Click),
                 FORM_HANDLER(Command4_Click),
                 FORM_HANDLER(Label3_Click),
                 FORM_HANDLER(Label3_MouseMove),
             });
}

// The logo is the window's own picture, shipped beside the program.
void about::Form_Load() {
  // When the picture is not found, the logo is left empty.
  if (const std::optional<core::Path> file = values_.picture("aboutlogo.png")) logo->LoadImage_FromFile(*file);
}

void about::Command1_Click() { Unload(); }
void about::Command2_Click() {
  // With no front-end folder known the click does nothing, and the licence button behaves the same
  // way.
  if (const auto folder = values_.frontEndFolder) shellOpen_((*folder / "changelogfree.txt").text(), "");
}
void about::Command3_Click() { shellOpen_(kDocumentationPage, ""); }
void about::Command4_Click() {
  if (const auto folder = values_.frontEndFolder) shellOpen_((*folder / "license.txt").text(), "");
}
void about::Label3_Click() { shellOpen_(kProductWebSite, ""); }
void about::Label3_MouseMove(int, int, float, float) { core::SetHandCursor(); }

}  // namespace frontend
