/*
 * Writes and reads the setup record by walking kSetupRecordLines, whose member pointers give each
 * line's field in order. Text fields pass through unchanged. A shortcut path field is written as
 * its text, or as emptyMarker when absent, and is read back through Path::from.
 */
#include "core/formats/setup_record_file.h"

#include <vector>

#include "core/formats/text_lines.h"

namespace core {

std::string lineText(const SetupRecord& record, const SetupRecordLine& line) {
  // get_if yields a pointer to the member pointer; one * takes the member pointer, and .* applies
  // it to the record.
  if (const auto* text = std::get_if<RecordTextLine>(&line)) return record.**text;
  const std::optional<Path>& path = record.*std::get<RecordPathLine>(line);
  return path ? path->text() : std::string(emptyMarker);
}

std::string formatSetupRecord(const SetupRecord& record) {
  std::vector<std::string> lines;
  for (const SetupRecordLine& field : kSetupRecordLines) lines.push_back(lineText(record, field));
  return writeLines(lines);
}

SetupRecordRead readSetupRecord(std::string_view bytes) {
  const std::vector<std::string> lines = readLines(bytes, kSetupRecordLines.size()).lines;
  SetupRecordRead read;
  read.linesRead = lines.size();
  // An 11-line file from an installer that wrote no installState line is whole; installState stays
  // empty.
  read.whole = lines.size() >= kLinesOfEveryRecord;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SetupRecordLine& field = kSetupRecordLines[i];
    // Line i fills field i of kSetupRecordLines, so the order of that array is the file's layout.
    if (std::holds_alternative<RecordTextLine>(field))
      read.record.*std::get<RecordTextLine>(field) = lines[i];
    else
      read.record.*std::get<RecordPathLine>(field) = Path::from(lines[i]);
  }
  return read;
}

bool SetupRecordRead::holds(const SetupRecordLine& field) const {
  // Only the first linesRead fields came from the file, so an 11-line record does not hold
  // installState.
  for (std::size_t i = 0; i < linesRead; ++i)
    if (kSetupRecordLines[i] == field) return true;
  return false;
}

// An empty installState, as in older records, does not count as incomplete.
bool installIncomplete(const SetupRecord& record) { return record.installState == kInstallIncomplete; }

}  // namespace core
