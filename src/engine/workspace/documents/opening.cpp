#include "engine/workspace/documents/opening.h"

#include "engine/core/releaser.h"
#include "engine/document/commands/pasted_image.h"
#include "engine/document/paper.h"
#include "engine/io/files.h"
#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/older/older_image.h"
#include "engine/record/psd/psd_file.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/log_playback.h"
#include "engine/workspace/documents/older_playback.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/recent_files.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

enum class eFill { Here, Aside };

// Lists the new document if `fill` succeeds, so that no window ever shows half a picture. Until then nothing else can
// reach it, so a fill that reads a file may run aside while the windows paint.
CDocument* makeDocument(CWorkspace& workspace, const std::function<bool(CDocument&)>& fill, eFill where = eFill::Here) {
    const CBusyCursor busy(workspace.prompts());
    auto document = std::make_shared<CDocument>(workspace);
    TPaper& paper = document->paper();
    bool filled = false;
    const auto guardedFill = [&] { filled = paper.runGuarded([&] { return fill(*document); }); };
    if (where == eFill::Aside)
        // A picture closed just before, the one that a file replaces above all, first gives its memory back.
        workspace.prompts().runAside([&] {
            waitForReleases();
            guardedFill();
        });
    else
        guardedFill();
    if (!filled) return nullptr;
    if (!document->playbackMode()) paper.createStrokeMngr(workspace.pen().penMode());
    document->setModified(false);
    return &workspace.documents().add(std::move(document));
}

bool warn(CDocument& document, std::string_view text) {
    document.workspace().prompts().showWarning(text);
    return false;
}

bool initPaper(CDocument& document, const SNewPaper& paper) {
    return document.paper().initPaper(paper) || warn(document, "新增窗口失败了！");
}

bool fillFromImage(CDocument& document, const TMTC& image, const SImageOrigin& origin) {
    const SSize size{std::min(image.width(), kMaxCanvasSide), std::min(image.height(), kMaxCanvasSide)};
    const std::string name = !origin.path.empty()      ? origin.path
                             : !origin.caption.empty() ? origin.caption
                                                       : document.workspace().documents().untitledName();
    if (!initPaper(document, {.name = name, .size = size, .dpi = origin.dpi})) return false;

    TMTC cut;
    if (size != image.size()) {
        if (!cut.resize(size)) throw std::bad_alloc();
        cut.copyFrom(image);
    }
    if (!document.paper().pasteAsPicture(0, {cut.isValid() ? cut : image, origin.layerName, origin.attributes}))
        return false;
    if (!origin.path.empty()) document.setFileName(origin.path);
    return true;
}

// The bar goes through the rows as the reader tells of them, then on as far again by half while they become the
// picture, which takes about that long.
constexpr int kReadSteps = 1000;
constexpr int kPictureSteps = kReadSteps / 2;

bool openRasterImage(CDocument& document, const std::string& path) {
    std::unique_ptr<IProgress> progress =
        document.paper().prompts().openProgress(kReadSteps + kPictureSteps, readingTitle(kPictureWord, path), {});
    const std::optional<SDecodedImage> image = loadImageFile(path, [&](int done, int total) {
        progress->setRange(kReadSteps + kPictureSteps, static_cast<int>(int64_t{done} * kReadSteps / total));
    });
    if (!image) {
        progress.reset();
        return warn(document, imageNotOpenedWarning(path));
    }
    progress->setRange(kReadSteps + kPictureSteps, kReadSteps);
    const bool filled = fillFromImage(document, image->pixels, {.path = path, .dpi = image->dpi});
    progress->advance(kPictureSteps);
    return filled;
}

template <eStatus (*ReadFile)(const std::string&, TPaper&)>
bool openWithLayers(CDocument& document, const std::string& path) {
    const eStatus status = ReadFile(path, document.paper());
    return status == eStatus::Ok || warn(document, openFailedWarning(path, status));
}

