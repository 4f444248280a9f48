// Which files are programs: what Windows runs, loads or installs, judged by what the file is
// rather than by its name, so a cache of scripts or pages is no program. A folder that holds one
// is an application's, whoever placed it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

// The first bytes of a file that tell an installer package and an executable image's DOS header.
inline constexpr std::size_t kProgramSignatureBytes = 64;

// How many of the file's first bytes the judgement needs: more than kProgramSignatureBytes for an
// "MZ" image whose DOS header names its PE header further on; nothing for an offset past `limit`.
std::optional<std::size_t> programBytesNeeded(std::string_view start, std::size_t limit);

// True for an installer package (the compound-file signature of an .msi) and for an executable
// image ("MZ", and where its DOS header points the "PE" signature with a known optional header),
// given the bytes programBytesNeeded asked for.
bool isProgramContent(std::string_view start);

}  // namespace core
