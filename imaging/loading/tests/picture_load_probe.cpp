// Test helper: picture_load_probe <picture> <bytes|file|gdiplus> <result file> loads the
// picture in a process of its own, from its bytes or from the file, or hands its bytes
// straight to GDI+ past every check; it writes whether GDI+ was there, whether the
// picture loaded, the milliseconds the load took and the bytes it added to the process's
// peak working set. A picture that kills the process writes nothing.
// picture_load_probe <list> batch <result file> loads, one after another, the pictures
// the list names a line each ("bytes <picture>" or "file <picture>"), and writes the
// same line for each as soon as it is loaded, the memory 0: a picture that kills the
// process or does not finish is the one after the last line written.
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

struct Loaded {
  bool loaded = false;
  double milliseconds = 0;
};

Loaded load(imaging::c32bppDIB& image, const std::string& picture, const std::string& route) {
  std::ifstream in(picture, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto start = std::chrono::steady_clock::now();
  const bool loaded = route == "file"      ? image.LoadPicture_File(picture)
                      : route == "gdiplus" ? imaging::cGDIPlus().LoadWithGdiPlus("", bytes, image, 0)
                                           : image.LoadPicture_Stream(bytes);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return {loaded, took.count()};
}

void batch(imaging::c32bppDIB& image, const std::string& list, const std::string& result) {
  std::ifstream lines(list);
  std::ofstream out(result);
  std::string route, picture;
  while (lines >> route && std::getline(lines >> std::ws, picture)) {
    const Loaded loaded = load(image, picture, route);
    out << image.isGDIplusEnabled() << ' ' << loaded.loaded << ' ' << loaded.milliseconds << " 0" << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string picture = argv[1];
  const std::string route = argv[2];
  if (FAILED(CoInitialize(nullptr))) return 3;
  imaging::c32bppDIB image;
  if (route == "batch") {
    batch(image, picture, argv[3]);
    CoUninitialize();
    return 0;
  }
  const bool gdiPlus = image.isGDIplusEnabled();
  const std::size_t peakBefore = peakWorkingSet();
  const Loaded loaded = load(image, picture, route);
  std::ofstream(argv[3]) << gdiPlus << ' ' << loaded.loaded << ' ' << loaded.milliseconds << ' '
                         << peakWorkingSet() - peakBefore << '\n';
  CoUninitialize();
  return 0;
}
