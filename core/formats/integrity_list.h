// The integrity list of a package: 37 checksum lines in a ".hsh" file whose name
// carries the list's own checksum, how the front end fills it and how the installer checks it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/settings_file.h"

namespace core {

inline constexpr std::size_t kIntegritySlotCount = 37;
using IntegritySlots = std::array<std::string, kIntegritySlotCount>;

// The symbol for each decimal digit in a list's name. All are valid in file
// names, none is a letter or digit, and none means anything to the command
// interpreter (the name goes into a generated batch file) or starts a switch or
// a list file for the archivers ("-", "@").
inline constexpr std::string_view kDigitSymbols = "#$'[]_{}~`";

// The file the front end writes before it gives the list its final name.
inline constexpr std::string_view kUnnamedIntegrityList = "hash.hsh";

// Upper-case hexadecimal without leading zeros; "0" for a zero value.
std::string checksumText(std::uint32_t crc);

// The list's final name: its checksum text with every digit replaced by its
// symbol, one letter, ".hsh".
std::string integrityListName(std::string_view listChecksumText, char letter);

// The checksum text a list's name carries: symbols mapped back to digits, the
// letter and ".hsh" dropped. Nothing when the name holds no symbol or is
// shorter than five characters.
std::optional<std::string> checksumOfListName(std::string_view name);

// An entry of the package folder whose name ends in "hsh", in any case.
bool endsInHsh(std::string_view name);

// One of four letters by the range x falls in (up to 3, 4 to 6, 7 to 10, 11 to
// 14), x being the whole part of fraction * hi + lo; x itself, as decimal
// text, when it falls in none.
std::string Randome(int lo, int hi, double fraction);
// The same with a fraction from a generator seeded by the clock.
std::string Randome(int lo, int hi);

// The 37 lines, followed by blank lines (which no reader takes) while the
// checksum text of the whole would have no decimal digit: the list's name
// carries its checksum in symbols for the digits, and the installer refuses a
// name without a symbol.
std::string formatIntegrityList(const IntegritySlots& slots);
// The first 37 lines; nothing when the list has fewer.
std::optional<IntegritySlots> readIntegrityList(std::string_view bytes);

// The files of one folder (a project folder or a package root), by paths
// relative to it with backslashes; an empty path names no file.
class FolderFiles {
 public:
  virtual ~FolderFiles() = default;
  // A plain file (not a folder), whatever its attributes: a hidden or system
  // file is part of the package like any other.
  virtual bool exists(const std::string& relativePath) const = 0;
  // The checksum text of the file's bytes; "" when it is absent or unreadable.
  virtual std::string checksum(const std::string& relativePath) const = 0;
  // The file's bytes; nothing when it cannot be read.
  virtual std::optional<std::string> bytes(const std::string& relativePath) const = 0;
};

// What the front end's list depends on besides the files.
struct IntegrityListSources {
  std::string appVersion;            // the settings' appVersion
  std::string mainExecutable;        // the settings' mainExecutable
  std::string anyFileName;           // the settings' anyFileName
  bool mainExecutableGiven = false;  // the main-executable switch is on
  std::array<std::string, 5> settingsSetKinds;
  std::vector<std::string> executables;  // the front end keeps none
};

// The 37 slots as the front end writes them for a project folder.
IntegritySlots integritySlots(const FolderFiles& project, const IntegrityListSources& sources);

enum class IntegrityCheck {
  accepted,
  nameWithoutSymbol,  // also: no list at all
  nameDoesNotMatch,   // the name's checksum is not the list's own
  listTooShort,       // fewer than 37 lines, or unreadable
  fileDiffers,
};

// The installer's check of its package. listNames are the package folder's
// entries in listing order; setKinds the settings-set kinds known at the time.
IntegrityCheck checkPackageIntegrity(const FolderFiles& package, const std::vector<std::string>& listNames,
                                     const InstallerSettings& settings,
                                     const std::array<std::string, 5>& setKinds = {});

}  // namespace core
