// Building a picture from a PSD file.
#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/io/psd/psd_format.h"
#include "engine/io/psd/psd_reader.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/psd/psd_file.h"

namespace pictarelle {
namespace {

constexpr std::string_view kBackgroundWord = "背景";
constexpr std::string_view kChannelWord = "色频";
// Picture files keep the counter in 16 bits.
constexpr int kHighestNameCounter = UINT16_MAX;
constexpr ePsdChannel kColorChannels[] = {ePsdChannel::Red, ePsdChannel::Green, ePsdChannel::Blue};

std::string bracketed(std::string_view word, std::optional<int> number = {}) {
    return '(' + std::string(word) + (number ? ' ' + std::to_string(*number) : "") + ')';
}

// A star marks a name that no number in the file stands behind.
std::string layerName(const SPsdLayer& layer, int index) {
    if (!layer.name.empty()) return layer.name;
    const bool numbered = layer.number >= 0;
    const std::string star = numbered ? "" : "*";
    if (index == 0) return bracketed(star + std::string(kBackgroundWord));
    return bracketed(star + std::string(kLayerWord), numbered ? layer.number : index);
}

// None when no image can be that large.
std::optional<SEdges> joinWithCanvas(const SEdges& bounds, SSize canvasSize) {
    const SEdges joined{std::min(bounds.left, 0), std::min(bounds.top, 0), std::max(bounds.right, canvasSize.width),
                        std::max(bounds.bottom, canvasSize.height)};
    if (int64_t{joined.right} - joined.left > kMaxImageSide || int64_t{joined.bottom} - joined.top > kMaxImageSide)
        return std::nullopt;
    return joined;
}

// putRow(y, bytes) gives the number of bytes that it took. False when that was not all of them.
template <class PutRow> bool putPlane(ByteSpan plane, SSize size, PutRow&& putRow) {
    for (int y = 0; y < size.height && !plane.empty(); ++y, plane = plane.subspan(size.width))
        if (putRow(y, plane.first(size.width)) != size.width) return false;
    return true;
}

// The planes of a rectangle by the byte of a pixel that each fills; a byte without a plane stays as it is, and so does
// one whose plane ends above the row.
using TPixelPlanes = std::array<const Bytes*, 4>;

void putPlanesRow(std::span<uint32_t> pixels, TPixelPlanes planes, size_t offset) {
    for (const Bytes*& plane : planes)
        if (plane && plane->size() < offset + pixels.size()) plane = nullptr;
    uint32_t kept = UINT32_MAX;
    for (size_t byte = 0; byte < planes.size(); ++byte)
        if (planes[byte]) kept &= ~(uint32_t{0xFF} << 8 * byte);
    for (uint32_t& pixel : pixels) pixel &= kept;
    for (size_t byte = 0; byte < planes.size(); ++byte) {
        if (!planes[byte]) continue;
        const uint8_t* source = planes[byte]->data() + offset;
        for (size_t x = 0; x < pixels.size(); ++x) pixels[x] |= uint32_t{source[x]} << 8 * byte;
    }
}

class CPsdImporter {
public:
    CPsdImporter(const CPsdReader& reader, TPaper& paper, IProgress& progress)
        : m_reader(reader), m_document(reader.document()), m_paper(paper), m_progress(progress) {}

    eStatus importPsd(const std::string& path) {
        const int layerCount = std::max<int>(m_document.layers.size(), 1);
        m_progress.setRange(layerCount + static_cast<int>(m_document.extraChannels.size()), 0);
        m_paper.events().clear();
        if (!m_paper.initPaper({.name = path, .size = m_document.size, .dpi = m_document.dpi, .transparent = true}))
            return eStatus::NoMemory;
        m_paper.deleteLayerRaw(0);

        warnUnlessOk(kLayerWord, m_document.layers.empty() ? readPsdMergedImage() : readPsdLayers());
        if (m_layersRead == 0) return eStatus::PsdNoLayer;
        const int counter = m_document.layerCounter >= 1 ? m_document.layerCounter : layerCount;
        m_paper.layers().setNameCounter(std::min(counter - 1, kHighestNameCounter));

        m_paper.masks().deleteAll();
        if (!m_document.extraChannels.empty()) warnUnlessOk(kMaskWord, guarded([this] { return readPsdMasks(); }));
        return finishPicture() ? eStatus::Ok : eStatus::NoMemory;
    }

private:
    eStatus readPsdMergedImage() {
        m_progress.setMessage(readingMessage(kPictureWord));
        CLayerData* layer = m_paper.getLayer(m_paper.insertLayerAt(0, {m_document.size}));
        if (!layer) return eStatus::LayerNotAdded;
        layer->name = bracketed(kBackgroundWord);
        const eStatus status = readPixels(*layer, layer->imageRect(), [this](ePsdChannel id, Bytes& plane) {
            if (id == ePsdChannel::Transparency) return std::optional<eStatus>();
            return m_reader.mergedChannel(id, plane);
        });
        m_progress.advance(1);
        return status == eStatus::PsdNoLayer ? eStatus::PsdNoMergedImage : status;
    }

