// Links as a user plants them with mklink on Windows, made by the host under Wine: Wine makes and
// removes no link from Windows code.
#pragma once

#include <string>

#include "tests/support/host_command.h"  // hostPath

namespace velmora::test {

// True for a junction or symbolic link.
bool isLink(const std::string& path);
// A folder link, which Wine lists as a reparse point. target: as the host reads it, a path
// relative to the link's folder or a host path (hostPath).
void plantLink(const std::string& link, const std::string& target);
// Under Wine a link to a file is no reparse point: it reads as the file it points to.
void plantFileLink(const std::string& link, const std::string& target);
void removeFileLink(const std::string& link);
// Only what is a link: a folder of that name stays.
void removeLink(const std::string& link);

}  // namespace velmora::test
