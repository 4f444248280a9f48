// The start screen as the project loader uses it: its "loading" label, hide
// and enable. This base does nothing, for a loader without a start screen.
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

}  // namespace frontend
