/*
 * Converts one pen shape to and from a chunk of a fixed record and a name, with an image behind it
 * when the tip is an image. One fields() list serves both directions, so reading and writing share
 * a layout. The reader checks version and kind before it builds an object, and hands that object
 * out only once a needed image has been read and accepted.
 */
#include "engine/paint/sets/pen_shape_chunk.h"

#include "engine/io/image_record.h"
#include "engine/paint/sets/set_frame.h"

namespace pictarelle {
namespace {

struct SPenShapeRecord {
    uint16_t kind = 0;
    uint16_t nameLength = 0;
    uint16_t version = kSetFileVersion;
    SPenShapeParam params;
    // Zero for a parametric shape. Readers take the range from the image instead.
    int sizePct = 0;
    SRange sizeRange;

    void fields(auto& io) {
        // Stores a value of another type in 16 bits. The first row below thus takes 2 + 2 + 2 + 10
        // = 16 bytes.
        const auto word = [](auto& value) { return storedAs<uint16_t>(value); };
        SProfileCtrl& profile = params.control;
        SPenSize& size = params.size;
        io(kind, nameLength, version, SPadding{10});
        io(word(profile.curve), SPadding{2}, word(profile.hardness), word(profile.floor), SPadding{16});
        io(word(size.radius), word(size.minimum), word(size.aspect), word(size.angle), SPadding{16});
        io(params.aliasThreshold, SPadding{20});
        io(word(sizePct), SPadding{2}, word(sizeRange.low), word(sizeRange.high), SPadding{24});
    }
};

} // namespace

uint64_t largestPenShapeChunk() {
    // A set's header doesn't tell which shapes have an image, so the bound counts one for each.
    return largestNamedChunk<SPenShapeRecord>() + largestImageRecord(1);
}

eStatus writePenShapeChunk(CByteWriter& out, const CPenShapeObj& shape) {
    SPenShapeRecord record;
    record.kind = static_cast<uint16_t>(shape.kind());
    record.params = shape.params();
    if (shape.isImageTip()) {
        record.sizePct = shape.sizePct();
        record.sizeRange = shape.sizeRange();
    }
    writeNamedChunk(out, kPenShapeTag, record, shape.name());
    if (!shape.isImageTip()) return eStatus::Ok;
    // The image lies outside the chunk's length, so a reader finds it through `following`, not
    // `body`.
    return writeThumbRecChannel(out, *shape.image(), eImageKind::Scrambled, eImageFormat::Channel);
}

CResult<std::unique_ptr<CPenShapeObj>> readPenShapeChunk(CByteReader body, CByteReader following) {
    constexpr auto kImageKind = static_cast<uint16_t>(eShapeKind::Image);
    SPenShapeRecord record;
    const CResult<std::string> name = readNamedRecord(body, record);
    if (!name) return name.status();
    if (record.version > kSetFileVersion) return eStatus::UnsupportedVersion;
    // Kinds below Image are read as parametric, with no image expected.
    if (record.kind > kImageKind) return eStatus::UnsupportedFormat;

    auto shape = std::make_unique<CPenShapeObj>(record.params);
    shape->setName(*name);
    if (record.kind == kImageKind) {
        const CResult<TChannel> image = readThumbRecChannel(following);
        if (!image) return image.status();
        // The size belongs to the record, so the image must not reset it; the stored percentage is
        // applied next.
        if (!shape->setImageFromChannel(*image, /*resetSize=*/false)) return eStatus::ItemRejected;
        shape->setImageSize(record.sizePct);
    }
    return shape;
}

} // namespace pictarelle
