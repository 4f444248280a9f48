/*
 * Turns the identity and install-location fields into what the window shows. It computes the
 * install path preview through core::defaultInstallPath, the "Clean it all!" value and its enabled
 * state, the main executable's path inside the files folder, and the character-counter captions.
 */
#include "frontend/mainwindow/identity_rules.h"

#include <algorithm>

#include "core/services/install_location.h"
#include "core/services/path.h"

namespace frontend {
namespace {

// True when any root token appears anywhere in the location, not only at its start.
bool containsRootPrefix(std::string_view location) {
  return std::any_of(core::kRootTokens.begin(), core::kRootTokens.end(),
                     [&](const core::RootToken& token) { return location.find(token.text) != std::string_view::npos; });
}

bool isRootPrefix(std::string_view location) {
  return std::any_of(core::kRootTokens.begin(), core::kRootTokens.end(),
                     [&](const core::RootToken& token) { return location == token.text; });
}

}  // namespace

// An empty location returns at once without asking core::defaultInstallPath. Only an authorFolder
// of exactly 1 adds the publisher folder, so 0 or 2 both leave it out.
std::string installPathPreview(std::string_view location, std::string_view publisher, std::string_view appName,
                               int authorFolder, const core::FolderLookup& folders, const core::FileSystem& files) {
  if (location.empty()) return {};
  return core::defaultInstallPath(
      location, {.appName = appName, .publisherName = publisher, .publisherFolder = authorFolder == 1}, folders, files);
}

// The order of the checks matters. "<>" wins outright with {1, true}. A location equal to a root
// token also contains that token, so the exact test must come before the contains test to give {0,
// false}. A token followed by more path gives {0, true}.
CleanItAllState cleanItAllFor(std::string_view location) {
  if (location.find("<>") != std::string_view::npos) return {1, true};
  if (isRootPrefix(location)) return {0, false};
  if (containsRootPrefix(location)) return {0, true};
  return {0, false};
}

std::string mainExecutableFromChoice(std::string_view fullPath) {
  // Letter case aside, as Windows names the folder: "\Files\" is the same folder.
  constexpr std::string_view kFilesFolder = "\\FILES\\";
  // The fold is applied character by character, so folded keeps fullPath's length and an index
  // found in it also fits fullPath.
  std::string folded(fullPath);
  std::transform(folded.begin(), folded.end(), folded.begin(), core::pathFolded);
  // not a path join: `folded.find(kFilesFolder)` the choice as it was shown
  const size_t at = folded.find(kFilesFolder);
  // For example, "C:\Proj\Files\app.exe" finds the folder at index 7, so start is 14 and the
  // result is "app.exe". With no match, the result starts at index 6.
  const size_t start = at == std::string_view::npos ? 6 : at + kFilesFolder.size();
  if (start >= fullPath.size()) return {};
  // The text is cut from the unfolded input, so the original letter case is kept; substr caps the
  // result at 255 characters.
  return std::string(fullPath.substr(start, 255));
}

std::string introCounterCaption(std::string_view text) {
  // size() counts bytes, so "Hello" gives "5/500". The limit appears only in the caption and is
  // not enforced here.
  return "Start description (2 paragraphs max) " + std::to_string(text.size()) + "/500 chars:";
}

std::string tipsCounterCaption(std::string_view text) {
  return "Tips during installation " + std::to_string(text.size()) + "/420 chars:";
}

}  // namespace frontend
