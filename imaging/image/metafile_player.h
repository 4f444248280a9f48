// Plays a platform picture's metafile record by record against an allowance: the
// platform's players take any drawing, however long it runs, and cannot be stopped
// inside a call that plays a whole metafile.
#pragma once

#include <windows.h>

#include <ocidl.h>

namespace imaging {

// Plays `picture` (PICTYPE_METAFILE or PICTYPE_ENHMETAFILE) onto `dc`, a bitmap of
// `width` x `height`, as the picture's own Render draws it at that size, and stops
// between two records once this thread has spent on it more of its own time than a
// picture of that size and that many records is allowed (a fixed function of them; the
// few records that alone run long are allowed their own time besides). False when it
// stopped, or could not play.
bool PlayWithinAllowance(IPicture* picture, HDC dc, int width, int height);

}  // namespace imaging