    // Answers the last failure.
    eStatus readPsdLayers() {
        m_progress.setMessage(readingMessage(kLayerWord));
        eStatus result = eStatus::Ok;
        for (size_t index = 0; index < m_document.layers.size(); ++index) {
            if (const eStatus status = readPsdLayer(index); status != eStatus::Ok) result = status;
            m_progress.advance(1);
        }
        return result;
    }

    eStatus readPsdLayer(size_t index) {
        const SPsdLayer& record = m_document.layers[index];
        const std::optional<SEdges> area = joinWithCanvas(record.bounds, m_document.size);
        if (!area || !m_paper.canAddLayer()) return eStatus::LayerNotAdded;
        const SNewLayer attributes{edgesSize(*area), record.mode, record.dissolve ? uint8_t{255} : record.opacity,
                                   !record.hidden && !record.pixelsIrrelevant};
        CLayerData* layer = m_paper.getLayer(m_paper.insertLayerAt(m_paper.getLayerCount(), attributes));
        if (!layer) return eStatus::LayerNotAdded;
        layer->offset = -area->topLeft();
        layer->lockAlpha = record.alphaLocked;
        layer->blend.dissolve = record.dissolve;
        if (record.dissolve) layer->blend.density = record.opacity;
        layer->name = layerName(record, layer->index);

        m_progress.setMessage(readingMessage(layer->name));
        const SRect rect = m_paper.canvasToLayerRect(layer->index, edgesToRect(record.bounds));
        return readPixels(*layer, rect,
                          [&](ePsdChannel id, Bytes& plane) { return m_reader.layerChannel(index, id, plane); });
    }

    // channelOf(id, plane) fills the plane with the bytes of the rectangle, as far as it has them, and answers as
    // CPsdReader does. All of a pixel's channels are put in at once, bands of block rows on several threads. A channel
    // that ends early gives the rows above its end, and its failure is the layer's answer.
    template <class ChannelOf> eStatus readPixels(CLayerData& layer, const SRect& rect, ChannelOf&& channelOf) {
        eStatus failure = eStatus::Ok;
        // True when the channel is there; `read` then tells whether it gave anything.
        const auto request = [&](ePsdChannel id, Bytes& plane, bool& read) {
            const std::optional<eStatus> status = channelOf(id, plane);
            if (!status) return false;
            if (*status != eStatus::Ok && failure == eStatus::Ok) failure = *status;
            read = *status == eStatus::Ok || !plane.empty();
            return true;
        };
        TPixelPlanes planes{};
        const auto take = [&](ePsdChannel id, const Bytes& plane) { planes[*psdChannelByte(id)] = &plane; };
        for (const ePsdChannel id : std::span(kColorChannels).first(m_document.colorChannelCount())) {
            Bytes& plane = m_planes[*psdChannelByte(id)];
            bool read = false;
            if (!request(id, plane, read) || !read) continue;
            if (m_document.colorMode == ePsdColorMode::Rgb)
                take(id, plane);
            else
                for (const ePsdChannel each : kColorChannels) take(each, plane);
        }
        const bool hasColor = std::ranges::any_of(planes, [](const Bytes* plane) { return plane != nullptr; });
        Bytes& alphaPlane = m_planes[*psdChannelByte(ePsdChannel::Transparency)];
        bool alpha = false;
        // Rows that a transparency channel of the layer does not reach stay transparent.
        const bool hasAlphaChannel = request(ePsdChannel::Transparency, alphaPlane, alpha);
        if (alpha) take(ePsdChannel::Transparency, alphaPlane);
        if (!hasColor && !alpha) return eStatus::PsdNoLayer;

        // Every block that the rectangle touches is allocated, as putting the planes in a row at a time would.
        const auto width = static_cast<size_t>(rect.width);
        const bool complete =
            rect.isEmpty() || layer.image.editEachPieceShared(
                                  rect, CBlockVMTC::eCompact::No, [&](SPixelArea<uint32_t> area, SPoint corner) {
                                      const size_t offset =
                                          static_cast<size_t>(corner.y - rect.top) * width + (corner.x - rect.left);
                                      for (int y = 0; y < area.height; ++y)
                                          putPlanesRow(area.row(y), planes, offset + y * width);
                                  });
        if (!hasAlphaChannel) layer.image.setAlphaRect(rect, 255);

        layer.image.compact();
        layer.image.rebuildContent();
        layer.renderThumbnail();
        if (!complete) return eStatus::NoMemory;
        ++m_layersRead;
        return failure;
    }

