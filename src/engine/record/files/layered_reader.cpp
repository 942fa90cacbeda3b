// Reading a picture file.
#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/document/user_prompts.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/io/image_record.h"
#include "engine/record/files/block_runs.h"
#include "engine/record/files/event_package.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/files/layer_chunk.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/files/layered_header.h"
#include "engine/record/files/mask_chunk.h"

namespace pictarelle {
namespace {

// Rebuilds a picture from the chunks after the header. read() empties the picture, takes the
// chunks in file order, and then settles selection and recording. The chunk methods share the
// position in m_in and leave their results in the picture and in the members below, from which
// read() makes its warnings and its answer. Those members are not reset, so an object serves for
// one read.
class CLayeredReader {
public:
    CLayeredReader(CByteReader& in, TPaper& paper, IProgress& progress)
        : m_in(in), m_paper(paper), m_progress(progress) {}

    eStatus read(const SLayeredHeader& header, const std::string& path) {
        if (!beginPicture(header, path)) return eStatus::NoMemory;
        eStatus loopStatus = readChunks();
        // A file that was cut off between two chunks shows no other sign of it.
        if (loopStatus == eStatus::Ok && !m_damaged && lacksParts(header)) loopStatus = eStatus::ShortRead;
        if (m_unknownChunks > 0)
            warn(std::to_string(m_unknownChunks) +
                 "个未知的资料记录已被忽略!  (id = " + chunkTagText(m_lastUnknownTag) + ")");
        if (loopStatus != eStatus::Ok) warn("读取中发生错误! (err=" + std::to_string(statusCode(loopStatus)) + ")");

        // Asked before finishPicture, which adds a layer when there is none; afterwards the count
        // would no longer tell whether the file brought one.
        const bool hasLayers = m_paper.getLayerCount() > 0;
        if (!finishPicture(header)) return eStatus::NoMemory;
        if (hasLayers) return eStatus::Ok;
        // If the only layer fails and a good mask follows, loopStatus is Ok again, so the layer's
        // own failure has to be remembered separately.
        return m_layerFailure != eStatus::Ok ? m_layerFailure : loopStatus;
    }

private:
    bool beginPicture(const SLayeredHeader& header, const std::string& path) {
        m_paper.events().clear();
        const bool transparent = header.has(SLayeredHeader::kTransparent);
        if (!m_paper.initPaper({path, header.canvasSize, header.dpi, transparent})) return false;
        // The lists must start empty: lacksParts and read() count what is in them as having come
        // from the file.
        m_paper.deleteLayerRaw(0);
        m_paper.masks().deleteAll();
        m_paper.state().checkerBackground = header.has(SLayeredHeader::kChecker);
        m_paper.setPaperColor(header.paperColor);
        return true;
    }

    // Answers how the last chunk went.
    eStatus readChunks() {
        eStatus status = eStatus::Ok;
        while (!m_in.atEnd()) {
            // A part's reader may fail after moving some way into the chunk, so the place of the
            // head is kept for skipChunk.
            const size_t headPosition = m_in.position();
            const std::optional<SChunkHead> head = fromBytes<SChunkHead>(m_in.rest());
            if (!head) return eStatus::ShortRead;
            status = readChunk(head->tag);
            // A part that was read has moved m_in past itself; only the others need skipping.
            if (status == eStatus::Ok) continue;
            if (const eStatus skipped = skipChunk(m_in, headPosition, *head); skipped != eStatus::Ok) return skipped;
            // Only the loss of a part that is wanted counts as damage. The status of a skipped
            // thumbnail, a stray chunk or an unknown one is put back to Ok, or a file ending in
            // one would be reported as failed.
            if (isRead(head->tag))
                m_damaged = true;
            else
                status = eStatus::Ok;
        }
        return status;
    }

    // Compares what was read with what the header promises: 3 layers promised and 2 read is a
    // lack, more than promised is not. Must run before finishPicture, whose added layer would be
    // counted as well.
    bool lacksParts(const SLayeredHeader& header) const {
        return m_paper.getLayerCount() < header.layers.count || m_paper.getMaskCount() < header.masks.count ||
               (header.has(SLayeredHeader::kEvents) && !m_hasEvents);
    }

    // The tags that readChunk hands to a reader of their own. A new kind of part has to be added
    // in both places, or its failure would not count as damage.
    static bool isRead(uint32_t tag) {
        return tag == kLayerTag || tag == kMaskTag || tag == kEventPackageTag || tag == kOldEventChunkTag;
    }

    eStatus readChunk(uint32_t tag) {
        switch (tag) {
        case kLayerTag: return readLayer();
        case kMaskTag: return readMask();
        case kEventPackageTag:
        case kOldEventChunkTag: return readEvents();
        // Not an error: any status but Ok makes readChunks skip the chunk, and this one is then
        // dropped.
        case kImageRecordTag: return eStatus::ThumbnailSkipped;
        // These belong inside a layer, a mask or an event package and are read together with it.
        // Met on their own they are passed over, without being counted as unknown.
        case kLayerRunTag:
        case kMaskRunTag:
        case kEventBlockTag: return eStatus::StrayChunk;
        default:
            // Only counted here, so that read() can give one warning for all of them, naming the
            // last tag.
            ++m_unknownChunks;
            m_lastUnknownTag = tag;
            return eStatus::WrongTag;
        }
    }

    eStatus readLayer() {
        const eStatus status = readLayerChunk(m_in, m_paper.layers(), m_progress);
        if (status != eStatus::Ok) {
            // A later failure replaces an earlier one. A layer with damaged runs is also noted
            // here although it stays in the list; read() uses the value only when no layer was
            // there.
            m_layerFailure = status;
            warnItemFailed(kLayerWord, status);
        }
        return status;
    }

