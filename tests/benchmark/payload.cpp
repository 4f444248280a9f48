/*
 * Makes benchmark payloads and runs child processes. writePayload fills folders with pseudo-random
 * text from someBytes, threading one generator state through every file, so the same arguments
 * always write the same bytes. runAndWait, runQuietly and runReadingLines each start a process
 * through startProcess and close its thread and process handles on every return. They differ in
 * the standard handles the child gets: its own, NUL, or a pipe read line by line with arrival
 * times. machineLoad reads the host's load average through Wine's Z: drive.
 */
#include "tests/benchmark/payload.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/services/handles.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace velmora::bench {

namespace {

// Appends words chosen by a linear congruential generator in x, adding a number after roughly one
// word in seven, then cuts the text to exactly size bytes; x advances in place, so the next call
// continues the sequence.
std::string someBytes(std::uint32_t& x, std::size_t size) {
  static const char* const kWords[] = {"install", "the ",  "value", "return", "window", "folder", "const ", "file",
                                       "struct",  "error", "{\r\n", "}\r\n",  "int ",   "for (",  "size",   "name"};
  std::string text;
  while (text.size() < size) {
    x = x * 1103515245u + 12345u;
    // The shift uses the generator's higher bits, which vary more than its lowest ones; % 16 picks
    // one of the 16 words.
    text += kWords[(x >> 16) % 16];
    if ((x >> 8) % 7 == 0) text += std::to_string(x % 100000);
  }
  text.resize(size);
  return text;
}

}  // namespace

void writePayload(const std::string& folder, int files, int folders, std::size_t size) {
  // Fixed seed: the same arguments always give the same files and sizes.
  std::uint32_t x = 2024;
  std::filesystem::create_directories(folder);
  velmora::test::writeWholeFile(folder + "\\" + kMainExecutable, "MZ benchmark program");
  // folders must be at least 1 whenever files is positive, because file names use n % folders.
  for (int f = 0; f < folders; ++f) std::filesystem::create_directories(folder + "\\part" + std::to_string(f));
  for (int n = 0; n < files; ++n) {
    // With folders = 3, file 4 goes to part1\file4.dat.
    const std::string name = "part" + std::to_string(n % folders) + "\\file" + std::to_string(n) + ".dat";
    // Files under 1 MiB get 0 to 1023 extra bytes from x, so their sizes differ; larger ones are
    // exactly size bytes. Here x is the state the previous file left.
    velmora::test::writeWholeFile(folder + "\\" + name, someBytes(x, size + (x % 1024) * (size < (1u << 20))));
  }
}

DWORD runAndWait(std::string command, PeakMemory* memory) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // FALSE: the child inherits none of this process's handles.
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process))
    return DWORD(-1);
  // Owned for the rest of the call, so both handles are closed on every return.
  const core::UniqueKernelHandle thread(process.hThread), owned(process.hProcess);
  // Given a PeakMemory, the wait goes through its waitFor instead of a plain wait.
  if (memory)
    memory->waitFor(owned.get());
  else
    WaitForSingleObject(owned.get(), INFINITE);
  // The -1 stays if GetExitCodeProcess fails.
  DWORD code = DWORD(-1);
  GetExitCodeProcess(owned.get(), &code);
  return code;
}

namespace {

// What a child's standard handles may be: inherited.
SECURITY_ATTRIBUTES inheritable() { return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE}; }

// TRUE passes the inheritable handles set in startup; CREATE_NO_WINDOW gives the child a console
// that is never shown.
DWORD startAndWait(std::string& command, STARTUPINFOA& startup) {
  PROCESS_INFORMATION process{};
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &startup, &process))
    return DWORD(-1);
  const core::UniqueKernelHandle thread(process.hThread), owned(process.hProcess);
  WaitForSingleObject(owned.get(), INFINITE);
  DWORD code = DWORD(-1);
  GetExitCodeProcess(owned.get(), &code);
  return code;
}

}  // namespace

DWORD runQuietly(std::string command) {
  SECURITY_ATTRIBUTES inherit = inheritable();
  // Opened inheritable, so the child can use this one handle for all three standard streams.
  const core::UniqueFile nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherit, OPEN_EXISTING, 0, nullptr));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
  return startAndWait(command, startup);
}

double TimedRun::at(const std::string& part) const {
  for (const TimedLine& line : lines)
    if (line.text.find(part) != std::string::npos) return line.seconds;
  return -1;
}

TimedRun runReadingLines(std::string command) {
  TimedRun run;
  SECURITY_ATTRIBUTES inherit = inheritable();
  core::UniqueKernelHandle read, write;
  // On failure run keeps exitCode -1, no lines and zero seconds.
  if (!CreatePipe(read.put(), write.put(), &inherit, 0)) return run;
  // Only the write end goes to the child; the read end stays in this process.
  SetHandleInformation(read.get(), HANDLE_FLAG_INHERIT, 0);
  const core::UniqueFile nul(
      CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.get();
  startup.hStdOutput = startup.hStdError = write.get();
  PROCESS_INFORMATION process{};
  // The clock starts before the process is created, so every time includes its start-up.
  const auto start = std::chrono::steady_clock::now();
  const auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                   &process))
    return run;
  const core::UniqueKernelHandle thread(process.hThread), owned(process.hProcess);
  // Closes this process's copy of the write end. ReadFile then fails once every holder of the
  // write end has exited; left open, the loop would never end.
  write.reset();
  std::string pending;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    pending.append(buffer, got);
    // Each complete line is stamped with the time its chunk arrived. A trailing \r stays in the
    // text, and a final line with no newline is dropped.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      run.lines.push_back({now(), pending.substr(0, end)});
  }
  WaitForSingleObject(owned.get(), INFINITE);
  // Measured after the output closed and the process ended.
  run.seconds = now();
  GetExitCodeProcess(owned.get(), &run.exitCode);
  return run;
}

std::string machineLoad() {
  // Wine's Z: drive is the host's root; the file tells no size, so it is read as a stream.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("Z:\\proc\\loadavg", "r"), std::fclose);
  double one = 0, five = 0, fifteen = 0;
  const bool read = file && std::fscanf(file.get(), "%lf %lf %lf", &one, &five, &fifteen) == 3;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  // Unless all three numbers were read, the answer is "unknown" rather than zeros.
  return read ? text : "unknown";
}

}  // namespace velmora::bench
