// The lists a save rebuilds from the project folder before it writes them: the
// font files of "fonts", and every file and folder below "files".
#pragma once

#include <string>
#include <vector>

namespace frontend {

// Font entries of projectFolder\fonts, bare names in listing order.
std::vector<std::string> fontFiles(const std::string& projectFolder);
// Files below projectFolder\files relative to it, a folder's own files before its subfolders'.
std::vector<std::string> appFiles(const std::string& projectFolder);
// Folders below projectFolder\files relative to it, each before the folders inside it.
std::vector<std::string> appFolders(const std::string& projectFolder);

}  // namespace frontend
