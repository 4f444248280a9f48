// The optional-packs list "packages.cfg": records of seven lines, the flags as
// the bare digits "1" and "0", at most 1001 records kept by every reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::size_t kPackRecordLines = 7;
inline constexpr std::size_t kMaxPackRecords = 1001;

struct PackRecord {
  std::string packageName;
  std::string packageLocation;
  std::string packageDescription;
  std::string packageInstallByDefault;
  std::string packageRequired;
  std::string packageSize;
  std::string packageRemoveByDefault;

  bool operator==(const PackRecord&) const = default;
};

struct [[nodiscard]] PacksRead {
  std::vector<PackRecord> records;
  std::size_t cut = 0;  // records beyond kMaxPackRecords, not kept
};

// A pack's name, which becomes the name of its folder and of its batch file: a plain file name
// without "%", which cmd would expand on the batch file's command line.
bool isPackName(std::string_view name);

// Seven lines per record; a CR or LF inside a field is dropped so that the
// records after it keep their places.
std::string formatPacksFile(const std::vector<PackRecord>& records);

// Records in file order; a last record that the file cuts short counts as a
// record, its missing fields empty.
PacksRead readPacksFile(std::string_view bytes);

// The installer chooses a pack only when its flag is the text "1" (" 1" is not).
bool packChosen(const PackRecord& record);

// The flags written for a tick box: "1" or "0".
std::string packFlag(bool on);

}  // namespace core