    eStatus readMask() {
        CResult<std::unique_ptr<CMaskData>> mask = readMaskChunk(m_in, m_progress);
        const eStatus status = mask ? addMask(std::move(*mask)) : mask.status();
        if (status != eStatus::Ok) warnItemFailed(kMaskWord, status);
        return status;
    }

    eStatus addMask(std::unique_ptr<CMaskData> mask) {
        CMaskMngr& masks = m_paper.masks();
        // Inserting at the count appends, which keeps the masks in file order.
        return masks.insertMask(masks.getMaskCount(), std::move(mask)) < 0 ? eStatus::MaskNotAdded : eStatus::Ok;
    }

    eStatus readEvents() {
        m_progress.setMessage(readingMessage(kEventDataWord));
        CEventMngr& events = m_paper.events();
        // Cleared before the reading, so that a log that fails leaves no events behind.
        events.clear();
        CResult<CEventLog> log = readEventData(m_in, m_progress);
        // A log that fails this check would make every later save of the picture fail.
        const eStatus status = log && !log->isWellFormed() ? eStatus::LogCheckFailed : log.status();
        if (status != eStatus::Ok) {
            warn("事件资料部份读取失败!\r事件被丢弃了。");
            return status;
        }
        // Stays true even if finishReplay fails and the events are cleared: finishPicture then
        // starts no new log, which agrees with the warning that later events cannot be recorded.
        // The answer is Ok in that case too, as the chunk itself was read.
        m_hasEvents = true;
        events.setLoaded(std::move(*log));
        if (!events.finishReplay()) {
            warn("无法转移至事件补充模式!\r之后的事件将无法记录...");
            events.clear();
        }
        return eStatus::Ok;
    }

    bool finishPicture(const SLayeredHeader& header) {
        CLayerMngr& layers = m_paper.layers();
        if (header.has(SLayeredHeader::kLayerNameCounter)) layers.setNameCounter(header.layers.nameCounter);
        if (header.has(SLayeredHeader::kMaskNameCounter)) m_paper.masks().setNameCounter(header.masks.nameCounter);
        // The picture must have a layer to select, even if the file brought none.
        if (layers.count() == 0) {
            if (m_paper.addLayerAt(0, eBlendMode::Normal, 255, true) < 0) return false;
            layers.autoName(0);
        }
        // Without masks there is no current one.
        if (m_paper.getMaskCount() > 0) restoreSelection(header);
        if (!m_paper.fitCanvas()) return false;
        // Layers may have been lost, so the stored index is limited: with current 2 and only two
        // layers read, the last index, 1, is selected.
        m_paper.selectLayer(std::min(header.layers.current, layers.lastIndex()));
        m_paper.updateAll();
        // A file that brought no events, or whose events were dropped, is recorded from here on.
        if (!m_hasEvents) m_paper.history().startNewLog();
        m_paper.recordPaperStart();
        return true;
    }

    // Called only when there are masks; otherwise the two state flags are left alone, whatever the
    // header says. The index is limited as for the layers.
    void restoreSelection(const SLayeredHeader& header) {
        CMaskMngr& masks = m_paper.masks();
        masks.setCurrent(std::min(header.masks.current, masks.getLastIndex()));
        masks.rebuildAnts();
        m_paper.state().antsVisible = header.has(SLayeredHeader::kAntsVisible);
        m_paper.state().maskActive = header.has(SLayeredHeader::kMaskActive);
    }

    void warn(const std::string& text) { m_paper.prompts().showWarning(text); }

    void warnItemFailed(std::string_view kind, eStatus status) { warn(readFailedText(kind, status)); }

    CByteReader& m_in;
    TPaper& m_paper;
    IProgress& m_progress;
    // Once a log was accepted; lacksParts and finishPicture both go by it.
    bool m_hasEvents = false;
    bool m_damaged = false; // and the user has been told
    eStatus m_layerFailure = eStatus::Ok;
    int m_unknownChunks = 0;
    uint32_t m_lastUnknownTag = 0;
};

} // namespace

eStatus readLayeredFile(const std::string& path, TPaper& paper) {
    // Its layers and masks may be any size that their own chunks give, but a file that is no picture at all is not
    // read.
    const auto headerIsGood = [](ByteSpan head) -> CResult<SFileSizeBounds> {
        CByteReader in(head);
        const CResult<SLayeredHeader> header = readLayeredHeader(in);
        if (!header) return header.status();
        return SFileSizeBounds{};
    };
    // The check is given the chunk head and one header record, which is what readLayeredHeader
    // takes in.
    const CResult<Bytes> data = loadCheckedFile(path, kChunkHeadSize + recordSize<SLayeredHeader>(), headerIsGood);
    return data ? readLayeredData(*data, path, paper) : data.status();
}

eStatus readLayeredData(ByteSpan data, const std::string& path, TPaper& paper) {
    return guarded([&] {
        CByteReader in(data);
        // Read here even if readLayeredFile has checked it, since data can also be handed in
        // directly. It leaves the reader at the first chunk after the header.
        const CResult<SLayeredHeader> header = readLayeredHeader(in);
        if (!header) return header.status();
        // One step for each layer and mask: 3 layers and 2 masks make 5. The thumbnail and the
        // events are not counted.
        const int steps = header->layers.count + header->masks.count;
        const auto progress = paper.prompts().openProgress(steps, readingTitle(kPictureWord, path), {});
        return CLayeredReader(in, paper, *progress).read(*header, path);
    });
}

} // namespace pictarelle
