#include "engine/record/older/older_image.h"

#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/events/event_mngr.h"
#include "engine/events/packets/layers.h"
#include "engine/io/byte_reader.h"
#include "engine/record/older/event_packet.h"

#include <limits>

namespace pictarelle {
namespace {

constexpr size_t kMagicBytes = 4;
// A control byte up to this repeats one pixel that often. Above it, 255 less the byte is a number of single pixels.
constexpr uint8_t kLongestRepeat = 124;

struct SHeader {
    uint32_t withoutLayers = 0;
    SSize canvasSize;
    uint32_t paperColor = 0;
    uint8_t lastLayer = 0;
    uint8_t currentLayer = 0;
    uint32_t eventBytes = 0;

    void fields(auto& io) {
        io(SPadding{kMagicBytes}, withoutLayers, canvasSize, paperColor, lastLayer, currentLayer, SPadding{2});
        io(eventBytes, SPadding{4});
    }
};

// Unlike a colour of the stream, a pixel of the runs is stored red first.
uint32_t readRunPixel(CByteReader& runs) {
    const auto stored = runs.get<std::array<uint8_t, 3>>();
    return makeRgb(stored[0], stored[1], stored[2]);
}

struct SLayerHead {
    SNewLayer layer;
    uint32_t runBytes = 0;

    void fields(auto& io) { io(layer.mode, layer.opacity, layer.visible, SPadding{5}, runBytes); }
};

// False when the runs end before the pixels do. One that reaches past the last pixel is cut.
bool decodeRuns(CByteReader runs, std::span<uint32_t> pixels) {
    while (!pixels.empty() && runs.ok()) {
        const auto control = runs.get<uint8_t>();
        const bool repeats = control <= kLongestRepeat;
        const std::span<uint32_t> run =
            pixels.first(std::min<size_t>(repeats ? control : 255 - control, pixels.size()));
        if (repeats)
            std::ranges::fill(run, readRunPixel(runs));
        else
            for (uint32_t& pixel : run) pixel = readRunPixel(runs);
        pixels = pixels.subspan(run.size());
    }
    return runs.ok();
}

// The raster is scratch, of the canvas's size.
bool readLayer(CByteReader& in, TPaper& paper, TMTC& raster) {
    auto head = in.get<SLayerHead>();
    head.layer.size = paper.canvasSize();
    if (!isKnownBlendMode(head.layer.mode) || !decodeRuns(in.section(head.runBytes), raster.pixels())) return false;
    raster.flipVertical();
    // The file has no alpha, and the modes before Normal do without.
    if (head.layer.mode < eBlendMode::Normal) raster.setAlpha(255);

    const int index = paper.insertLayerAt(paper.getLayerCount(), head.layer);
    if (index < 0 || !paper.writeToLayer(index, raster, {}, raster.getBounds())) return false;
    paper.getLayer(index)->image.compact();
    paper.layers().autoName(index);
    return true;
}

bool readPicture(CByteReader in, const std::string& path, TPaper& paper) {
    const auto header = in.get<SHeader>();
    paper.events().clear();
    if (!in.ok() || !paper.initPaper({.name = path, .size = header.canvasSize})) return false;
    paper.setPaperColor(header.paperColor);
    TMTC raster(header.canvasSize);
    if (header.withoutLayers != 0 || !raster.isValid()) return false;

    paper.deleteLayerRaw(0);
    paper.layers().setNameCounter(0);
    for (int index = 0; index <= header.lastLayer; ++index)
        if (!readLayer(in, paper, raster)) return false;
    paper.selectLayer(std::min(header.currentLayer, header.lastLayer));
    paper.updateAll();

    if (header.eventBytes != 0 && !TEventPacket::scan(in.bytes(header.eventBytes)))
        paper.prompts().showWarning("事件资料部份已损坏! 无法输出事件...");
    return true;
}

} // namespace

eOlderImageKind olderImageKind(ByteSpan file) {
    if (file.size() < kMagicBytes) return eOlderImageKind::TooShort;
    const std::string_view magic(reinterpret_cast<const char*>(file.data()), kMagicBytes);
    if (magic == "KVB2") return eOlderImageKind::Version2;
    return magic == "KVB " ? eOlderImageKind::Version1 : eOlderImageKind::Unknown;
}

CResult<SFileSizeBounds> olderImageBounds(ByteSpan header) {
    if (olderImageKind(header) != eOlderImageKind::Version2) return eStatus::WrongTag;
    const std::optional<SHeader> read = fromBytes<SHeader>(header);
    // Nothing more than the broken header, which the reader refuses with its one failure.
    if (!read) return SFileSizeBounds{.most = header.size()};
    // The runs of a layer are as long as its head says, whatever its pixels need.
    const uint64_t layers = read->withoutLayers != 0 ? 0 : uint64_t{read->lastLayer} + 1;
    const uint64_t largestLayer = recordSize<SLayerHead>() + std::numeric_limits<uint32_t>::max();
    return SFileSizeBounds{.most = kOlderImageHeaderSize + layers * largestLayer + read->eventBytes};
}

bool readOlderImage(ByteSpan file, const std::string& path, TPaper& paper) {
    const eOlderImageKind kind = olderImageKind(file);
    if (kind == eOlderImageKind::Version2)
        return paper.runGuarded([&] { return readPicture(CByteReader(file), path, paper); });
    // The first version is told apart from foreign files and refused with a warning of its own: no reader of that
    // version exists, because no description of its layout does.
    constexpr std::string_view kFirstVersionWarning = "not implemented!";
    paper.prompts().showWarning(kind == eOlderImageKind::Version1 ? kFirstVersionWarning : kUnknownFormatWarning);
    return false;
}

} // namespace pictarelle
