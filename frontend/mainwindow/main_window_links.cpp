/*
 * Holds the process-wide MainWindowLinks, which is not owned, and falls back to a static default
 * whose methods do nothing.
 */
#include "frontend/mainwindow/main_window_links.h"

namespace frontend {
namespace {

MainWindowLinks* installed = nullptr;

}  // namespace

MainWindowLinks& mainWindowLinks() {
  static MainWindowLinks none;
  return installed ? *installed : none;
}

// Passing nullptr restores the default; the caller must keep the installed object alive.
void setMainWindowLinks(MainWindowLinks* links) { installed = links; }

}  // namespace frontend
