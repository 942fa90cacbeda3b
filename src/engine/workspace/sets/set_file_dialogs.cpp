/*
 * Builds the file dialogs for sets and turns the user's choice into a path. dialogFor() prepares
 * what opening and saving share, and palettes then branch off, since they come in several file
 * types and remember the filter last used. Saving also settles the extension and asks again when
 * that leads to another existing file. Reading and writing the set are left to the caller.
 */
#include "engine/workspace/sets/set_file_dialogs.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/paint/palette/palette_files.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"

#include <strings.h>

#include <filesystem>

namespace pictarelle {
namespace {

enum class eDirection { Open, Save };

// The order matters: paletteFilterOf() and the remembered filter settings refer to these entries
// by position, counted from 1.
std::vector<SFileFilter> paletteFilters(eDirection direction) {
    const std::string gap = direction == eDirection::Open ? " " : "";
    return {{"Pictarelle Palette" + gap + "(*.ppl)", {".ppl"}},
            {"Adobe Palette" + gap + "(*.aco)", {".aco"}},
            {"Painter color set (*.pcs/*.txt)", {".txt", ".pcs"}}};
}

// Both Painter kinds share the third filter. An unknown kind gives nothing, so that the caller can
// fall back on the remembered filter.
std::optional<int> paletteFilterOf(const std::string& name) {
    switch (paletteFileKind(name)) {
    case ePaletteFileKind::Own: return 1;
    case ePaletteFileKind::Adobe: return 2;
    case ePaletteFileKind::PainterCr:
    case ePaletteFileKind::PainterCrLf: return 3;
    case ePaletteFileKind::Unknown: break;
    }
    return std::nullopt;
}

SFileRequest dialogFor(CWorkspace& workspace, const SSetFileRequest& request, eDirection direction) {
    const SSetKind& kind = setKind(request.kind);
    SFileRequest dialog{.filters = {setFileFilter(kind.id)},
                        .folder = request.folder.empty() ? workspace.profile().*kind.folder : request.folder,
                        .name = request.name,
                        .title = std::string(direction == eDirection::Open ? "打开" : "储存") + kind.setName};
    // The palette's filters replace the single one set above. For other kinds the editor changes
    // just the caption, and the extension pattern stays.
    if (kind.family == eSetFamily::Palette)
        dialog.filters = paletteFilters(direction);
    else if (request.owner == eSetDialogOwner::Editor)
        dialog.filters.front().caption = std::string("Pictarelle ") + kind.setName + " (*" + kind.extension + ")";
    return dialog;
}

std::optional<std::string> askPaletteToSave(CWorkspace& workspace, SFileRequest dialog) {
    int& remembered = workspace.sets().files.paletteSaveFilter;
    // The filter is chosen while the name still has its extension: "sky.aco" starts on filter 2,
    // whatever was remembered. The next line then reduces the name to its title.
    dialog.filterIndex = paletteFilterOf(dialog.name).value_or(remembered);
    dialog.name = fileTitleOf(dialog.name);
    const std::optional<SChosenFile> chosen = workspace.prompts().askSaveFile(dialog);
    if (!chosen) return std::nullopt;
    // Reached only after a confirmed choice, so cancelling keeps the earlier filter.
    remembered = chosen->filterIndex;
    return chosen->path;
}

} // namespace

SFileFilter setFileFilter(eSetKind id) {
    const SSetKind& kind = setKind(id);
    return {std::string(kind.fileType) + " (*" + kind.extension + ")", {kind.extension}};
}

std::optional<std::string> askSetFileToOpen(CWorkspace& workspace, const SSetFileRequest& request) {
    const bool isPalette = request.kind == eSetKind::Palette;
    int& remembered = workspace.sets().files.paletteOpenFilter;
    SFileRequest dialog = dialogFor(workspace, request, eDirection::Open);
    // Opening and saving remember their filters separately, and other kinds leave both alone.
    if (isPalette) dialog.filterIndex = remembered;

    const std::optional<SChosenFile> chosen = workspace.prompts().askOpenFile(dialog);
    if (!chosen) return std::nullopt;
    if (isPalette) remembered = chosen->filterIndex;
    return chosen->path;
}

std::optional<std::string> askSetFileToSave(CWorkspace& workspace, const SSetFileRequest& request) {
    SFileRequest dialog = dialogFor(workspace, request, eDirection::Save);
    // Made before the dialog opens, so that the dialog can start in it.
    makeSetFolder(workspace, dialog.folder);
    if (request.kind == eSetKind::Palette) return askPaletteToSave(workspace, std::move(dialog));

    if (request.owner == eSetDialogOwner::Window) dialog.name = fileTitleOf(dialog.name);
    const std::optional<SChosenFile> chosen = workspace.prompts().askSaveFile(dialog);
    if (!chosen) return std::nullopt;
    const char* extension = setKind(request.kind).extension;
    // Case is ignored, so an extension typed in capitals is kept as typed.
    if (strcasecmp(fileExtensionOf(chosen->path).c_str(), extension) == 0) return chosen->path;

    // The dialog has asked about the name that was typed, not about this one.
    std::string path = changeFileExtension(chosen->path, extension);
    // Declining counts as cancelling the whole request; the dialog is not shown again.
    if (fileExists(path) && !workspace.prompts().askYesNo("文件已存在，要覆盖吗？\r 路径 = " + path))
        return std::nullopt;
    return path;
}

void makeSetFolder(CWorkspace& workspace, const std::string& folder) {
    const std::string& data = workspace.profile().system.dataFolder;
    // Compares the paths as text, without following links. With data folder "/d/data",
    // "/d/data/x/../pens" becomes "pens" and is made, while "/d/other" becomes "../other" and is
    // not. The data folder itself gives "." and is made too.
    const std::filesystem::path within = std::filesystem::path(folder).lexically_normal().lexically_relative(data);
    // An empty result means that the paths cannot be related, for example one absolute and one
    // relative. It has to be tested before begin() is dereferenced.
    if (data.empty() || within.empty() || *within.begin() == "..") return;
    // A folder that cannot be made shows when the file is written.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

} // namespace pictarelle
