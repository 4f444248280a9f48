// The file effects of the front end's handlers. Each tells whether it worked;
// a failure is told to the author at once, naming the file and the system's
// reason, so that nothing shows as done that was not.
#pragma once

#include <string>

#include "core/services/file_system.h"

namespace forms {
class Form;
}

namespace frontend {

// Copies over an existing file.
bool copyFileOrTell(core::FileSystem& files, const core::Path& from, const core::Path& to, const forms::Form* owner);
// A file that is not there counts as deleted.
bool deleteFileOrTell(core::FileSystem& files, const core::Path& path, const forms::Form* owner);
// A folder that is already there counts as created.
bool createFolderOrTell(core::FileSystem& files, const core::Path& path, const forms::Form* owner);
// The file whole or as it was, never cut short.
bool writeFileOrTell(core::FileSystem& files, const core::Path& path, const std::string& bytes,
                     const forms::Form* owner);
// Never over anything of the new name.
bool renameFolderOrTell(core::FileSystem& files, const core::Path& from, const core::Path& to,
                        const forms::Form* owner);

}  // namespace frontend
