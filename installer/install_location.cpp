#include "installer/install_location.h"

#include <array>

#include "core/formats/numbers.h"

namespace installer {
namespace {

struct RootToken {
  std::string_view text;
  int csidl;
};

constexpr RootToken kLocalAppData{"User Local ApplicationData\\", csidl::kLocalAppData};
constexpr RootToken kRoamingAppData{"User ApplicationData (Roaming)\\", csidl::kRoamingAppData};
constexpr RootToken kCommonAppData{"Allusers ApplicationData\\", csidl::kCommonAppData};
constexpr RootToken kMyDocuments{"User MyDocuments\\", csidl::kMyDocuments};
constexpr RootToken kProgramFiles{"Program Files\\", csidl::kProgramFilesX86};
constexpr RootToken kThemes{"Themes\\", csidl::kResources};

// The two resolvers test the tokens in different orders. A default location
// that begins with "Program Files\" would otherwise fall to the full-path rule
// and name a folder nobody meant, so it is the default resolver's last token.
constexpr std::array<RootToken, 6> kDefaultTokens{kCommonAppData, kLocalAppData, kRoamingAppData,
                                                  kMyDocuments,   kThemes,       kProgramFiles};
constexpr std::array<RootToken, 6> kPackTokens{kLocalAppData,  kRoamingAppData, kMyDocuments,
                                               kCommonAppData, kProgramFiles,   kThemes};

constexpr std::size_t kPackPathCut = 260;
constexpr std::size_t kDefaultPathCut = 999;

// The text from the 1-based position `from` on, at most `count` characters.
std::string mid(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
  if (from > text.size()) return {};
  return std::string(text.substr(from - 1, count));
}

std::string left(const std::string& text, std::size_t count) { return text.substr(0, count); }

const RootToken* tokenOf(std::string_view spec, const auto& tokens) {
  for (const RootToken& token : tokens)
    if (spec.starts_with(token.text)) return &token;
  return nullptr;
}

std::string appFolder(const core::InstallerSettings& settings) {
  const std::string publisher = core::isOn(settings.createPublisherFolder) ? settings.publisherName + "\\" : "";
  return publisher + settings.appName;
}

// The system drive's letter and colon, taken from the 32-bit system folder.
std::string systemDrive(const FolderLookup& folders) { return left(folders.specialFolder(csidl::kSystemX86), 2); }

}  // namespace

bool isWindows64(const FolderLookup& folders) {
  return folders.folderExists(folders.specialFolder(csidl::kWindows) + "sysWOW64");
}

std::string default_install_path(std::string_view spec, const core::InstallerSettings& settings,
                                 const FolderLookup& folders) {
  if (spec == "<>") {
    const double app32 = core::numericValue(settings.app32bit);
    const double app64 = core::numericValue(settings.app64bit);
    const bool only32 = app32 == 1 && app64 == 0;
    const bool only64 = app32 == 0 && app64 == 1;
    const bool both = app32 == 1 && app64 == 1;
    if (only64 || (both && isWindows64(folders)))
      return systemDrive(folders) + "\\Program Files\\" + appFolder(settings);
    if (only32 || both) return folders.specialFolder(csidl::kProgramFilesX86) + appFolder(settings);
    return {};
  }
  if (const RootToken* token = tokenOf(spec, kDefaultTokens))
    return folders.specialFolder(token->csidl) + appFolder(settings);
  return left(folders.specialFolder(csidl::kSystemX86), 3) + mid(spec, 4, kDefaultPathCut);
}

std::string resolve_pack_location(std::string_view packageLocation, const std::string& installFolder,
                                  const FolderLookup& folders) {
  if (packageLocation.starts_with("<>")) return installFolder + "\\" + mid(packageLocation, 4);
  if (const RootToken* token = tokenOf(packageLocation, kPackTokens)) {
    if (packageLocation.size() == token->text.size()) return {};
    return folders.specialFolder(token->csidl) + mid(packageLocation, token->text.size() + 1, kPackPathCut);
  }
  return left(folders.specialFolder(csidl::kSystemX86), 3) + mid(packageLocation, 4, kPackPathCut);
}

}  // namespace installer
