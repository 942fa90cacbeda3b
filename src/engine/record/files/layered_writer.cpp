// Writing a picture file.
#include "engine/core/parallel.h"
#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/record/files/event_package.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/files/layer_chunk.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/files/layered_header.h"
#include "engine/record/files/mask_chunk.h"
#include "engine/record/files/thumbnails.h"

namespace pictarelle {
namespace {

SLayeredHeader describePicture(const SPictureState& picture, const SLayeredParts& parts) {
    SLayeredHeader header{.canvasSize = picture.canvasSize, .paperColor = picture.paperColor, .dpi = picture.dpi};
    if (parts.layers) {
        header.flags |= SLayeredHeader::kLayers | SLayeredHeader::kLayerNameCounter;
        header.layers = {picture.layers.current(), picture.layers.count(), picture.layers.nameCounter()};
    }
    if (parts.masks) {
        header.flags |= SLayeredHeader::kMasks | SLayeredHeader::kMaskNameCounter;
        header.masks = {picture.masks.current(), picture.masks.getMaskCount(), picture.masks.nameCounter()};
    }
    if (parts.thumbnail) header.flags |= SLayeredHeader::kThumbnail;
    if (parts.events) header.flags |= SLayeredHeader::kEvents;
    if (picture.antsVisible) header.flags |= SLayeredHeader::kAntsVisible;
    if (picture.maskActive) header.flags |= SLayeredHeader::kMaskActive;
    if (!picture.opaqueBackground) header.flags |= SLayeredHeader::kTransparent;
    if (picture.checkerBackground) header.flags |= SLayeredHeader::kChecker;
    return header;
}

// Each part is put together in memory and goes to the file before the next one is begun, except that a layer or mask
// is written while the next one is put together.
class CLayeredWriter {
public:
    CLayeredWriter(const std::string& path, TPaper& paper, IProgress& progress)
        : m_file(path), m_paper(paper), m_progress(progress) {}

    // The thumbnail may compose the picture again, which is the interface thread's to do; the rest only reads the
    // picture, and runs aside.
    bool write(const SLayeredHeader& header) {
        if (!writeLayeredHeader(header) || (header.has(SLayeredHeader::kThumbnail) && !writeThumbnailPart()))
            return false;
        bool written = false;
        m_paper.prompts().runAside([&] {
            written = (!header.has(SLayeredHeader::kLayers) || writeLayers()) &&
                      (!header.has(SLayeredHeader::kMasks) || writeMasks()) && finishItem(writePending()) &&
                      (!header.has(SLayeredHeader::kEvents) || writeEvents()) && m_file.commit() == eStatus::Ok;
        });
        return written;
    }

private:
    // A layer or mask whose chunks are ready.
    struct SItem {
        std::string_view kind;
        std::string name;
    };

    bool writeLayeredHeader(const SLayeredHeader& header) {
        writeChunk(m_part, kLayeredHeaderTag, header);
        return flush(eStatus::Ok) == eStatus::Ok;
    }

    bool writeThumbnailPart() {
        m_progress.setMessage(savingMessage(kThumbnailWord));
        const eStatus status = flush(writeThumbnail(m_part, m_paper, eImageKind::Scrambled));
        m_progress.advance(1);
        return status == eStatus::Ok;
    }

    bool writeLayers() {
        return std::ranges::all_of(m_paper.layers(), [&](const auto& layer) {
            return writeItem(kLayerWord, layer->name, [&] { return writeLayerChunk(m_part, *layer); });
        });
    }

    bool writeMasks() {
        return std::ranges::all_of(m_paper.masks(), [&](const auto& mask) {
            return writeItem(kMaskWord, mask->name,
                             [&] { return writeMaskChunk(m_part, *mask, m_paper.canvasSize()); });
        });
    }

    // A failure of the item before this one, found once this one is put together, is the one that counts.
    template <class Write> bool writeItem(std::string_view kind, const std::string& name, Write&& writeChunks) {
        m_progress.setMessage(savingMessage(name));
        eStatus written = eStatus::Ok;
        eStatus built = eStatus::Ok;
        runBeside([&] { written = writePending(); }, [&] { built = writeChunks(); });
        if (!finishItem(written)) return false;
        if (built != eStatus::Ok) {
            m_part.cutBack(0);
            return finishItem(built, SItem{kind, name});
        }
        std::swap(m_part, m_writing);
        m_pending = SItem{kind, name};
        return true;
    }

    eStatus writePending() { return m_pending ? m_file.write(m_writing.data()) : eStatus::Ok; }

    // Tells of the item once its bytes are in the file or have failed, and answers whether they are.
    bool finishItem(eStatus status, std::optional<SItem> item = std::nullopt) {
        if (!item) item = std::exchange(m_pending, std::nullopt);
        m_writing.cutBack(0);
        if (!item) return status == eStatus::Ok;
        if (status != eStatus::Ok) {
            // The disk may be full, and should have its room back while the user reads this.
            m_file.abandon();
            m_paper.prompts().showWarning(std::string(item->kind) + " (\"" + item->name +
                                          "\") 的储存失败了! (错误=" + std::to_string(statusCode(status)) + ")");
        }
        m_progress.advance(1);
        return status == eStatus::Ok;
    }

    bool writeEvents() {
        const CEventLog& log = m_paper.events().log();
        m_progress.setRange(static_cast<int>(log.segmentCount()), 0);
        m_progress.setMessage(savingMessage(kEventDataWord));
        const eStatus status = flush(writeEventPackage(m_part, log, m_paper.canvasSize(), {}, m_progress));
        if (status == eStatus::LogCheckFailed) {
            m_file.abandon();
            m_paper.prompts().showWarning(kBrokenLogWarning);
        }
        return status == eStatus::Ok;
    }

    // Takes the outcome of putting the part together. The buffer keeps its memory for the next part.
    eStatus flush(eStatus built) {
        const eStatus status = built == eStatus::Ok ? m_file.write(m_part.data()) : built;
        m_part.cutBack(0);
        return status;
    }

    CSafeFileWriter m_file;
    CByteWriter m_part;
    CByteWriter m_writing; // the chunks of the pending item
    std::optional<SItem> m_pending;
    TPaper& m_paper;
    IProgress& m_progress;
};

} // namespace

bool writeLayeredFile(const std::string& path, TPaper& paper, const SLayeredParts& parts) {
    try {
        const SLayeredHeader header = describePicture(paper.state(), parts);
        const int steps = parts.thumbnail + header.layers.count + header.masks.count;
        const auto progress = paper.prompts().openProgress(steps, savingTitle(kPictureWord, path), {});
        return CLayeredWriter(path, paper, *progress).write(header);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace pictarelle
