/*
 * Turns an unpack problem into the sentence shown to the user or written in quiet mode, and gives
 * the text for an installer that could not be started. Every damage case ends with the same advice
 * to download again, and names and folders are set in double quotes.
 */
#include "sfx/messages.h"

namespace sfx {
namespace {

// Wraps the text in double quotes as it stands; quotes inside it are not escaped.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

const char kDownloadAgain[] = " Please download the package again.";

}  // namespace

std::string messageFor(const UnpackProblem& problem, const std::string& entryName, const std::string& folder) {
  switch (problem.status) {
    case UnpackStatus::Ok:
      return {};
    case UnpackStatus::NoArchive:
      return std::string("This package is damaged: the setup data that belongs to it is missing.") + kDownloadAgain;
    case UnpackStatus::Damaged:
      return std::string("This package is damaged or incomplete and cannot be unpacked.") + kDownloadAgain;
    case UnpackStatus::UnsupportedMethod:
      return "This package was compressed with the method " + quoted(problem.method) +
             ", which this setup program cannot unpack.";
    case UnpackStatus::CrcMismatch:
      return "This package is damaged: the file " + quoted(entryName) + " does not match its checksum." +
             kDownloadAgain;
    case UnpackStatus::UnsafeName:
      return "This package was refused: its entry " + quoted(entryName) +
             " would be unpacked outside the setup folder.";
    case UnpackStatus::WriteFailed:
      // The entry follows in parentheses only when known: folder X with entry a.dll gives "X"
      // (a.dll), with no entry just "X".
      return "The setup files could not be written to the temporary folder " + quoted(folder) +
             (entryName.empty() ? std::string() : " (" + entryName + ")") +
             ". Please make sure that the disk has enough free space and that the folder can be written to.";
    case UnpackStatus::OutOfMemory:
      return "There is not enough memory to unpack this package.";
    case UnpackStatus::NoInstaller:
      return "This package holds no install.exe to start.";
  }
  // Reached only for a status outside the cases above; the empty text matches that of Ok.
  return {};
}

std::string startFailedMessage(const std::string& folder) {
  return "The installer could not be started from the temporary folder " + quoted(folder) + ".";
}

}  // namespace sfx
