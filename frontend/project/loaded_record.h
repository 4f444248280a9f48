// A project read from its folder into the record a save writes, as the main
// window holds it right after it opened the project, for builds without a window.
#pragma once

#include "core/services/path.h"
#include "frontend/project/project_loader.h"
#include "frontend/project/project_record.h"

namespace frontend {

// The settings the main window holds before it opens a project, as its controls start.
core::ProjectSettings editorStartSettings();

// The record of a read project: its settings over the editor's starting ones, its
// texts and lists, and the main-executable switch as opening the project sets it.
ProjectRecord recordOfLoaded(const LoadedProject& loaded, const core::Path& folder);

}  // namespace frontend
