// Fuzzes the uninstaller's readers of outside text: its command line and switches, the record's settings
// file and texts, its packs and MSI lists, the clean-up batch's quoting, and the deletion
// guard's reading of paths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/formats/cleaner_batch.h"
#include "core/formats/setup_record_file.h"
#include "core/services/file_names.h"
#include "core/services/folder_guard.h"
#include "uninstaller/command_line.h"
#include "uninstaller/final_cleanup.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/record.h"
#include "uninstaller/removal_rules.h"

namespace {

// A registry that holds nothing: the registry lines are judged by their text alone.
class EmptyRegistry final : public uninstaller::RegistryReader {
 public:
  [[nodiscard]] bool keyExists(const std::string&) override { return false; }
  std::optional<std::string> stringValue(const std::string&, const std::string&) override { return std::nullopt; }
  std::vector<std::string> subkeys(const std::string&) override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string argument = uninstaller::uninstallArgument(text);
  if (argument.size() > text.size()) std::abort();
  // The switches only ever take the end of the argument: the name before them stays whole. A name
  // in the quoted form the uninstall entry stores is read back without its quotes and marks.
  const uninstaller::UninstallCommand command = uninstaller::parseUninstallCommand(text);
  if (!argument.starts_with("\"-")) {
    if (argument.compare(0, command.argument.size(), command.argument) != 0) std::abort();
    if (!command.switchesGiven && command.argument != argument) std::abort();
  }
  if (command.switchesGiven && !command.argument.empty() &&
      (command.argument.back() == ' ' || command.argument.back() == '\t'))
    std::abort();
  if (command.reportFile && (command.reportFile->empty() || command.reportFile->find('"') != std::string::npos))
    std::abort();
  const std::string appName = uninstaller::argumentAppNameOf(argument);
  if (core::isPlainName(appName) && appName.find_first_of("\\/:") != std::string::npos) std::abort();

  const core::SetupRecord settings = core::readSetupRecord(text).record;
  if (settings.appName.size() > text.size()) std::abort();
  if (uninstaller::recordText(text).size() > 2 * text.size() + 2) std::abort();

  const core::FolderGuard guard(
      {.systemTrees = {"C:\\Windows"}, .userTrees = {"C:\\Users\\ann\\Documents"}, .folders = {"C:\\Program Files"}});
  // A path the guard lets go is a path on a drive, and is never a root.
  const auto path = core::Path::from(text);
  if (path) {
    if (guard.allows(*path) && (path->isShare() || path->isRoot())) std::abort();
    if (guard.allowsBelow(*path, *core::Path::from("C:\\Program Files\\Notes")) && !guard.allows(*path)) std::abort();
    // A whole folder that may go may also go item by item.
    if (guard.allows(*path) && !guard.allowsRecorded(*path)) std::abort();
    // A place the guard lets go whole is no protected one.
    if (guard.allows(*path) && guard.isProtectedPlace(*path)) std::abort();
  }

  // A key that may go lies below a hive root.
  EmptyRegistry registry;
  const uninstaller::RegistryOwner owner{"Notes", *core::Path::from("C:\\Program Files\\Notes")};
  if (uninstaller::isRemovableRegistryKey(text, owner, registry) && text.find('\\') == std::string::npos) std::abort();
  uninstaller::isRemovableRegistryValue(text, text, owner, registry);

  const uninstaller::RemovablePacks packs = uninstaller::ReadRemovablePacks(
      text, [](const core::PackRecord& pack) { return pack.packageName.size() % 2 == 0; });
  if (packs.packsOfferedCount > static_cast<int>(packs.records.size())) std::abort();
  for (const std::string& arguments : uninstaller::msiRemovalArguments(text)) {
    // Only a product code follows the switches: nothing that could add one of its own.
    if (arguments.size() != 44 || arguments.find_first_of(" \"/", 6) != std::string::npos) std::abort();
  }
  // A quoted path ends only at its closing quote and stays on its line.
  if (path) {
    const std::string quoted = core::batchQuoted(*path);
    if (quoted.find_first_of("\"\r\n", 1) != quoted.size() - 1) std::abort();
  }
  return 0;
}
