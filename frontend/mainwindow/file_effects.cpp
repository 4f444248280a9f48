/*
 * Wraps each core::FileSystem change so that a failure shows an exclamation message box over the
 * given owner and returns false. Each public helper quotes its paths, builds a message from them
 * and hands the change result to one shared reporter.
 */
#include "frontend/mainwindow/file_effects.h"

#include <windows.h>

#include "forms/program.h"

namespace frontend {
namespace {

bool tellUnless(const core::FileChange& change, const std::string& what, const forms::Form* owner) {
  // A FileChange that tests true passes silently. Otherwise its errorText follows a colon, or a
  // bare period ends the message when errorText is empty; for example, a failed delete shows
  // "C:\a.txt" could not be deleted: <reason>.
  if (change) return true;
  const std::string& reason = change.errorText;
  forms::MsgBox(what + (reason.empty() ? "." : ": " + reason), MB_OK | MB_ICONEXCLAMATION, {}, owner);
  return false;
}

std::string quoted(const core::Path& path) { return "\"" + path.text() + "\""; }

}  // namespace

bool copyFileOrTell(core::FileSystem& files, const core::Path& from, const core::Path& to, const forms::Form* owner) {
  return tellUnless(files.copyFile(from, to), quoted(from) + " could not be copied to " + quoted(to), owner);
}

bool deleteFileOrTell(core::FileSystem& files, const core::Path& path, const forms::Form* owner) {
  return tellUnless(files.deleteFile(path), quoted(path) + " could not be deleted", owner);
}

bool createFolderOrTell(core::FileSystem& files, const core::Path& path, const forms::Form* owner) {
  // Checked first, so a folder that already exists returns true without any create call and
  // without a message.
  if (files.folderExists(path)) return true;
  return tellUnless(files.createFolder(path), "The folder " + quoted(path) + " could not be created", owner);
}

bool writeFileOrTell(core::FileSystem& files, const core::Path& path, const std::string& bytes,
                     const forms::Form* owner) {
  return tellUnless(files.replaceFile(path, bytes), quoted(path) + " could not be written", owner);
}

bool renameFolderOrTell(core::FileSystem& files, const core::Path& from, const core::Path& to,
                        const forms::Form* owner) {
  return tellUnless(files.renameFolder(from, to), quoted(from) + " could not be renamed to " + quoted(to), owner);
}

}  // namespace frontend
