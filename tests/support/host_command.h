// Commands of the Linux host (openssl, osslsigncode) run from a program under Wine, which
// starts Unix programs without handing back a process to wait for: the host's shell writes
// the command's exit status into a file that the caller waits for.
#pragma once

#include <string>

namespace velmora::test {

// The host's path (UTF-8) of a Windows path (ANSI) under Wine; empty elsewhere.
std::string hostPath(const std::string& path);

// Runs a command line of the host's sh (UTF-8, host paths in it as hostPath gives them) and waits
// for it, at most a minute: its exit status, or -1 when it did not start or end. Its output is
// added to "host_output.txt" in `work`, a folder of the caller's own, where its status file comes
// and goes.
int runOnHost(const std::string& command, const std::string& work);

}  // namespace velmora::test
