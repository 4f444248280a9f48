// Text rules of the folder walks: path normalisation, pattern lists and dot names.
// Pure, so the native tests and the fuzzer reach them.
#pragma once

#include <string>
#include <vector>

namespace core {

// For three or more characters: drops trailing "\", turns "/" into "\", then folds "\\" into "\"
// after the first two characters in one left-to-right pass (a UNC path keeps its leading "\\").
std::string NormalizePath(const std::string& path);

// Splits "*.txt;*.ini" at ";" into single patterns, in order; empty pieces are kept.
std::vector<std::string> splitPatterns(const std::string& patterns);

// True for names made of dots only ("." and ".."), which never count as subfolders.
bool isDotsOnlyName(const std::string& name);

}  // namespace core
