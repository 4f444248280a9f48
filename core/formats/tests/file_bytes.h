// File helpers for the format tests: whole files as bytes, and seed files for
// the fuzzer's corpus when the test command asks for them.
#pragma once

#include <string>

namespace core::test {

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
// The repository's golden file of that name, from core/formats/tests/golden.
std::string goldenBytes(const std::string& name);
// Adds one seed to the readers' corpus when VELMORA_CORPUS_DIR is set.
void writeSeed(const std::string& name, const std::string& bytes);

}  // namespace core::test