bool openOldImage(CDocument& document, const std::string& path) {
    // The reader has no statuses, and the message gives every failure the number 1.
    constexpr eStatus kReaderFailure{1};
    // Only the header is read of a file that cannot be read further.
    const CResult<Bytes> header = loadFromFile(path, kOlderImageHeaderSize);
    if (!header) return warn(document, openFailedWarning(path, header.status()));
    const eOlderImageKind kind = olderImageKind(*header);
    // Too short even for its kind to be known, it is damaged like any other file that the reader refuses.
    if (kind == eOlderImageKind::TooShort) return warn(document, openFailedWarning(path, kReaderFailure));
    if (kind == eOlderImageKind::Unknown) return warn(document, kUnknownFormatWarning);
    const CResult<Bytes> file =
        kind == eOlderImageKind::Version2 ? loadCheckedFile(path, kOlderImageHeaderSize, olderImageBounds) : header;
    if (!file) return warn(document, openFailedWarning(path, file.status()));
    if (!readOlderImage(*file, path, document.paper())) return warn(document, openFailedWarning(path, kReaderFailure));
    warn(document, "无法补充pT1.1 的事件!\r将忽列事件资料...");
    return true;
}

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a row of a short table reads best with its kind first.
struct SReader {
    eFileKind kind;
    // False after the user has been told why not.
    bool (*read)(CDocument& document, const std::string& path);
    bool playsEvents = false;
    bool keepsFileName = true; // Otherwise the document counts as one that was never saved.
    // Reads the file into the picture alone, away from the interface thread. Playback and the older images also set up
    // the document's playback and window, there.
    eFill fill = eFill::Aside;
};

constexpr SReader kReaders[] = {
    {eFileKind::Layered, &openWithLayers<readLayeredFile>},
    {eFileKind::Psd, &openWithLayers<readPsdFile>},
    {eFileKind::OlderImage, &openOldImage, false, false, eFill::Here},
    {eFileKind::Bmp, &openRasterImage},
    {eFileKind::Jpeg, &openRasterImage},
    {eFileKind::Png, &openRasterImage},
    {eFileKind::OlderEvents, &playOlderStream, true, false, eFill::Here},
    {eFileKind::EarliestEvents, &playEventFile, true, true, eFill::Here},
    {eFileKind::MiddleEvents, &playEventFile, true, true, eFill::Here},
    {eFileKind::Events, &playEventFile, true, true, eFill::Here},
};

// Null for an unknown kind of file.
const SReader* readerOf(const std::string& path) {
    for (const SReader& reader : kReaders)
        if (reader.kind == fileKindByExt(path)) return &reader;
    return nullptr;
}

// True when the document has been closed for its file to be read again.
bool raiseOrClose(CDocument& document, const std::string& path) {
    CWorkspace& workspace = document.workspace();
    workspace.recentFiles().add(path);
    workspace.documents().setActive(&document);
    document.post(eChange::Raise);
    if (!document.isModified() || !workspace.prompts().askYesNo("把对" + path + "增加的变更舍弃后再读取吗?"))
        return false;
    document.setModified(false);
    workspace.documents().close(document);
    return true;
}

// The settings remember the folder and the filter of the choice.
std::optional<std::string> askFileToOpen(CWorkspace& workspace, std::vector<SFileFilter> filters, std::string& folder,
                                         int& filterIndex) {
    const int shownIndex = inRange(filterIndex, 1, static_cast<int>(filters.size())) ? filterIndex : 1;
    const auto chosen = workspace.prompts().askOpenFile({std::move(filters), shownIndex, folder});
    if (!chosen) return std::nullopt;
    folder = folderOf(chosen->path);
    filterIndex = chosen->filterIndex;
    return chosen->path;
}

} // namespace

CDocument* newPicture(CWorkspace& workspace, const SNewPicture& picture) {
    return makeDocument(workspace, [&](CDocument& document) {
        return initPaper(document, {.name = workspace.documents().untitledName(),
                                    .size = picture.size,
                                    .dpi = picture.dpi,
                                    .transparent = picture.transparent,
                                    .transparentLayer = picture.transparentLayer});
    });
}

CDocument* newFromImage(CWorkspace& workspace, const TMTC& image, const SImageOrigin& origin) {
    CDocument* made =
        makeDocument(workspace, [&](CDocument& document) { return fillFromImage(document, image, origin); });
    // Closed unsaved, an image that no file holds would be lost.
    if (made && origin.path.empty()) made->setModified(true);
    return made;
}

