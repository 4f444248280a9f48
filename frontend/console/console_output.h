// What the console build prints: the steps and the package's path on standard
// output, refusals and failures on standard error, each one line.
#pragma once

#include <string>

namespace frontend {

class ConsoleOutput {
 public:
  explicit ConsoleOutput(bool quiet) : quiet_(quiet) {}
  // A step of the build; not printed with /q.
  void step(const std::string& line);
  void problem(const std::string& line);
  // The last line of a build that made its package.
  void result(const std::string& line);

 private:
  bool quiet_;
};

}  // namespace frontend
