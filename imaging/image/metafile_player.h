// Plays a platform picture's metafile record by record against a deadline: the
// platform's players take any drawing, however long it runs, and cannot be stopped
// inside a call that plays a whole metafile.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <cstdint>

namespace imaging {

// How long a metafile drawn at `width` x `height` on `dc` may take to play: some
// hundreds of times as long as a plain fill of that size (or of an ordinary large picture's,
// when that is longer), and for each record it plays some times as long as a record of
// a plain picture takes, all measured in this process. Fills `dc` white.
struct PlayingTime {
  std::int64_t ticks = 0;      // of the performance counter, to begin with
  std::int64_t perRecord = 0;  // added for each record played
};
PlayingTime MeasurePlayingTime(HDC dc, int width, int height);

// Plays `picture` (PICTYPE_METAFILE or PICTYPE_ENHMETAFILE) onto `dc`, a bitmap of
// `width` x `height`, as the picture's own Render draws it at that size, and stops
// between two records once it has played for longer than `allowed`. False when it
// stopped there, or could not play.
bool PlayWithinDeadline(IPicture* picture, HDC dc, int width, int height, PlayingTime allowed);

}  // namespace imaging
