/*
 * Reads an application's record folder through the FileSystem. The first lines of the registry and
 * app-data location lists come with the intro and end texts as one unit that fails as a whole. The
 * setup record is read on its own.
 */
#include "uninstaller/record_folder.h"

#include "core/formats/package_lists.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"

namespace uninstaller {
namespace {

// Gives nothing when the file's bytes cannot be read.
std::optional<std::string> readRecordFile(const core::FileSystem& files, const core::Path& folder,
                                          core::FixedName name) {
  return files.readFile(folder / name).bytes;
}

std::string firstLine(const std::string& bytes) {
  const auto lines = core::readLines(bytes, 1).lines;
  // A file with no lines gives an empty first line.
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

std::optional<RecordTexts> readRecordTexts(const core::FileSystem& files, const core::Path& appRecordFolder) {
  const auto keys = readRecordFile(files, appRecordFolder, core::FixedName(core::kRegistryLocationsList.file));
  const auto folders = readRecordFile(files, appRecordFolder, core::FixedName(core::kAppDataLocationsList.file));
  const auto intro = readRecordFile(files, appRecordFolder, core::kUninstallIntroName);
  const auto end = readRecordFile(files, appRecordFolder, core::kUninstallEndName);
  // All four files are read before any check; one missing fails the whole set, even if the other
  // three were read.
  if (!keys || !folders || !intro || !end) return std::nullopt;
  return RecordTexts{firstLine(*keys), firstLine(*folders), recordText(*intro), recordText(*end)};
}

core::SetupRecord readRecordSettingsFile(const core::FileSystem& files, const core::Path& appRecordFolder) {
  // An unreadable setup record is parsed as empty text.
  return core::readSetupRecord(readRecordFile(files, appRecordFolder, core::kSetupRecordName).value_or("")).record;
}

}  // namespace uninstaller
