// Where the module's problem messages go: a message box, or with "/quiet" or
// "/passive" a line on standard error, so that unattended runs never wait for a click.
#pragma once

#include <string>

namespace sfx {

void setQuietReports(bool quiet);
void reportProblem(const std::string& text);

}  // namespace sfx
