// The installer's view of the machine's folders: special folders by CSIDL number and
// folder existence, behind one small port so the location rules run without Windows.
#pragma once

#include <string>

namespace installer {

// The CSIDL numbers the installer asks for. This is a 64-bit program: where the
// installer means "the 32-bit program files folder" or "the 32-bit system
// folder" it names that role directly, so it lands where a 32-bit installer would.
namespace csidl {
inline constexpr int kMyDocuments = 5;
inline constexpr int kDesktop = 16;
inline constexpr int kFonts = 20;
inline constexpr int kCommonPrograms = 23;
inline constexpr int kRoamingAppData = 26;
inline constexpr int kLocalAppData = 28;
inline constexpr int kCommonAppData = 35;
inline constexpr int kWindows = 36;
inline constexpr int kSystemX86 = 41;
inline constexpr int kProgramFilesX86 = 42;
inline constexpr int kResources = 56;
}  // namespace csidl

class FolderLookup {
 public:
  virtual ~FolderLookup() = default;
  // The folder's path ending in "\", or empty text when the system has none.
  virtual std::string specialFolder(int csidl) const = 0;
  virtual bool folderExists(const std::string& path) const = 0;
};

}  // namespace installer
