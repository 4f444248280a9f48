#include "imaging/image/metafile_player.h"

#include <olectl.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/services/handles.h"

namespace imaging {
namespace {

// A metafile may take as long as some hundreds of plain fills of its size (or of an
// ordinary large picture's, when that is longer: small pictures are measured by a fill
// too short to time), and for each record it plays some times what playing a record
// of a plain picture takes: a drawing of many small records is as ordinary as one of a
// few large ones.
constexpr double kPlainFills = 256;
constexpr int kOrdinarySide = 1024;
constexpr double kPlainRecords = 16;
constexpr LONGLONG kBusyClock = 16;

LONGLONG now() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

// The fastest of three tries.
template <typename Work>
LONGLONG fastest(Work work) {
  LONGLONG best = 0;
  for (int i = 0; i < 3; ++i) {
    const LONGLONG start = now();
    work();
    GdiFlush();
    const LONGLONG took = now() - start;
    best = i == 0 ? took : std::min(best, took);
  }
  return best;
}

LONGLONG plainFill(HDC dc, int width, int height) {
  const RECT whole{0, 0, width, height};
  return fastest([&] { FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); });
}

// The time this thread has run, in ticks of the performance counter; the clock's where
// the platform does not say.
LONGLONG threadTime() {
  FILETIME created{}, ended{}, kernel{}, user{};
  if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return now();
  const auto hundredNanoseconds = [](FILETIME time) {
    return static_cast<double>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
  };
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<LONGLONG>((hundredNanoseconds(kernel) + hundredNanoseconds(user)) *
                               static_cast<double>(frequency.QuadPart) / 1e7);
}

struct Playing {
  LONGLONG allowed = 0;    // the time the playing may take, so far
  LONGLONG perRecord = 0;  // what each record played adds to it
  LONGLONG started = now();
  LONGLONG threadStarted = threadTime();
  LONGLONG checkAt = started;  // when the clock is next compared
  bool stopped = false;
};

// Past its time on the clock, the playing stops once this thread has run that long
// itself, or the clock has run some times as long: on a busy machine the clock runs on
// while the player waits its turn, and the thread's own time is counted coarsely.
bool pastDeadline(Playing& playing) {
  playing.allowed += playing.perRecord;
  const LONGLONG clock = now();
  if (playing.stopped || clock < playing.checkAt || clock - playing.started <= playing.allowed) return playing.stopped;
  const LONGLONG ran = threadTime() - playing.threadStarted;
  playing.stopped = ran >= playing.allowed || clock - playing.started >= kBusyClock * playing.allowed;
  playing.checkAt = clock + (playing.allowed - ran);
  return playing.stopped;
}

int CALLBACK playEnhancedRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM data) {
  if (pastDeadline(*reinterpret_cast<Playing*>(data))) return 0;
  PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  return 1;
}

int CALLBACK playWindowsRecord(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data) {
  if (pastDeadline(*reinterpret_cast<Playing*>(data))) return 0;
  PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  return 1;
}

// A bitmap of its own for the measures, selected into a DC of its own.
struct Scratch {
  explicit Scratch(int side) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    selected.emplace(dc.get(), bitmap.get());
  }
  core::UniqueMemoryDc dc{CreateCompatibleDC(nullptr)};
  core::UniqueBitmap bitmap;
  std::optional<core::SelectedObject> selected;
};

// Measured once for the process: a plain fill of an ordinary large picture, and a
// record of a plain picture of small filled rectangles played as every metafile is.
struct Ordinary {
  LONGLONG fill = 0;
  LONGLONG record = 0;
};

const Ordinary& ordinary() {
  static const Ordinary measured = [] {
    Ordinary found;
    const Scratch large(kOrdinarySide);
    if (large.bitmap) found.fill = plainFill(large.dc.get(), kOrdinarySide, kOrdinarySide);
    constexpr int kRectangles = 256;
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    if (!recorder) return found;
    for (int i = 0; i < kRectangles; ++i) Rectangle(recorder, i % 16, i / 16, i % 16 + 2, i / 16 + 2);
    const core::UniqueEnhMetafile plain(CloseEnhMetaFile(recorder));
    const Scratch small(16);
    const RECT whole{0, 0, 16, 16};
    if (plain && small.bitmap) {
      found.record = fastest([&] {
                       Playing playing{LONGLONG{1} << 60};
                       EnumEnhMetaFile(small.dc.get(), plain.get(), playEnhancedRecord, &playing, &whole);
                     }) /
                     kRectangles;
    }
    return found;
  }();
  return measured;
}

// A picture plays a Windows metafile with its box, in hundredths of a millimetre,
// mapped onto the bitmap; the metafile's own window, where it sets one, replaces the box.
void playWindows(HDC dc, HMETAFILE metafile, IPicture* picture, int width, int height, Playing& playing) {
  OLE_XSIZE_HIMETRIC boxWidth = 0;
  OLE_YSIZE_HIMETRIC boxHeight = 0;
  picture->get_Width(&boxWidth);
  picture->get_Height(&boxHeight);
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, boxWidth, boxHeight, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetViewportExtEx(dc, width, height, nullptr);
  EnumMetaFile(dc, metafile, playWindowsRecord, reinterpret_cast<LPARAM>(&playing));
  RestoreDC(dc, saved);
}

}  // namespace

PlayingTime MeasurePlayingTime(HDC dc, int width, int height) {
  const Ordinary& plain = ordinary();
  const double fill = static_cast<double>(std::max(plainFill(dc, width, height), plain.fill));
  return {static_cast<std::int64_t>(kPlainFills * fill),
          static_cast<std::int64_t>(kPlainRecords * static_cast<double>(plain.record))};
}

bool PlayWithinDeadline(IPicture* picture, HDC dc, int width, int height, PlayingTime allowed) {
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Type(&type)) || FAILED(picture->get_Handle(&handle))) return false;
  const auto metafile = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
  Playing playing{allowed.ticks, allowed.perRecord};
  if (type == PICTYPE_ENHMETAFILE) {
    const RECT whole{0, 0, width, height};
    EnumEnhMetaFile(dc, static_cast<HENHMETAFILE>(metafile), playEnhancedRecord, &playing, &whole);
  } else if (type == PICTYPE_METAFILE) {
    playWindows(dc, static_cast<HMETAFILE>(metafile), picture, width, height, playing);
  } else {
    return false;
  }
  GdiFlush();
  return !playing.stopped;
}

}  // namespace imaging
