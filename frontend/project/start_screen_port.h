// The start screen as the project loader uses it: its "loading" label, hide
// and enable. The start screen's window installs its own port when it exists;
// until then the port does nothing.
#pragma once

#include <string>

namespace frontend {

class StartScreenPort {
 public:
  virtual ~StartScreenPort() = default;
  virtual void setLoading(const std::string& /*status*/) {}
  virtual void Hide() {}
  virtual void setEnabled(bool /*enabled*/) {}
};

StartScreenPort& startScreen();
// Installs the port (not owned); nullptr restores the one that does nothing.
void setStartScreen(StartScreenPort* port);

}  // namespace frontend
