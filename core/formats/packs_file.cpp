/*
 * Turns pack records into the seven-line layout of the packs list and back, through the shared
 * line reader and writer. Both directions take the fields from fieldsOf, so that one array fixes
 * the line order for writing and reading alike; reordering it moves every field of files already
 * written.
 */
#include "core/formats/packs_file.h"

#include <array>

#include "core/formats/text_lines.h"
#include "core/services/file_names.h"

namespace core {

namespace {

// The seven fields in line order, for a record or a const record.
template <class Record>
auto fieldsOf(Record& r) {
  return std::array{&r.packageName,     &r.packageLocation, &r.packageDescription,    &r.packageInstallByDefault,
                    &r.packageRequired, &r.packageSize,     &r.packageRemoveByDefault};
}

}  // namespace

std::string formatPacksFile(const std::vector<PackRecord>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size() * kPackRecordLines);
  for (const PackRecord& record : records)
    for (const std::string* field : fieldsOf(record)) lines.push_back(singleLine(*field));
  return writeLines(lines);
}

PacksRead readPacksFile(std::string_view bytes) {
  // The limit counts lines, so at most kMaxPackRecords whole records are kept.
  LinesRead read = readLines(bytes, kMaxPackRecords * kPackRecordLines);
  PacksRead result;
  for (std::size_t first = 0; first < read.lines.size(); first += kPackRecordLines) {
    PackRecord& record = result.records.emplace_back();
    std::size_t line = first;
    for (std::string* field : fieldsOf(record))
      if (line < read.lines.size()) *field = std::move(read.lines[line++]);
  }
  // Lines beyond the limit, rounded up to records: 8 lines give (8 + 6) / 7 = 2.
  result.cut = (read.cut + kPackRecordLines - 1) / kPackRecordLines;
  return result;
}

bool packChosen(const PackRecord& record) { return record.packageInstallByDefault == "1"; }

std::string packFlag(bool on) { return on ? "1" : "0"; }

bool isPackName(std::string_view name) { return isPlainName(name) && name.find('%') == std::string_view::npos; }

}  // namespace core
