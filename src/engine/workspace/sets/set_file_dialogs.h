// Asking the user for a set file to open or to save.
#pragma once

#include "engine/workspace/sets/set_kind.h"
#include "engine/workspace/workspace_prompts.h"

namespace pictarelle {

class CWorkspace;

// The set windows and the file editor describe the same files in different words.
enum class eSetDialogOwner { Window, Editor };

struct SSetFileRequest {
    eSetKind kind;
    eSetDialogOwner owner = eSetDialogOwner::Window;
    // Empty for the folder in the kind's setting.
    std::string folder = {};
    std::string name = {};
};

// The kind's own file type, as its window's dialogs list it.
SFileFilter setFileFilter(eSetKind kind);

// Both answer a path, or nothing when they are cancelled, and change no setting.
std::optional<std::string> askSetFileToOpen(CWorkspace& workspace, const SSetFileRequest& request);
// The path has the kind's extension (a palette's has any), and the user has agreed to replace the file of that name.
std::optional<std::string> askSetFileToSave(CWorkspace& workspace, const SSetFileRequest& request);

// The folders for sets in the user's data folder are made when they are first needed. No other folder is made.
void makeSetFolder(CWorkspace& workspace, const std::string& folder);

} // namespace pictarelle
