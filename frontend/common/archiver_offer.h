// Which archivers the packaging options offer, and which they select over the
// author's stored choice, from what is on the machine.
#pragma once

namespace frontend {

struct ArchiverPresence {
  bool ownSevenZip = false;  // the front end's own "7z\7z.exe"
  bool winrar = false;       // registered and "rar.exe" present
  bool sevenZip = false;     // registered and "7z.exe" present
};

enum class ArchiverSelection { stored, winrar, sevenZip };

struct ArchiverOffer {
  bool winrarEnabled = false;
  bool sevenZipEnabled = false;
  ArchiverSelection selection = ArchiverSelection::stored;
  bool none = false;  // nothing to build with
};

ArchiverOffer archiverOfferFor(const ArchiverPresence& presence);

}  // namespace frontend
