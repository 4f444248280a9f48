// The about window: the product's name and logo, and the change log, the
// documentation, the licence text and the web site through the shell.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/project/front_end.h"
#include "frontend/project/shell_port.h"
#include "imaging/control/alpha_picture.h"

namespace frontend {

// The product's web site and its documentation page under it.
inline constexpr const char* kProductWebSite = "https://velmora.example.org";
// Both addresses are handed to the shell opener as they are.
inline constexpr const char* kDocumentationPage = "https://velmora.example.org/documentation";

// The window keeps a reference to the front-end values, so those values must outlive it. The shell
// opener is moved in and called for each link. Controls whose container is "Picture1" are placed
// relative to that strip, not to the form.
class about : public forms::Form {
 public:
  about(const FrontEndValues& values, ShellOpener shellOpen);

  FORM_CONTROL(imaging::alphaPicture, logo, {.left = 240, .top = 240, .width = 1350, .height = 1530});
  FORM_CONTROL(forms::Label, Label1,
               {.left = 1800,
                .top = 600,
                .width = 5000,
                .height = 720,
                .caption = "Velmora",
                .font = forms::Font{"Arial", 26.25}});
  // Label3 also works as a link: a click opens the web site, and moving over it shows the hand
  // cursor.
  FORM_CONTROL(forms::Label, Label3,
               {.left = 120,
                .top = 1860,
                .width = 6975,
                .height = 2175,
                .caption = "Velmora turns a folder of application files into one self-installing "
                           "package, and installs and removes that application on the machines "
                           "of its users.\r\n\r\nNews, help and updates: velmora.example.org",
                .wordWrap = true});
  // A strip across the bottom as wide as the form: top 4065 plus height 600 equals the form's
  // height of 4665. Line1 draws its top edge, and the four buttons sit inside it.
  FORM_CONTROL(forms::PictureBox, Picture1, {.top = 4065, .width = 7230, .height = 600, .border = false});
  FORM_CONTROL(forms::Line, Line1,
               {.container = "Picture1", .foreColor = 0xC0C0C0, .x1 = 0, .y1 = 0, .x2 = 7230, .y2 = 0});
  FORM_CONTROL(
      forms::CommandButton, Command2,
      {.container = "Picture1", .left = 120, .top = 112, .width = 1455, .height = 375, .caption = "Changelog"});
  FORM_CONTROL(
      forms::CommandButton, Command3,
      {.container = "Picture1", .left = 1680, .top = 112, .width = 1455, .height = 375, .caption = "Documentation"});
  FORM_CONTROL(forms::CommandButton, Command4,
               {.container = "Picture1", .left = 3240, .top = 112, .width = 1455, .height = 375, .caption = "License"});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.container = "Picture1", .left = 5655, .top = 112, .width = 1455, .height = 375, .caption = "Close"});

 private:
  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Label3_Click();
  void Label3_MouseMove(int Button, int Shift, float X, float Y);

  // A reference, not a copy: it is read on load and on each click.
  const FrontEndValues& values_;
  ShellOpener shellOpen_;
};

}  // namespace frontend
