// What a removal reads and builds before its steps, the same with the window as without it: what
// the installer placed, the context of the steps and the plan of the step list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/formats/placed_list.h"
#include "core/services/file_system.h"
#include "core/services/folder_guard.h"
#include "uninstaller/final_cleanup.h"
#include "uninstaller/removal_list.h"
#include "uninstaller/removal_ports.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/uninstall_state.h"

namespace uninstaller {

// "placed.cfg" of the record folder; none for a record an older installer wrote.
std::shared_ptr<const core::PlacedList> readPlacedList(const core::FileSystem& files,
                                                       const core::Path& appRecordFolder);

// Both for a state whose record was opened: its folders are known.
RemovalContext removalContextFor(const UninstallState& state, const core::FolderGuard& guard,
                                 std::shared_ptr<const core::PlacedList> placed);

// The step list's plan; `packs` gives the pack records when their turn comes.
RemovalPlan removalPlanFor(const UninstallState& state, SettingsRemovalChoice choice, RemovalContext context,
                           const core::FileSystem& files, std::function<std::vector<core::PackRecord>()> packs);

PackFolder packFolderOf(const core::PackRecord& pack, const core::Path& installFolder);

// Only a folder on a drive is looked for: a share the record names is never contacted. A pack
// of an unknown prefix or on a share counts as present, so the removal reaches and reports it.
bool packPresent(const core::FileSystem& files, const core::PackRecord& pack, const core::Path& installFolder);

}  // namespace uninstaller
