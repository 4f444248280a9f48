// The unpack folder on disk: a fresh, uniquely named folder under the user's
// temporary folder, files written into it, and its removal afterwards. Wide calls of
// the module's own: the self-extractor links nothing of the core's file port.
#pragma once

#include <optional>
#include <string>

#include "sfx/extractor.h"
#include "sfx/handle.h"

namespace sfx {

// The user's temporary folder, without a trailing backslash.
std::wstring temporaryFolder();

// A fresh unpack folder and its claim: "<folder>.lock" beside it, held open
// without sharing while the run uses the folder and deleted when it closes.
struct UnpackFolder {
  std::wstring path;
  UniqueHandle claim;
};

// Creates a new folder there that did not exist before, claimed before it
// exists so that no other run takes it for a leftover; empty on failure.
std::optional<UnpackFolder> createUniqueFolder(const std::wstring& parent);

// Deletes the folder with everything in it, read-only files included; links
// inside it are removed, never followed. Retries briefly while files are busy.
bool removeFolderTree(const std::wstring& folder);

// Removes the unpack folders that earlier runs left behind in `parent` (for
// example while a program started from one still ran): each one no run claims
// and no running program was started from. Busy ones wait for a later run.
void removeLeftoverFolders(const std::wstring& parent);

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
