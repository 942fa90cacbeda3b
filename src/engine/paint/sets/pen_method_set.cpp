// Pen-method sets (.pmt). A method is followed by its icon and then its shape, as far as it has them.
#include "engine/io/image_record.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/sets/pen_shape_chunk.h"
#include "engine/paint/sets/set_frame.h"

namespace pictarelle {
namespace {

// The fixed part of a method's chunk, which goes with the name. hasShape and hasIcon tell the
// reader which chunks to expect behind it.
struct SPenMethodRecord {
    uint16_t nameLength = 0;
    uint16_t version = 0;
    bool hasShape = false;
    bool hasIcon = false;
    SPenMethodRec method;

    // One function serves reading and writing, so both share one layout. A new value has to take
    // its bytes from the padding, or everything behind it moves.
    void fields(auto& io) {
        const auto word = [](auto& value) { return storedAs<uint16_t>(value); };
        SPenMode& mode = method.mode;
        SStrokeParam& stroke = method.stroke;
        const std::array<std::pair<uint32_t, bool*>, 7> switches{{{0x1, &hasShape},
                                                                  {0x2, &hasIcon},
                                                                  {0x10, &mode.pencil},
                                                                  {0x100, &method.useGradation},
                                                                  {0x200, &method.useTone},
                                                                  {0x10000, &stroke.sizeByPressure},
                                                                  {0x20000, &stroke.opacityByPressure}}};
        uint32_t flags = 0;
        // When writing, this gathers the switches: an icon and a tone give 0x2 | 0x200 = 0x202.
        // When reading, `io` overwrites the result.
        for (const auto& [bit, on] : switches) flags |= *on ? bit : 0;
        io(SPadding{2}, nameLength, version, SPadding{2}, flags, SPadding{4});
        // When reading, this spreads the stored bits over the switches, and bits outside the table
        // are dropped. When writing, it puts back the values they already had.
        for (const auto& [bit, on] : switches) *on = (flags & bit) != 0;

        io(mode.kind, mode.subKind, mode.placedTip, SPadding{1}, mode.params, SPadding{8});
        io(word(stroke.opacity), word(stroke.pressureGamma), word(stroke.spacing), word(stroke.denseBelow),
           word(stroke.substepBelow), SPadding{22});
    }
};

// An icon that is damaged or missing does not cost the method.
void readIcon(CByteReader& in, CPenMethodObj& method) {
    // Decoding uses its own copy of the reader, so a failure halfway does not disturb the position
    // in `in`.
    CByteReader iconReader = in;
    if (const CResult<TMTC> icon = readThumbRecTMTC(iconReader)) method.setIcon(*icon);
    // Steps over the icon by its chunk frame alone, whether or not its pixels could be decoded, so
    // that the shape behind it is still found. If no image record stands here, `in` stays put and
    // the shape is looked for at the same place.
    CByteReader after = in;
    if (readChunkBody(after, kImageRecordTag)) in = after;
}

// Unlike an icon, a shape that was announced must be there and readable; otherwise the error goes
// up and the method is not added. Reading the body moves `in` past the chunk, so the shape reader
// also gets what follows it.
eStatus readShape(CByteReader& in, CPenMethodObj& method) {
    const CResult<CByteReader> body = readChunkBody(in, kPenShapeTag);
    if (!body) return body.status();
    CResult<std::unique_ptr<CPenShapeObj>> shape = readPenShapeChunk(*body, in);
    if (shape) method.replaceShape(std::move(*shape));
    return shape.status();
}

struct SPenMethodSetFormat : SSetFormat {
    using List = CPenMethodMngr;
    static constexpr uint32_t kHeaderTag = chunkTag("PMST");
    static constexpr uint32_t kItemTag = chunkTag("PMTD");
    static constexpr bool kReportsBadEnd = false;
    static constexpr uint32_t kHasAlternate = 0x1;
    static constexpr uint32_t kHasShortcuts = 0x2;

    // `alternate` and `shortcuts` count only when their flag is set. `current` is signed because a
    // list with nothing selected answers -1.
    struct Header {
        uint16_t version = kSetFileVersion;
        uint16_t count = 0;
        int16_t current = 0;
        uint32_t flags = 0;
        uint16_t alternate = 0;
        List::Shortcuts shortcuts{};

