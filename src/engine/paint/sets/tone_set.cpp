// Tone sets (.pts). Every item is followed by its tile.
#include "engine/io/image_record.h"
#include "engine/paint/sets/set_frame.h"
#include "engine/paint/tone/pattern_record.h"

namespace pictarelle {
namespace {

// Gives the templates in set_frame.h what is particular to tones. kReportsBadEnd is inherited as
// true, so a file that breaks off inside a chunk keeps its failure status even if some tones were
// loaded.
struct SToneSetFormat : SSetFormat {
    using List = CToneMngr;
    static constexpr uint32_t kHeaderTag = chunkTag("PTST");
    static constexpr uint32_t kItemTag = chunkTag("PPAT");

    struct Header {
        uint16_t format = 0;
        uint16_t version = kSetFileVersion;
        uint16_t count = 0;
        int16_t current = 0;
        // These fields take 4 * 2 + 16 = 24 bytes; the chunk's head brings them to kSetHeaderSize.
        void fields(auto& io) { io(format, version, count, current, SPadding{16}); }
    };

    static uint64_t largestItem() { return largestNamedChunk<SPatternRecord>() + largestImageRecord(1); }

    static Header makeHeader(const List& list) { return {.current = static_cast<int16_t>(list.curIndex())}; }

    // Hides the inherited check, so it has to call it for the version.
    static eStatus checkHeader(const Header& header) {
        return header.format != 0 ? eStatus::UnsupportedFormat : SSetFormat::checkHeader(header);
    }

    static eStatus writeItem(CByteWriter& out, const CPatObj& item) {
        writeNamedChunk(out, kItemTag, describePattern(item), item.name());
        const eImageFormat format = item.kind() == ePatternKind::Tone ? eImageFormat::ToneTile : eImageFormat::Channel;
        // The tile goes behind the finished item chunk, where readItem looks for it.
        return writeThumbRecChannel(out, item.tile(), eImageKind::Scrambled, format);
    }

    static eStatus readItem(CByteReader body, CByteReader following, List& list) {
        SPatternRecord record;
        const CResult<std::string> name = readNamedRecord(body, record);
        if (!name) return name.status();
        // The depth must match exactly, while any level up to the current version will do.
        if (record.bitsPerPixel != SPatternRecord::kBitsPerPixel) return eStatus::UnsupportedFormat;
        if (record.level > kSetFileVersion) return eStatus::UnsupportedVersion;
        // `following` is a copy, so readSetItems keeps its own position and later passes over the
        // tile as a chunk with another tag.
        CResult<TChannel> tile = readThumbRecChannel(following);
        if (!tile) return tile.status();
        return addStoredPattern(list, record, *name, std::move(*tile)).status();
    }
};

} // namespace

SSetReadResult readSet(ByteSpan data, CToneMngr& list, eSetLoad mode) {
    return readSetAs<SToneSetFormat>(data, list, mode);
}

// A header that announces 3 tones allows 32 + 3 * largestItem() bytes.
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CToneMngr& /*kind*/) {
    return setFileBoundsAs<SToneSetFormat>(header);
}

CResult<Bytes> writeSet(const CToneMngr& list) {
    return writeSetAs<SToneSetFormat>(list);
}

} // namespace pictarelle
