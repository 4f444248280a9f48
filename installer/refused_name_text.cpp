/*
 * Turns a package entry refused for a Windows device name into the message shown before the
 * installer closes; entries of any other list give nothing.
 */
#include "installer/refused_name_text.h"

#include "core/formats/package_lists.h"
#include "core/services/file_names.h"

namespace installer {

std::optional<std::string> reservedNameText(const core::RefusedEntry& refused) {
  if (refused.field != core::kFilesList.file && refused.field != core::kFoldersList.file) return std::nullopt;
  // Each name along the entry's path is tested, so a device name in any folder of it is reported,
  // and only the first one found.
  for (const std::string_view name : core::pathNames(refused.entry)) {
    if (!core::isDeviceName(name)) continue;
    return "The application's file or folder \"" + refused.entry +
           "\" cannot be installed: Windows reserves the name \"" + std::string(name) +
           "\" for a device, so no file or folder can have it. The installer will now close.\r\n\r\n" + refused.field +
           ": " + refused.entry;
  }
  return std::nullopt;
}

}  // namespace installer
