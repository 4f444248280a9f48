#include "tests/benchmark/payload.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/services/handles.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace velmora::bench {

namespace {

std::string someBytes(std::uint32_t& x, std::size_t size) {
  static const char* const kWords[] = {"install", "the ",  "value", "return", "window", "folder", "const ", "file",
                                       "struct",  "error", "{\r\n", "}\r\n",  "int ",   "for (",  "size",   "name"};
  std::string text;
  while (text.size() < size) {
    x = x * 1103515245u + 12345u;
    text += kWords[(x >> 16) % 16];
    if ((x >> 8) % 7 == 0) text += std::to_string(x % 100000);
  }
  text.resize(size);
  return text;
}

}  // namespace

void writePayload(const std::string& folder, int files, int folders, std::size_t size) {
  std::uint32_t x = 2024;
  std::filesystem::create_directories(folder);
  velmora::test::writeWholeFile(folder + "\\" + kMainExecutable, "MZ benchmark program");
  for (int f = 0; f < folders; ++f) std::filesystem::create_directories(folder + "\\part" + std::to_string(f));
  for (int n = 0; n < files; ++n) {
    const std::string name = "part" + std::to_string(n % folders) + "\\file" + std::to_string(n) + ".dat";
    velmora::test::writeWholeFile(folder + "\\" + name, someBytes(x, size + (x % 1024) * (size < (1u << 20))));
  }
}

DWORD runAndWait(std::string command, PeakMemory* memory) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process))
    return DWORD(-1);
  const core::UniqueKernelHandle thread(process.hThread), owned(process.hProcess);
  if (memory)
    memory->waitFor(owned.get());
  else
    WaitForSingleObject(owned.get(), INFINITE);
  DWORD code = DWORD(-1);
  GetExitCodeProcess(owned.get(), &code);
  return code;
}

std::string machineLoad() {
  // Wine's Z: drive is the host's root; the file tells no size, so it is read as a stream.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("Z:\\proc\\loadavg", "r"), std::fclose);
  double one = 0, five = 0, fifteen = 0;
  const bool read = file && std::fscanf(file.get(), "%lf %lf %lf", &one, &five, &fifteen) == 3;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  return read ? text : "unknown";
}

}  // namespace velmora::bench
