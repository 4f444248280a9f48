#include "uninstaller/record_folder.h"

#include "core/formats/folder_on_disk.h"
#include "core/formats/text_lines.h"

namespace uninstaller {
namespace {

std::optional<std::string> readRecordFile(const std::string& folder, const char* name) {
  return core::readWholeFile(folder + "\\" + name);
}

std::string firstLine(const std::string& bytes) {
  const auto lines = core::readLines(bytes, 1).lines;
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

std::optional<RecordTexts> readRecordTexts(const std::string& appRecordFolder) {
  const auto keys = readRecordFile(appRecordFolder, "registrylocations.cfg");
  const auto folders = readRecordFile(appRecordFolder, "appdatalocations.cfg");
  const auto intro = readRecordFile(appRecordFolder, "uninstallIntro.cfg");
  const auto end = readRecordFile(appRecordFolder, "uninstallEnd.cfg");
  if (!keys || !folders || !intro || !end) return std::nullopt;
  return RecordTexts{firstLine(*keys), firstLine(*folders), recordText(*intro), recordText(*end)};
}

RecordSettings readRecordSettingsFile(const std::string& appRecordFolder) {
  return readRecordSettings(readRecordFile(appRecordFolder, "setupsettings.cfg").value_or(""));
}

}  // namespace uninstaller
