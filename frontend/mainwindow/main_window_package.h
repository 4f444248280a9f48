// The main window's project handed to the package build: the window's save,
// and the values the build reads from it once the project is saved.
#pragma once

#include <string>

namespace forms {
class Form;
}

namespace frontend {

class mainfrm;

// The package build of the window's project; the rest as the build itself.
void packageexe(mainfrm& window, const std::string& filesloc, forms::Form* optionsDialog = nullptr);

}  // namespace frontend
