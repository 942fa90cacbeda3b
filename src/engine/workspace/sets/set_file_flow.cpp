/*
 * Runs the loading and saving of set files around a set model: choosing the path, asking about
 * unsaved changes, warning, and keeping the folder and start file settings. The base class holds
 * what both flows share; CWindowSetFiles serves a set's window and CEditorSetFiles a pane of the
 * file editor. In both, a path goes to the model's readFile() or writeFile(), and success is
 * recorded through setFileState(). Loading succeeds when at least one item arrived, so a load can
 * both succeed and warn. Questions about unsaved changes come before the open dialog, and a
 * refusal leaves the set as it is.
 */
#include "engine/workspace/sets/set_file_flow.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/paint/palette/palette_files.h"
#include "engine/record/files/file_texts.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/sets/set_file_dialogs.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"

#include <strings.h>

namespace pictarelle {
namespace {

// The number that the editor shows for a palette that could not be written, whatever the cause.
constexpr int kPaletteWriteFailed = 64;

} // namespace

IWorkspacePrompts& CSetFileFlow::prompts() const {
    return m_model.workspace().prompts();
}

// The kind names the profile member, and the reference lets callers assign to the setting
// directly.
std::string& CSetFileFlow::folderSetting() const {
    return m_model.workspace().profile().*m_model.kind().folder;
}

std::string& CSetFileFlow::startFileSetting() const {
    return m_model.workspace().profile().*m_model.kind().startFile;
}

// A missing start file is replaced in the setting by the default path, which stays there even when
// that file is missing too. loadStartPalette() and writeDefaultPalette() rely on this: they create
// the file at that path.
bool CSetFileFlow::findStartFile(const std::string& defaultFolder) const {
    std::string& file = startFileSetting();
    if (!fileExists(file)) file = joinPath(defaultFolder, m_model.kind().defaultFileName());
    return fileExists(file);
}

void CSetFileFlow::warnOfReadFailure(eStatus status, const std::string& path) const {
    const std::string_view setName = m_model.kind().setName;
    prompts().showWarning(status == eStatus::WrongFileSize ? wrongSizeText(setName, path)
                                                           : readFailedText(setName, status));
}

void CSetFileFlow::warnOfWriteFailure(int code) const {
    prompts().showWarning(std::string(m_model.kind().setName) + "的储存失败了! (err=" + std::to_string(code) + ")");
}

bool CSetFileFlow::refuseNonFile(const std::string& path) const {
    const eFileNature nature = fileNatureOf(path);
    // A missing file passes, so that the steps after this one report it.
    if (nature == eFileNature::File || nature == eFileNature::Missing) return false;
    prompts().showWarning(notAFileWarning(nature, path));
    return true;
}

bool CWindowSetFiles::loadStartSet() {
    if (isPalette()) return loadStartPalette();
    // Pen sets fail silently at the start; the other families reaching this line may show a
    // warning.
    const bool warn = m_model.kind().family != eSetFamily::Pen;
    if (findStartFile(folderSetting()) && read(startFileSetting(), eSetLoad::Replace, warn)) return true;
    // Clearing the setting makes the next start look for the default file again.
    startFileSetting().clear();
    return false;
}

bool CWindowSetFiles::loadStartPalette() {
    const std::string& dataFolder = m_model.workspace().profile().system.dataFolder;
    std::string& file = startFileSetting();
    if (!findStartFile(dataFolder)) {
        makeSetFolder(m_model.workspace(), dataFolder);
        // With no file to load, the palette that the model holds now is written as the start file.
        // The model takes the path even if writing fails, but the answer is then false.
        const bool written = m_model.writeFile(file) == eStatus::Ok;
        m_model.setFileState({file});
        return written;
    }
    if (!loadSet(file, eSetLoad::Replace)) return false;

    // From now on the palette starts from a file of our own, which also holds its layout.
    const std::string own = changeFileExtension(file, m_model.kind().extension);
    // Starting from "sky.aco" writes a "sky" file with the kind's own extension and switches the
    // setting to it. If that file already exists it is not overwritten, and the setting stays on
    // "sky.aco".
    if (paletteFileKind(file) != ePaletteFileKind::Own && !fileExists(own) && m_model.writeFile(own) == eStatus::Ok) {
        file = own;
        m_model.setFileState({own});
    }
    return true;
}

eFileOutcome CWindowSetFiles::openSet(eSetLoad mode) {
    const bool isPattern = m_model.kind().family == eSetFamily::Pattern;
    // Appending loses nothing, so it asks nothing. Patterns are replaced without the question.
    if (!isPattern && mode == eSetLoad::Replace && !querySave()) return eFileOutcome::Cancelled;
    const std::optional<std::string> path = askSetFileToOpen(
        m_model.workspace(), {.kind = m_model.kind().id, .name = isPattern ? fileNameOf(m_model.filePath()) : ""});
    if (!path) return eFileOutcome::Cancelled;
    // The folder is remembered as soon as a file is chosen, even if loading it then fails.
    folderSetting() = folderOf(*path);
    return loadSet(*path, mode) ? eFileOutcome::Done : eFileOutcome::Failed;
}

bool CWindowSetFiles::loadSet(const std::string& path, eSetLoad mode) {
    return !refuseNonFile(path) && read(path, mode, true);
}

bool CWindowSetFiles::read(const std::string& path, eSetLoad mode, bool warn) {
    const SSetKind& kind = m_model.kind();
    const SSetReadResult result = m_model.readFile(path, mode);
    // The windows catch up with the set before a box lets them paint.
    if (result.loaded > 0) m_model.setFileState({path, mode == eSetLoad::Append});
    // Lost items are reported whatever the status and regardless of `warn`.
    m_model.warnOfLostItems(result.lost, kind.setName);

    if (warn && result.status != eStatus::Ok) {
        const std::string code = std::to_string(statusCode(result.status));
        // A palette gets a box here just for a wrong file size, since CPaletteSetModel shows its
        // other failures itself.
        if (kind.family == eSetFamily::Pattern || result.status == eStatus::WrongFileSize)
            warnOfReadFailure(result.status, path);
        else if (kind.family == eSetFamily::Pen)
            prompts().showWarning(std::string(kind.setName) + "\r的开启失败了!  (err=" + code + ")");
    }
    return result.loaded > 0;
}

eFileOutcome CWindowSetFiles::saveSetAs() {
    // An empty set gives Failed and not Cancelled, which makes querySave() answer false.
    if (!m_model.hasItemsToSave()) return eFileOutcome::Failed;
    const bool isPen = m_model.kind().family == eSetFamily::Pen;
    const std::optional<std::string> path = askSetFileToSave(
        m_model.workspace(), {.kind = m_model.kind().id, .name = isPen ? "" : fileNameOf(m_model.filePath())});
    if (!path) return eFileOutcome::Cancelled;
    folderSetting() = folderOf(*path);
    return saveSet(*path) ? eFileOutcome::Done : eFileOutcome::Failed;
}

bool CWindowSetFiles::saveSet(const std::string& path) {
    // Runs before the file is written, so what it changes in the set is saved too. afterSave runs
    // on success alone.
    if (beforeSave) beforeSave();
    const eStatus status = m_model.writeFile(path);
    if (status == eStatus::Ok) {
        m_model.setFileState({path});
        if (afterSave) afterSave();
    } else if (isPalette()) {
        prompts().showWarning(status == eStatus::UnsupportedFormat ? "不正确的副文件名！" : "储存调色盘失败！");
    } else {
        warnOfWriteFailure(statusCode(status));
    }
    return status == eStatus::Ok;
}

bool CWindowSetFiles::canOverwrite() const {
    return m_model.hasItemsToSave() && fileExists(m_model.filePath());
}

bool CWindowSetFiles::overwriteSet() {
    // A copy, because saveSet() sets the model's file state while the path is still needed for the
    // status text.
    const std::string path = m_model.filePath();
    if (!canOverwrite() || !saveSet(path)) return false;
    prompts().showStatusText(std::string("已经将 ") + m_model.kind().setName + " 储存了 (" + path + ")");
    return true;
}

// True means that the caller may go on and replace the set. No gives true and Cancel false. After
// Yes, a finished save gives true and a failed one false; cancelling the save dialog lets the
// caller go on, except with pen sets.
bool CWindowSetFiles::querySave() {
    if (!hasUnsavedItems()) return true;
    const SSetKind& kind = m_model.kind();
    const eAnswer answer =
        prompts().askYesNoCancel(std::string("要储存目前的") + (isPalette() ? kind.itemName : kind.setName) + "吗？");
    if (answer != eAnswer::Yes) return answer == eAnswer::No;
    const eFileOutcome outcome = saveSetAs();
    return outcome == eFileOutcome::Done || (outcome == eFileOutcome::Cancelled && kind.family != eSetFamily::Pen);
}

// Tries the file of the program's set first, then the start file. A palette skips the first, and
// has a default file written when the start file is missing. If nothing loads, the other kinds
// fall back on built-in defaults, and the answer is still false.
bool CEditorSetFiles::loadDefault() {
    const std::string& programFile = m_model.workspace().sets().files.of(m_model.kind().id).path;
    std::string path;
    if (!isPalette() && fileExists(programFile))
        path = programFile;
    else if (findStartFile(folderSetting()) || (isPalette() && writeDefaultPalette()))
        path = startFileSetting();

    if (!path.empty() && loadFile(path, eSetLoad::Replace)) return true;
    startFileSetting().clear();
    if (!isPalette()) m_model.addDefaults();
    // The failed load may not have notified anyone, so the views are told here.
    m_model.notify();
    return false;
}

// Call it after findStartFile() has failed, which leaves the path to write in the start file
// setting.
bool CEditorSetFiles::writeDefaultPalette() {
    makeSetFolder(m_model.workspace(), folderSetting());
    if (savePaletteFile(startFileSetting(), makeDefaultPalette()) == eStatus::Ok) return true;
    warnOfWriteFailure(kPaletteWriteFailed);
    return false;
}

SSetFileRequest CEditorSetFiles::fileRequest() const {
    return {m_model.kind().id, eSetDialogOwner::Editor, folderOf(m_model.filePath()), fileNameOf(m_model.filePath())};
}

bool CEditorSetFiles::openFileDialog(eSetLoad mode) {
    if (mode == eSetLoad::Replace && !queryDiscardBeforeLoad()) return false;
    const std::optional<std::string> path = askSetFileToOpen(m_model.workspace(), fileRequest());
    return path && loadFile(*path, mode);
}

bool CEditorSetFiles::loadFile(const std::string& path, eSetLoad mode) {
    if (refuseNonFile(path)) return false;
    // Palettes are checked before reading, so that a missing file and an unknown type each get
    // their own status in the warning.
    if (isPalette() && (!fileExists(path) || paletteFileKind(path) == ePaletteFileKind::Unknown)) {
        warnOfReadFailure(fileExists(path) ? eStatus::UnsupportedFormat : eStatus::FileMissing, path);
        return false;
    }
    // Appending from the other pane's file is allowed, because this pane keeps its own file name
    // then.
    if (mode == eSetLoad::Replace && refuseOtherPanesFile(path)) return false;

    const SSetReadResult result = m_model.readFile(path, mode);
    // Replacing takes over the file's path and folder. Appending keeps the path and marks the set
    // as changed, as it no longer matches its file.
    if (result.loaded > 0 && mode == eSetLoad::Replace) adoptFile(path);
    if (result.loaded > 0 && mode == eSetLoad::Append) m_model.markChanged();
    m_model.warnOfLostItems(result.lost, m_model.kind().setName);
    if (result.status != eStatus::Ok) warnOfReadFailure(result.status, path);
    return result.loaded > 0;
}

bool CEditorSetFiles::revert() {
    return queryDiscardBeforeLoad() && loadFile(m_model.filePath(), eSetLoad::Replace);
}

bool CEditorSetFiles::saveAsDialog() {
    const std::optional<std::string> path = askSetFileToSave(m_model.workspace(), fileRequest());
    return path && saveFile(*path);
}

bool CEditorSetFiles::saveFile(const std::string& path) {
    if (refuseOtherPanesFile(path)) return false;
    // Both panes must not end up on one file name, hence the check above. If writing fails, the
    // path and folder stay as they were. For a palette the warning shows 64, except that an
    // unsupported format shows its own code.
    const eStatus status = m_model.writeFile(path);
    if (status == eStatus::Ok)
        adoptFile(path);
    else
        warnOfWriteFailure(isPalette() && status != eStatus::UnsupportedFormat ? kPaletteWriteFailed
                                                                               : statusCode(status));
    return status == eStatus::Ok;
}

// True lets the editor close. Unlike the window's querySave(), cancelling the save dialog here
// gives false for every kind, so the editor stays open.
bool CEditorSetFiles::querySaveOnClose() {
    if (!hasUnsavedItems()) return true;
    const eAnswer answer = prompts().askYesNoCancel("\"" + displayName() + "\" 已变更。\r要储存吗？");
    return answer == eAnswer::Yes ? saveAsDialog() : answer == eAnswer::No;
}

bool CEditorSetFiles::queryDiscardBeforeLoad() {
    // Without unsaved items the question is skipped and loading may go on.
    return !hasUnsavedItems() || prompts().askYesNo("把对" + displayName() + "增加的变更舍弃后再读取吗?");
}

std::string CEditorSetFiles::displayName() const {
    return m_model.filePath().empty() ? kUndefinedName : fileNameOf(m_model.filePath());
}

bool CEditorSetFiles::refuseOtherPanesFile(const std::string& path) const {
    // Compares names without folders and ignores case, so "a/Soft.x" and "b/soft.x" count as the
    // same. Without another pane nothing is refused.
    if (!m_otherPane || strcasecmp(fileNameOf(path).c_str(), fileNameOf(m_otherPane->filePath()).c_str()) != 0)
        return false;
    prompts().showWarning("无法同时指定同名的文件");
    return true;
}

// Shared by loading and saving, so the next dialog without a folder of its own starts where this
// file lies.
void CEditorSetFiles::adoptFile(const std::string& path) {
    folderSetting() = folderOf(path);
    m_model.setFileState({path});
}

} // namespace pictarelle
