// Seed files for the fuzz targets, written by the native tests into the
// corpus folder the test command names.
#pragma once

#include <string>
#include <string_view>

namespace velmora::test {

// Writes one seed into the corpus folder `corpus`; does nothing when the run
// has no corpus folder or runs under Wine (only the native build fuzzes).
void writeSeed(const std::string& corpus, const std::string& name, std::string_view bytes);

}  // namespace velmora::test