    eStatus readPsdMasks() {
        m_progress.setMessage(readingMessage(kChannelWord));
        CMaskMngr& masks = m_paper.masks();
        // A channel that ends early gives the rows above its end, and its failure is the answer.
        eStatus failure = eStatus::Ok;
        Bytes plane;
        for (size_t index = 0; index < m_document.extraChannels.size(); ++index) {
            const std::optional<eStatus> status = m_reader.extraChannel(index, plane);
            if (!status) continue;
            if (*status != eStatus::Ok && failure == eStatus::Ok) failure = *status;
            if (*status != eStatus::Ok && plane.empty()) continue;
            std::unique_ptr<CMaskData> mask = CMaskData::create(edgesFromSize(m_document.size));
            const auto putRow = [&](int y, ByteSpan row) { return mask->image.putRow(0, y, row); };
            if (!mask || !putPlane(plane, m_document.size, putRow)) return eStatus::MaskNotCreated;
            mask->image.compact();
            const std::string& name = m_document.extraChannels[index];
            mask->name = name.empty() ? bracketed(kMaskWord, masks.getMaskCount() + 1) : name;
            m_progress.setMessage(readingMessage(mask->name));
            if (masks.insertMask(masks.getMaskCount(), std::move(mask)) < 0) return eStatus::MaskNotAdded;
            m_progress.advance(1);
        }
        return masks.hasMasks() ? failure : eStatus::PsdNoMask;
    }

    // The picture opens with nothing selected: an empty mask after the file's is the current one.
    bool finishPicture() {
        CMaskMngr& masks = m_paper.masks();
        masks.setNameCounter(masks.getMaskCount());
        masks.setCurrent(masks.addEmptyMask(masks.getMaskCount()));
        m_paper.setMaskDisplay(true, true);
        if (!m_paper.fitCanvas()) return false;
        if (!m_paper.selectLayer(m_document.currentLayer)) m_paper.selectLayer(m_paper.getCurLayerIndex());
        m_paper.updateAll();
        return true;
    }

    void warnUnlessOk(std::string_view kind, eStatus status) {
        if (status == eStatus::Ok) return;
        m_paper.prompts().showWarning(std::string(kind) + "读取时发生错误! (err=" + std::to_string(statusCode(status)) +
                                      ")");
    }

    const CPsdReader& m_reader;
    const SPsdDocument& m_document;
    TPaper& m_paper;
    IProgress& m_progress;
    int m_layersRead = 0;
    // By the byte of a pixel that each fills. Kept from layer to layer, whose planes are mostly of one size.
    std::array<Bytes, 4> m_planes;
};

} // namespace

eStatus readPsdFile(const std::string& path, TPaper& paper) {
    const CResult<Bytes> data = loadFileBeginningWith(path, kPsdFileStart);
    if (data) return readPsdData(*data, path, paper);
    switch (data.status()) {
    case eStatus::FileMissing: return eStatus::FileMissing;
    case eStatus::WrongTag: return eStatus::NotPsd;
    default: return eStatus::PsdNotOpened;
    }
}

eStatus readPsdData(ByteSpan data, const std::string& path, TPaper& paper) {
    return guarded([&] {
        const auto progress = paper.prompts().openProgress(1, readingTitle(kPictureWord, path), {});
        const CResult<CPsdReader> reader = CPsdReader::psdOpen(data);
        if (!reader) return reader.status();
        if (!isCanvasSize(reader->document().size)) return eStatus::ImageTooLarge;
        return CPsdImporter(*reader, paper, *progress).importPsd(path);
    });
}

} // namespace pictarelle
