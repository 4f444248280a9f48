// Feeds arbitrary bytes to every reader of the project files and checks that
// what they read is written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/formats/integrity_list.h"
#include "core/formats/packs_file.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/formats/setup_record_file.h"

namespace {

// Aborting makes the fuzzer record the input as a crash.
void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using namespace core;

  // Whatever the installer reader takes from raw bytes must read back equal after one format.
  InstallerSettings installer = readInstallerSettings(bytes);
  require(readInstallerSettings(formatSettingsFile(installer)) == installer);

  // The editor's record is checked one step later. The first write may differ from the input, but
  // a second read and write must reproduce it.
  ProjectSettings project;
  readSettingsForEditor(bytes, project);
  std::string written = formatSettingsFile(project);
  ProjectSettings again;
  readSettingsForEditor(written, again);
  require(formatSettingsFile(again) == written);

  // A setup record formatted from any input must read as whole and format to the same bytes again.
  const std::string setupRecord = formatSetupRecord(readSetupRecord(bytes).record);
  require(readSetupRecord(setupRecord).whole);
  require(formatSetupRecord(readSetupRecord(setupRecord).record) == setupRecord);

  PacksRead packs = readPacksFile(bytes);
  require(packs.records.size() <= kMaxPackRecords);
  require(readPacksFile(formatPacksFile(packs.records)).records == packs.records);

  DependenciesRead dependencies = readDependencies(bytes, kInstallerDependencyPairs);
  require(dependencies.dependencies.size() <= kInstallerDependencyPairs);

  // Lines re-read from the joined text must match, unless nothing was read at all.
  LinesRead text = readLines(bytes, kEditorTextLines);
  std::string joined = joinEditorText(text.lines);
  require(readLines(formatTextFile(joined), kEditorTextLines).lines == text.lines || text.lines.empty());
  // Run only to catch crashes; the result is not checked.
  readProjectAppName(bytes);

  if (std::optional<IntegritySlots> slots = readIntegrityList(bytes))
    require(readIntegrityList(formatIntegrityList(*slots)) == slots);
  // A checksum found in the bytes must be exactly five bytes shorter than the whole input.
  if (std::optional<std::string> checksum = checksumOfListName(bytes)) require(checksum->size() + 5 == bytes.size());
  return 0;
}
