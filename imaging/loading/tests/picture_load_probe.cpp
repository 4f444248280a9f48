// Test helper: picture_load_probe <picture> <bytes|file|gdiplus> <result file> loads the
// picture in a process of its own, from its bytes or from the file, or hands its bytes
// straight to GDI+ past every check; it writes whether GDI+ was there, whether the
// picture loaded, the milliseconds the load took and the bytes it added to the process's
// peak working set. A picture that kills the process writes nothing.
#include <windows.h>

#include <objbase.h>
#include <psapi.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/platform/cgdiplus.h"

namespace {

std::size_t peakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ? counters.PeakWorkingSetSize : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string picture = argv[1];
  const std::string route = argv[2];
  std::ifstream in(picture, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (FAILED(CoInitialize(nullptr))) return 3;
  imaging::c32bppDIB image;
  const bool gdiPlus = image.isGDIplusEnabled();
  const std::size_t peakBefore = peakWorkingSet();
  const auto start = std::chrono::steady_clock::now();
  const bool loaded = route == "file"      ? image.LoadPicture_File(picture)
                      : route == "gdiplus" ? imaging::cGDIPlus().LoadWithGdiPlus("", bytes, image, 0)
                                           : image.LoadPicture_Stream(bytes);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::ofstream(argv[3]) << gdiPlus << ' ' << loaded << ' ' << took.count() << ' ' << peakWorkingSet() - peakBefore
                         << '\n';
  CoUninitialize();
  return 0;
}
