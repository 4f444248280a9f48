// The main window's side of "Package it!": the corrections its checks make and
// the page and field a failed check leaves the author at, in the controls that hold them.
#pragma once

#include <optional>
#include <string>

#include "frontend/common/package_it_place.h"

namespace frontend {

class mainfrm;

// The main-executable switch turned off; the window's own handlers take the offers that need it along.
void switchOffMainExecutable(mainfrm& window);
// Without a main executable nothing can be started from a shortcut or at
// start-up, so those offers go with it.
void clearMainExecutableOptions(mainfrm& window);
void clearAnyFile(mainfrm& window);

// Brings the page to the front and gives the field the focus with its caret
// placed; for the application-data list, the line equal to refusedLine is selected.
void showPackageItPlace(mainfrm& window, MainWindowPage page, PackageItField field, CaretPlace caret,
                        const std::optional<std::string>& refusedLine);

}  // namespace frontend
