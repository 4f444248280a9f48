#include "frontend/common/archiver_offer.h"

namespace frontend {

ArchiverOffer archiverOfferFor(const ArchiverPresence& presence) {
  if (presence.ownSevenZip) {
    // A stored WinRAR choice stands only while WinRAR is there to build with;
    // otherwise the front end's own 7-Zip takes over.
    if (presence.winrar) return {.winrarEnabled = true, .sevenZipEnabled = true};
    return {.sevenZipEnabled = true, .selection = ArchiverSelection::sevenZip};
  }
  if (presence.winrar) {
    if (presence.sevenZip) return {.winrarEnabled = true, .sevenZipEnabled = true};
    return {.winrarEnabled = true, .selection = ArchiverSelection::winrar};
  }
  if (presence.sevenZip) return {.sevenZipEnabled = true, .selection = ArchiverSelection::sevenZip};
  return {.none = true};
}

}  // namespace frontend
