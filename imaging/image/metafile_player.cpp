#include "imaging/image/metafile_player.h"

#include <olectl.h>

#include <algorithm>
#include <cstdint>

namespace imaging {
namespace {

// What a metafile's playing may take of this thread's own time, a fixed function of the
// picture alone so that a file gets the same verdict on every machine at any load: a
// base, some for each megapixel drawn and some for each record played. Measured under
// Wine 8 (x86-64, the thread's own time, in its steps of 10 ms) with the machine at a
// load of 50: the office suite's drawings and slides take 0 to 40 ms (10,000 to 30,000
// records), the vector editor's and plotting program's 0 to 20 ms, a plot of 20,000
// markers (300,000 records) 150 ms; hostile drawings of records each within their bound
// take seconds: 63 gradient triangles over 3,000 x 3,000 pixels 3.3 s (50 ms each),
// 1,000 whole circles 31,800 pixels across on 2,000 x 2,000 pixels 2.2 s. Most of a
// drawing's allowance comes with its records: a hostile one of few records is stopped
// in about the time an ordinary picture takes to load.
constexpr double kBaseMilliseconds = 30;
constexpr double kMegapixelMilliseconds = 5;
constexpr double kRecordMilliseconds = 0.01;
// A record the record check allows that alone runs long (a photo stretched over a
// slide) is allowed its own time, outside the allowance of the records after it, as
// long as such records together stay within this.
constexpr double kLongRecordMilliseconds = 20;
constexpr double kLongRecordsMilliseconds = 150;
// The thread's time is counted in steps of 10 ms under Wine and costs some hundred
// microseconds to ask: it is asked once the clock has run this long since it last was,
// or after a record that ran long on the clock.
constexpr double kAskEveryMilliseconds = 4;

LONGLONG now() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

double clockMilliseconds(LONGLONG ticks) {
  static const double frequency = [] {
    LARGE_INTEGER found{};
    QueryPerformanceFrequency(&found);
    return static_cast<double>(found.QuadPart);
  }();
  return static_cast<double>(ticks) * 1000 / frequency;
}

// The time this thread has run, in milliseconds; none where the platform does not say,
// so that nothing is refused for a clock it cannot read.
double threadMilliseconds() {
  FILETIME created{}, ended{}, kernel{}, user{};
  if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
  const auto hundredNanoseconds = [](FILETIME time) {
    return static_cast<double>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
  };
  return (hundredNanoseconds(kernel) + hundredNanoseconds(user)) / 1e4;
}

struct Playing {
  explicit Playing(double base) : allowed(base) {}
  double allowed;  // milliseconds of the thread's time the playing may take, so far
  double started = threadMilliseconds();
  double asked = started;  // the thread's time when last asked
  double excused = 0;      // what long records took, outside the allowance
  LONGLONG askedAt = now();
  LONGLONG recordAt = askedAt;  // when the record before began
  bool stopped = false;
};

// Asked before each record, and once when all are played: the record before is done.
// A record that ran long is excused what the thread ran since it was last asked (the
// record and a few milliseconds before it), only when the thread's own time moved that
// much too, so a pause of a busy machine excuses nothing.
bool pastAllowance(Playing& playing, bool finished = false) {
  if (playing.stopped) return true;
  playing.allowed += kRecordMilliseconds;
  const LONGLONG clock = now();
  const double record = clockMilliseconds(clock - playing.recordAt);
  playing.recordAt = clock;
  if (!finished && record < kLongRecordMilliseconds &&
      clockMilliseconds(clock - playing.askedAt) < kAskEveryMilliseconds)
    return false;
  const double ran = threadMilliseconds();
  const double since = ran - playing.asked;
  if (record >= kLongRecordMilliseconds && since >= kLongRecordMilliseconds)
    playing.excused = std::min(playing.excused + std::min(record, since), kLongRecordsMilliseconds);
  playing.asked = ran;
  playing.askedAt = now();
  playing.recordAt = playing.askedAt;
  playing.stopped = ran - playing.started - playing.excused > playing.allowed;
  return playing.stopped;
}

int CALLBACK playEnhancedRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM data) {
  if (pastAllowance(*reinterpret_cast<Playing*>(data))) return 0;
  PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  return 1;
}

int CALLBACK playWindowsRecord(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data) {
  if (pastAllowance(*reinterpret_cast<Playing*>(data))) return 0;
  PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  return 1;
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

bool PlayWithinAllowance(IPicture* picture, HDC dc, int width, int height) {
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Type(&type)) || FAILED(picture->get_Handle(&handle))) return false;
  const auto metafile = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
  Playing playing(kBaseMilliseconds +
                  kMegapixelMilliseconds * static_cast<double>(width) * static_cast<double>(height) / 1e6);
  if (type == PICTYPE_ENHMETAFILE) {
    const RECT whole{0, 0, width, height};
    EnumEnhMetaFile(dc, static_cast<HENHMETAFILE>(metafile), playEnhancedRecord, &playing, &whole);
  } else if (type == PICTYPE_METAFILE) {
    playWindows(dc, static_cast<HMETAFILE>(metafile), picture, width, height, playing);
  } else {
    return false;
  }
  GdiFlush();
  // The last record is judged as the others are.
  return !pastAllowance(playing, true);
}

}  // namespace imaging
