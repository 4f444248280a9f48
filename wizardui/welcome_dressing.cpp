/*
 * Dresses the welcome page from the package's settings: the window's and page's titles, the button
 * and title colours, the background, and the publisher line. showBackground is also called alone
 * by a window that decodes its pictures later. The publisher line is set last, through
 * setPublisherLine, which lays out its row.
 */
#include "wizardui/welcome_dressing.h"

#include <windows.h>

#include <initializer_list>

namespace wizardui {
namespace {

// Colour of the page titles Label7 and both Label11 entries.
constexpr forms::Color kTitleBlue = RGB(0, 51, 153);

}  // namespace

// The frames are drawn over the window's background, so each shows the part under it and the
// pages look painted on the picture.
void showBackground(WizardPages& pages, const forms::Picture& background) {
  // An empty background leaves the window and every frame untouched.
  if (background.empty()) return;
  pages.setPicture(background);
  // The part under frame 1 is cut once and set on every frame. For a frame at 44, 63 sized 509 x
  // 233 the rectangle is 44, 63 to 553, 296.
  const forms::PictureBox& frame = pages.mainzone[1];
  const RECT covered{static_cast<LONG>(frame.Left()), static_cast<LONG>(frame.Top()),
                     static_cast<LONG>(frame.Left() + frame.Width()), static_cast<LONG>(frame.Top() + frame.Height())};
  const forms::Picture framePart = background.part(covered);
  for (int page = 0; page < pages.mainzone.count(); ++page) pages.mainzone[page].setPicture(framePart);
}

void dressWelcomePage(WizardPages& pages, const core::InstallerSettings& settings, const forms::Picture& background) {
  pages.setCaption(settings.appName + " Installation");
  pages.Label1->setCaption(settings.appName);
  pages.isButton1->setBackColor(RGB(238, 244, 249));
  for (forms::Control* button :
       std::initializer_list<forms::Control*>{&*pages.Command1, &*pages.Command2, &*pages.isButton2})
    button->setBackColor(RGB(235, 235, 235));
  for (forms::Label* title : {&*pages.Label7, &pages.Label11[0], &pages.Label11[1]}) title->setForeColor(kTitleBlue);
  showBackground(pages, background);
  // With no website the line is the publisher's name alone; otherwise "name - website".
  pages.setPublisherLine(settings.appWebsite.empty() ? settings.publisherName
                                                     : settings.publisherName + " - " + settings.appWebsite);
}

}  // namespace wizardui