        void fields(auto& io) {
            io(version, SPadding{2}, count, current, flags, alternate);
            for (int& shortcut : shortcuts) io(storedAs<uint8_t>(shortcut));
            io(SPadding{5});
        }
    };

    // An item may bring an icon and a shape along, so the bound is the sum of all three.
    static uint64_t largestItem() {
        return largestNamedChunk<SPenMethodRecord>() + largestImageRecord(sizeof(uint32_t)) + largestPenShapeChunk();
    }

    // The current index is stored as it is in the list, with no pinned entries taken off.
    static Header makeHeader(const List& list) {
        Header header{.current = static_cast<int16_t>(list.curIndex())};
        if (list.hasAlt()) {
            header.flags |= kHasAlternate;
            header.alternate = static_cast<uint16_t>(list.altIndex());
        }
        if (list.getShortcuts()) {
            header.flags |= kHasShortcuts;
            header.shortcuts = *list.getShortcuts();
        }
        return header;
    }

    // The two flags come from the same tests that decide which chunks are written, and they must
    // agree, since the reader relies on them alone. Icon before shape is likewise the order it
    // expects. If the icon fails, the method's own chunk is already in `out`.
    static eStatus writeItem(CByteWriter& out, const CPenMethodObj& item) {
        const SPenMethodRecord record{.hasShape = item.hasShape(),
                                      .hasIcon = item.hasIcon(),
                                      .method = item.getMethodRec().value_or(SPenMethodRec{})};
        writeNamedChunk(out, kItemTag, record, item.name());
        if (item.hasIcon()) {
            const TMTC& icon = *item.icon();
            const eStatus status = writeThumbRecTMTC(out, icon.size(), icon, eImageKind::Scrambled, eImageFormat::Icon);
            if (status != eStatus::Ok) return status;
        }
        return item.hasShape() ? writePenShapeChunk(out, *item.shape()) : eStatus::Ok;
    }

    // `body` holds the record and the name, `following` the bytes behind the chunk. It is a copy,
    // so moving through icon and shape does not move the caller's reader.
    static eStatus readItem(CByteReader body, CByteReader following, List& list) {
        SPenMethodRecord record;
        const CResult<std::string> name = readNamedRecord(body, record);
        if (!name) return name.status();
        // Newer versions and unknown pen kinds are refused before a method is made from the
        // record.
        if (record.version > kSetFileVersion) return eStatus::UnsupportedVersion;
        if (!isKnownPenKind(record.method.mode.kind)) return eStatus::UnsupportedFormat;

        auto method = std::make_unique<CPenMethodObj>(record.method);
        method->setName(*name);
        // The icon comes first because reading it moves `following` on to the shape.
        if (record.hasIcon) readIcon(following, *method);
        const eStatus status = record.hasShape ? readShape(following, *method) : eStatus::Ok;
        // The method joins the list only when complete, so a failed shape leaves the list as it
        // was.
        if (status == eStatus::Ok) list.addItem(std::move(method));
        return status;
    }

    // Runs on a list that already has its items, as selecting clamps to them: a stored -1 selects
    // the first method of a list that is not empty. Without their flags, the alternate and the
    // shortcuts are left alone.
    static void restoreSelection(List& list, const Header& header) {
        list.select(header.current);
        if (header.flags & kHasAlternate) list.setAltIndex(header.alternate);
        if (header.flags & kHasShortcuts) list.setShortcuts(header.shortcuts);
    }
};

} // namespace

SSetReadResult readSet(ByteSpan data, CPenMethodMngr& list, eSetLoad mode) {
    return readSetAs<SPenMethodSetFormat>(data, list, mode);
}

// As with the other sets, the second parameter serves only to choose this overload.
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CPenMethodMngr& /*kind*/) {
    return setFileBoundsAs<SPenMethodSetFormat>(header);
}

CResult<Bytes> writeSet(const CPenMethodMngr& list) {
    return writeSetAs<SPenMethodSetFormat>(list);
}

} // namespace pictarelle
