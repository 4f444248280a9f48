// The unpack folder on disk: a fresh, uniquely named folder under the user's
// temporary folder, files written into it, and its removal afterwards.
#pragma once

#include <optional>
#include <string>

#include "sfx/extractor.h"

namespace sfx {

// The user's temporary folder, without a trailing backslash.
std::wstring temporaryFolder();

// Creates a new folder there that did not exist before; empty on failure.
std::optional<std::wstring> createUniqueFolder(const std::wstring& parent);

// Deletes the folder with everything in it, read-only files included; links
// inside it are removed, never followed. Retries briefly while files are busy.
bool removeFolderTree(const std::wstring& folder);

class OutputFolder : public OutputTree {
 public:
  explicit OutputFolder(const std::wstring& folder);
  bool makeFolder(const std::u16string& path) override;
  std::unique_ptr<OutputFile> createFile(const std::u16string& path) override;

 private:
  std::wstring resolve(const std::u16string& path) const;
  std::wstring root_;  // in the \\?\ form, so deep trees are not cut at MAX_PATH
};

}  // namespace sfx
