#include "frontend/mainwindow/file_effects.h"

#include <windows.h>

#include "core/formats/folder_on_disk.h"
#include "core/services/system_error.h"
#include "forms/program.h"

namespace frontend {
namespace {

bool tellUnless(bool done, const std::string& what, const forms::Form* owner) {
  if (done) return true;
  const std::string reason = core::SystemErrorText(GetLastError());
  forms::MsgBox(what + (reason.empty() ? "." : ": " + reason), MB_OK | MB_ICONEXCLAMATION, {}, owner);
  return false;
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

bool copyFileOrTell(const std::string& from, const std::string& to, const forms::Form* owner) {
  return tellUnless(CopyFileA(from.c_str(), to.c_str(), FALSE) != 0,
                    quoted(from) + " could not be copied to " + quoted(to), owner);
}

bool deleteFileOrTell(const std::string& path, const forms::Form* owner) {
  const bool gone = DeleteFileA(path.c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
  return tellUnless(gone, quoted(path) + " could not be deleted", owner);
}

bool createFolderOrTell(const std::string& path, const forms::Form* owner) {
  const bool made = CreateDirectoryA(path.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
  return tellUnless(made, "The folder " + quoted(path) + " could not be created", owner);
}

bool writeFileOrTell(const std::string& path, const std::string& bytes, const forms::Form* owner) {
  return tellUnless(core::writeWholeFile(path, bytes), quoted(path) + " could not be written", owner);
}

bool moveOrTell(const std::string& from, const std::string& to, const forms::Form* owner) {
  return tellUnless(MoveFileA(from.c_str(), to.c_str()) != 0, quoted(from) + " could not be renamed to " + quoted(to),
                    owner);
}

}  // namespace frontend
