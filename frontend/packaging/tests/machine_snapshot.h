// What an install may leave on the machine, taken before and after so that a
// test can tell what an install and its uninstall left behind: the entries of
// chosen folder trees, and registry keys with their values and data.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace frontend::test {

using MachineSnapshot = std::set<std::string>;

// Every file and folder below the root, as "file <path>" / "folder <path>";
// the skipped folders (compared without regard to letter case) are left out
// with all they hold. Links are listed but not followed.
void addFolderTree(MachineSnapshot& snapshot, const std::string& root, const std::vector<std::string>& skipped = {});
// Only the root's own entries.
void addFolderEntries(MachineSnapshot& snapshot, const std::string& root);
// Every key below the key, as "key <path>", and every value as
// "value <key path>!<name> = <type>:<data in hex>"; the skipped subkeys
// (paths below the key, compared without regard to letter case) are left out.
void addRegistryTree(MachineSnapshot& snapshot, HKEY root, const std::string& rootName, const std::string& subkey,
                     const std::vector<std::string>& skipped = {});

// The entries of one snapshot that the other lacks.
std::vector<std::string> missingFrom(const MachineSnapshot& other, const MachineSnapshot& snapshot);

}  // namespace frontend::test
