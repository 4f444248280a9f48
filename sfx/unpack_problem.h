// What can go wrong while a package is read and unpacked, with what the
// message needs to name (the method or the entry).
#pragma once

#include <string>

namespace sfx {

enum class [[nodiscard]] UnpackStatus{
    Ok,
    NoArchive,          // nothing that is a 7z archive follows the program image
    Damaged,            // headers or data are inconsistent or cut short
    UnsupportedMethod,  // `method` names it
    CrcMismatch,        // `entry` names the file
    UnsafeName,         // `entry` names it
    WriteFailed,        // `entry` names what could not be written
    OutOfMemory,
    NoInstaller,  // the tree holds no install.exe at its root
};

struct UnpackProblem {
  UnpackStatus status = UnpackStatus::Ok;
  std::string method;
  std::u16string entry;

  bool failed() const { return status != UnpackStatus::Ok; }
};

inline UnpackProblem problem(UnpackStatus status) { return UnpackProblem{status, {}, {}}; }

}  // namespace sfx
