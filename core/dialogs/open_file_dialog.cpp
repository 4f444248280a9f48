/*
 * Fills the shared open-file record on each call and turns a pipe-separated filter into the
 * NUL-separated form. It then asks the active prompt layer and writes the buffer and chosen filter
 * index back, so the next call starts from them. From the buffer it derives selectedFilePath, up
 * to the first NUL, and selectedFileName.
 */
#include "core/dialogs/open_file_dialog.h"

#include <algorithm>
#include <cstddef>

#include "core/services/path.h"

namespace core {

OpenFileRequest openFileRecord;
std::string selectedFilePath;
std::string selectedFileName;

namespace {
constexpr std::size_t kFileBufferSize = 260;
constexpr std::size_t kMaxFilterLength = 32767;
constexpr unsigned kHideReadOnly = 4;  // OFN_HIDEREADONLY
}  // namespace

void BuildDialogFilter(const std::string& filter) {
  // The filter is cut to 32767 characters. "Text|*.txt|All|*.*" becomes "Text\0*.txt\0All\0*.*\0".
  std::string built = filter.substr(0, kMaxFilterLength);
  std::replace(built.begin(), built.end(), '|', '\0');
  // The string's own terminator supplies the second NUL of the list's end.
  built.push_back('\0');
  openFileRecord.filter = built;
}

std::string ShowOpen(const std::string& title, const std::string& filter, const std::string& defaultExt,
                     const std::string& initialDir) {
  selectedFileName.clear();
  openFileRecord.initialDir = initialDir;
  openFileRecord.title = title;
  openFileRecord.defaultExt = defaultExt;
  BuildDialogFilter(filter);
  // A NUL first, so the dialog starts with an empty file name.
  openFileRecord.fileBuffer = std::string(1, '\0') + std::string(kFileBufferSize - 1, ' ');
  openFileRecord.flags = kHideReadOnly;

  OpenFileAnswer answer = prompts().openFile(openFileRecord);
  openFileRecord.fileBuffer = answer.fileBuffer;
  openFileRecord.filterIndex = answer.filterIndex;

  const std::string& buffer = openFileRecord.fileBuffer;
  // After a cancel the buffer still starts with NUL, so the path is empty and the name stays
  // cleared.
  selectedFilePath = buffer.substr(0, buffer.find('\0'));
  if (const auto picked = Path::from(selectedFilePath)) selectedFileName = std::string(picked->name());
  return buffer;
}

}  // namespace core
