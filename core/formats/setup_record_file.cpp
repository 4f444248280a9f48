#include "core/formats/setup_record_file.h"

#include <vector>

#include "core/formats/text_lines.h"

namespace core {

std::string formatSetupRecord(const SetupRecord& record) {
  std::vector<std::string> lines;
  for (const auto field : kSetupRecordLines) lines.push_back(record.*field);
  return writeLines(lines);
}

SetupRecordRead readSetupRecord(std::string_view bytes) {
  const std::vector<std::string> lines = readLines(bytes, kSetupRecordLines.size()).lines;
  SetupRecordRead read;
  read.linesRead = lines.size();
  read.whole = lines.size() >= kLinesOfEveryRecord;
  for (std::size_t i = 0; i < lines.size(); ++i) read.record.*kSetupRecordLines[i] = lines[i];
  return read;
}

bool SetupRecordRead::holds(std::string SetupRecord::*field) const {
  for (std::size_t i = 0; i < linesRead; ++i)
    if (kSetupRecordLines[i] == field) return true;
  return false;
}

bool installIncomplete(const SetupRecord& record) { return record.installState == kInstallIncomplete; }

}  // namespace core
