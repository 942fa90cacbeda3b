/*
 * Writes a document, one of its layers or its event log to a file, and asks or tells the user what
 * is needed on the way. The public functions check that saving is possible, get a path, and pass
 * it to saveByKind, which picks a writer from kWriters by the extension. The flat formats share
 * saveFlat, which copies the merged picture first and then writes the copy aside, while the
 * layered format is written straight from the paper. Closing and ending a recording build on the
 * same functions, so a save that fails or is dismissed there also stops the closing or the ending.
 */
#include "engine/workspace/documents/saving.h"

#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/record/files/event_file.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/psd/psd_file.h"
#include "engine/record/replay/replayer.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/flat_picture.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/recent_files.h"
#include "engine/workspace/workspace.h"

#include <chrono>
#include <ctime>

namespace pictarelle {
namespace {

IWorkspacePrompts& promptsOf(const CDocument& document) {
    return document.workspace().prompts();
}

eSaveResult resultOf(bool saved) {
    return saved ? eSaveResult::Saved : eSaveResult::Failed;
}

// Writes a file aside, where the windows go on painting and nothing changes the picture meanwhile.
bool writeAside(CDocument& document, const std::function<bool()>& write) {
    // Stays false if the write never runs. The lambda refers to this local and to the caller's, so
    // runAside has to finish the write before it returns.
    bool written = false;
    promptsOf(document).runAside([&] { written = write(); });
    return written;
}

// `write` takes the flat image and its resolution. The picture is flattened into a copy and put back here, so that the
// window goes on showing it as it was, grid and all, while the copy is written aside.
eSaveResult saveFlat(CDocument& document, const std::function<bool(const TMTC&, int)>& write) {
    const CBusyCursor busy(promptsOf(document));
    // The CFlatPicture is a temporary that is gone at the end of this line, so the paper is back
    // in its usual state before the write begins.
    const TMTC flat = CFlatPicture(document.paper()).copy();
    // Without a valid copy nothing is written, and a file already at the path stays as it is.
    if (!flat.isValid()) return eSaveResult::Failed;
    const int dpi = document.paper().state().dpi;
    return resultOf(writeAside(document, [&] { return write(flat, dpi); }));
}

eSaveResult saveLayered(CDocument& document, const std::string& path) {
    const CBusyCursor busy(promptsOf(document));
    TPaper& paper = document.paper();
    // A single mask that is not the current one does not count, and the file is then written
    // without masks.
    const bool masks = paper.getMaskCount() > 1 || paper.hasCurMask();
    if (!writeLayeredFile(path, paper, {.masks = masks, .events = document.canSaveEvents()}))
        return eSaveResult::Failed;
    document.setModified(false);
    return eSaveResult::Saved;
}

// Under the progress dialog, which moves on with each batch of rows.
bool savePngShowing(CDocument& document, std::string_view kind, const std::string& path, const TMTC& image,
                    eAlpha alpha) {
    // The dialog counts in rows of the image, and the callback adds the number of rows just
    // written. The callback only borrows `progress`, which lives here until the write returns.
    const auto progress = promptsOf(document).openProgress(image.height(), savingTitle(kind, path), {});
    return pngSaveImage(path, image, document.paper().state().dpi, alpha, [&](int rows) { progress->advance(rows); });
}

eSaveResult saveBmp(CDocument& document, const std::string& path) {
    return saveFlat(document, [&](const TMTC& image, int dpi) { return bmpSaveImage(path, image, dpi, eAlpha::Drop); });
}

eSaveResult savePng(CDocument& document, const std::string& path) {
    // The resolution goes unnamed because savePngShowing reads it from the paper itself.
    return saveFlat(document, [&](const TMTC& image, int) {
        return savePngShowing(document, kPictureWord, path, image, eAlpha::Drop);
    });
}

eSaveResult saveJpeg(CDocument& document, const std::string& path) {
    // Asked before the picture is flattened, so that backing out costs nothing. Cancelled is
    // neither a success nor a failure, and saveByKind says nothing about it.
    const std::optional<SJpegOptions> options = promptsOf(document).askJpegOptions();
    if (!options) return eSaveResult::Cancelled;
    return saveFlat(document, [&](const TMTC& image, int dpi) { return jpegSaveImage(path, image, dpi, *options); });
}

eSaveResult savePsd(CDocument& document, const std::string& path) {
    // Carries the reason for a failure out of the lambda. It stays Ok when saveFlat gives up
    // before calling the writer, and then no PSD warning is shown, though the result is still
    // Failed.
    eStatus status = eStatus::Ok;
    const SPsdSaveOptions options{.version = document.workspace().profile().psdSaveVer};
    const eSaveResult result = saveFlat(document, [&](const TMTC& merged, int) {
        // The file gets the layers from the paper and the flat copy as its merged image. `merged`
        // is a pointer into saveFlat's copy and is good only during this call.
        status = writePsdFile(path, document.paper(), {.version = options.version, .merged = &merged});
        return status == eStatus::Ok;
    });
    if (status != eStatus::Ok) promptsOf(document).showWarning(saveFailedWarning("PSD ", status));
    return result;
}

// Ties a kind of file to the function that writes it and to the message for success.
struct SWriter {
    eFileKind kind;
    eSaveResult (*write)(CDocument& document, const std::string& path);
    std::string_view savedText = {}; // Without one, the message names the file.
};

// A kind without a row here cannot be written: saveByKind fails for it, and saveDocument turns to
// saveAs. A new format needs its row here and its filter in saveAs.
constexpr SWriter kWriters[] = {
    {eFileKind::Layered, &saveLayered},
    {eFileKind::Psd, &savePsd},
    {eFileKind::Bmp, &saveBmp, "图像以点阵图储存了"},
    {eFileKind::Jpeg, &saveJpeg, "图像以JPEG格式储存了"},
    {eFileKind::Png, &savePng, "以PNG格式将图像储存了"},
};

// Null for a kind of file that cannot be written.
const SWriter* writerOf(const std::string& path) {
    for (const SWriter& writer : kWriters)
        if (writer.kind == fileKindByExt(path)) return &writer;
    return nullptr;
}

// A missing writer is looked at first, so for such a path `saved` plays no part. For a saved PSD,
// which has no text of its own, the message is built from the path.
std::string resultText(const std::string& path, bool saved) {
    const SWriter* writer = writerOf(path);
    if (!writer)
        return fileKindByExt(path) == eFileKind::OlderImage ? "不支持以这个格式储存!" : unsupportedWarning(path);
    if (!saved) return saveFailedWarning(path);
    return writer->savedText.empty() ? "已储存为" + path : std::string(writer->savedText);
}

// The setting takes the folder of the choice.
std::optional<std::string> askFileToSave(CDocument& document, std::vector<SFileFilter> filters, std::string& folder,
                                         std::string name) {
    const auto chosen =
        promptsOf(document).askSaveFile({.filters = std::move(filters), .folder = folder, .name = std::move(name)});
    if (!chosen) return std::nullopt;
    // `folder` refers to the profile's own setting, so the next dialog opens in this folder even
    // if the write that follows fails. A dismissed dialog leaves it alone.
    folder = folderOf(chosen->path);
    return chosen->path;
}

std::string pictureTitle(const CDocument& document) {
    return fileTitleOf(document.paper().state().filePath);
}

// Nothing when the file was written, else the warning.
std::optional<std::string> writeLayer(CDocument& document, const std::string& path, const CLayerData& layer) {
    const eFileKind kind = fileKindByExt(path);
    // Refuses the other kinds before any memory is taken or the cursor changes.
    if (kind != eFileKind::Bmp && kind != eFileKind::Png) return unsupportedWarning(fileExtensionOf(path));
    const CBusyCursor busy(promptsOf(document));
    // Has the size of the layer's image, which need not be that of the canvas.
    TMTC image(layer.imageSize());
    if (!image.isValid()) return "因为内存不足所以不能执行！";
    layer.image.drawAllTo(image);
    const int dpi = document.paper().state().dpi;
    const bool saved = writeAside(document, [&] {
        // Keeps the alpha, unlike the exports of the whole picture, so that a layer's transparency
        // reaches the file.
        return kind == eFileKind::Bmp ? bmpSaveImage(path, image, dpi, eAlpha::Keep)
                                      : savePngShowing(document, kLayerWord, path, image, eAlpha::Keep);
    });
    if (!saved) return "储存图层失败了！";
    return std::nullopt;
}

} // namespace

// With eReport::No the caller has to tell the user, as saveDocument does with its own wording. A
// path without a writer counts as Failed, and resultText finds the reason from the path again.
eSaveResult saveByKind(CDocument& document, const std::string& path, eReport report) {
    const SWriter* writer = writerOf(path);
    const eSaveResult result = writer ? writer->write(document, path) : eSaveResult::Failed;
    // Exports are listed too, not only the layered file.
    if (result == eSaveResult::Saved) document.workspace().recentFiles().add(path);
    if (report == eReport::Yes && result == eSaveResult::Saved) promptsOf(document).infoBox(resultText(path, true));
    if (report == eReport::Yes && result == eSaveResult::Failed)
        promptsOf(document).showWarning(resultText(path, false));
    return result;
}

// Returns false without a message while a stroke is open. The silent setting skips the question
// and moves the success message to the status text, but a failure still brings up a warning.
bool saveDocument(CDocument& document) {
    if (document.isStrokeOpen()) return false;
    const std::string path = document.fileName();
    if (!writerOf(path)) return saveAs(document);

    IWorkspacePrompts& prompts = promptsOf(document);
    const bool silent = document.workspace().profile().silentFileIO;
    if (!silent && !prompts.askYesNo("文件已存在，要覆盖吗？\r 路径 = " + path)) return false;
    const eSaveResult result = saveByKind(document, path, eReport::No);
    if (result == eSaveResult::Failed) prompts.showWarning("覆盖储存失败！");
    // Cancelled ends here too, without a warning, as when the JPEG options are dismissed.
    if (result != eSaveResult::Saved) return false;

    const std::string text = "已覆盖储存 (" + path + ")";
    if (silent)
        prompts.showStatusText(text);
    else
        prompts.infoBox(text);
    return true;
}

bool saveAs(CDocument& document) {
    if (document.isStrokeOpen()) return false;
    const auto path = askFileToSave(document,
                                    {layeredFileFilter(), makeFileFilter("Photoshop format", {".psd"}), bmpFileFilter(),
                                     jpegFileFilter(), pngFileFilter()},
                                    document.workspace().profile().savePath, pictureTitle(document));
    if (!path || saveByKind(document, *path, eReport::Yes) != eSaveResult::Saved) return false;
    // Only after a successful write, so a failed or dismissed one leaves the document under its
    // former name. An export such as PNG renames it as well.
    document.setFileName(*path);
    return true;
}

// Leaves the document's file name as it was, unlike saveAs.
bool saveAutoBmp(CDocument& document) {
    if (!document.canSaveNow()) return false;
    const std::string path = autoBmpName(document.workspace().profile().savePath);
    return saveByKind(document, path, eReport::Yes) == eSaveResult::Saved;
}

// Nothing is padded or created here. On 9 March 2024 tm_year is 124 and tm_mon is 2, which gives
// the prefix 2024-3-9-. If the files numbered 0 and 2 exist, the result ends in 1.bmp, and it is
// the same again until that file is written.
std::string autoBmpName(const std::string& folder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm today{};
    localtime_r(&now, &today);
    std::string prefix;
    for (const int number : {today.tm_year + 1900, today.tm_mon + 1, today.tm_mday})
        prefix += std::to_string(number) + '-';
    for (int number = 0;; ++number) {
        std::string path = joinPath(folder, prefix + std::to_string(number) + ".bmp");
        if (!fileExists(path)) return path;
    }
}

// Proposes a name from the title and the index: layer 2 of a picture titled cat becomes
// cat_layer2, and without a title it is layer2.
bool saveLayerAs(CDocument& document, int layer) {
    if (!document.canSaveNow() || !document.paper().isLayerIndex(layer)) return false;
    const std::string title = pictureTitle(document);
    const std::string name = (title.empty() ? "layer" : title + "_layer") + std::to_string(layer);
    const auto path =
        askFileToSave(document, {pngFileFilter(), bmpFileFilter()}, document.workspace().profile().savePath, name);
    return path && saveLayer(document, *path, layer);
}

bool saveLayer(CDocument& document, const std::string& path, int layer) {
    // Has to come before getLayer, whose result is dereferenced below. A wrong index gives false
    // without a message.
    if (!document.paper().isLayerIndex(layer)) return false;
    const std::optional<std::string> warning = writeLayer(document, path, *document.paper().getLayer(layer));
    if (warning)
        promptsOf(document).showWarning(*warning);
    else
        promptsOf(document).infoBox("图层已储存");
    return !warning;
}

bool saveEvents(CDocument& document) {
    if (!document.canSaveEvents() || document.isStrokeOpen()) return false;
    // Checked before the dialog, so that nobody chooses a name for a log that will be refused.
    if (!playsFromStart(document.paper().events().log())) {
        promptsOf(document).showWarning(kEventsNotFromStartWarning);
        return false;
    }
    const std::string title = pictureTitle(document);
    const auto path = askFileToSave(document, {eventFileFilter()}, document.workspace().profile().eventPath,
                                    title.empty() ? title : title + ".pe4");
    if (!path) return false;
    const bool saved = saveEventFile(*path, document.paper());
    // Saving has dropped the steps that could be redone.
    document.post(eChange::EditState);
    if (!saved) promptsOf(document).showWarning(saveFailedWarning(*path));
    return saved;
}

// True also when there is no recording to end, so a caller can simply go on.
bool endRecording(CDocument& document) {
    if (!document.canEndRecording()) return true;
    IWorkspacePrompts& prompts = promptsOf(document);
    if (!prompts.askOkCancel("结束事件记录。\r只要结束后便无法补充记录!")) return false;
    // A recording that cannot be saved is not offered.
    const bool savable = playsFromStart(document.paper().events().log());
    // Declining the offer goes on to discard the events. Accepting it and then failing or
    // dismissing the save keeps them, because clear() cannot be undone by a later save.
    if (savable && prompts.askYesNo("要将目前为止的事件储存吗?") && !saveEvents(document)) return false;
    document.paper().events().clear();
    document.post(eChange::EditState);
    return true;
}

// An active automatic run is let through without a question, even with changes.
bool queryClose(CDocument& document) {
    if (!document.acceptsCommands()) return false;
    if (!document.isModified() || document.workspace().autoRun().isActive()) return true;
    const std::string& name = document.paper().state().filePath;
    const eAnswer answer = promptsOf(document).askYesNoCancel('"' + name + "\" 已变更。\r要储存吗？");
    // Yes leads to the file dialog and not to overwriting. Dismissing that dialog, or a failed
    // save, gives false just as Cancel does, so the changes are not lost.
    return answer == eAnswer::No || (answer == eAnswer::Yes && saveAs(document));
}

} // namespace pictarelle