bool activeIsIdle(CWorkspace& workspace) {
    return !workspace.activeDocument() || workspace.activeDocument()->acceptsCommands();
}

bool canOpenFile(CWorkspace& workspace) {
    return activeIsIdle(workspace) && (!workspace.autoRun().isActive() || workspace.documents().all().empty());
}

bool fileExistsOrWarn(CWorkspace& workspace, const std::string& path) {
    const eFileNature nature = fileNatureOf(path);
    if (nature == eFileNature::File) return true;
    workspace.prompts().showWarning(notAFileWarning(nature, path));
    return false;
}

CDocument* openFile(CWorkspace& workspace, std::string path) {
    if (!fileExistsOrWarn(workspace, path) || !canOpenFile(workspace)) return nullptr;
    if (CDocument* open = workspace.documents().findByFile(path)) {
        const std::shared_ptr<CDocument> keptAlive = open->shared_from_this();
        if (!raiseOrClose(*open, path)) return workspace.documents().contains(open) ? open : nullptr;
    }

    const SReader* reader = readerOf(path);
    if (!reader) {
        workspace.prompts().showWarning(unsupportedWarning(path));
        return nullptr;
    }
    CDocument* opened = makeDocument(
        workspace,
        [&](CDocument& document) {
            if (!reader->read(document, path)) return false;
            // A playback has named its picture after the file's title, however the file came to be opened.
            const std::string name = reader->playsEvents ? document.paper().state().filePath : path;
            if (reader->keepsFileName) document.setFileName(path);
            document.paper().state().filePath = name;
            return true;
        },
        reader->fill);
    if (opened) workspace.recentFiles().add(std::move(path));
    return opened;
}

CDocument* openRecentFile(CWorkspace& workspace, std::string path) {
    if (!canOpenFile(workspace)) return nullptr;
    CDocument* document = openFile(workspace, path);
    if (!document) workspace.recentFiles().remove(std::move(path));
    return document;
}

CDocument* openDroppedFile(CWorkspace& workspace, const std::string& path) {
    if (!fileExistsOrWarn(workspace, path)) return nullptr;
    const SReader* reader = readerOf(path);
    const bool readerSaysSo = canOpenFile(workspace) && reader && reader->read == &openRasterImage;
    CDocument* document = openFile(workspace, path);
    if (!document && !readerSaysSo) workspace.prompts().showWarning(imageNotOpenedWarning(path));
    return document;
}

CDocument* runOpenDialog(CWorkspace& workspace) {
    if (!canOpenFile(workspace)) return nullptr;
    CAppProfile& profile = workspace.profile();
    const auto path =
        askFileToOpen(workspace,
                      {makeFileFilter("image files", {".pti", ".kvb", ".bmp", ".jpg", ".png", ".psd"}),
                       layeredFileFilter(), makeFileFilter("Pictarelle 1.1 image", {".kvb"}), bmpFileFilter(),
                       jpegFileFilter(), pngFileFilter(), makeFileFilter("PSD format", {".psd"}), allFilesFilter()},
                      profile.loadPath, profile.pictLoadExtIdx);
    return path ? openFile(workspace, *path) : nullptr;
}

CDocument* runOpenEventDialog(CWorkspace& workspace) {
    if (!canOpenFile(workspace)) return nullptr;
    CAppProfile& profile = workspace.profile();
    const auto path = askFileToOpen(workspace,
                                    {makeFileFilter("所有的事件格式", {".pe4", ".pe3", ".st3", ".pes", ".kve"}),
                                     eventFileFilter(), makeFileFilter("Pictarelle3 事件格式", {".pe3", ".st3"}),
                                     makeFileFilter("Pictarelle2.1 事件格式", {".pes"}),
                                     makeFileFilter("Pictarelle1.1 事件格式", {".kve"})},
                                    profile.eventPath, profile.eventLoadExtIdx);
    if (!path || !fileExistsOrWarn(workspace, *path)) return nullptr;
    const SReader* reader = readerOf(*path);
    if (reader && reader->playsEvents)
        return makeDocument(workspace, [&](CDocument& document) { return reader->read(document, *path); });
    workspace.prompts().showWarning(kEventFileNotOpenedWarning);
    return nullptr;
}

} // namespace pictarelle
