/*
 * Converts between an item of a tone list and its stored record. describePattern() takes the
 * placement, the tile's size and, for a tone, the generating attributes; addStoredPattern()
 * chooses by kind, appends an item to the list, then gives it the name and placement. The tile's
 * own size counts there, not the record's width and height.
 */
#include "engine/paint/tone/pattern_record.h"

namespace pictarelle {

SPatternRecord describePattern(const CPatObj& pattern) {
    const SPatternPlacement& placement = pattern.placement();
    SPatternRecord record{.kind = static_cast<uint16_t>(pattern.kind()),
                          .flags = placement.invert ? SPatternRecord::kInverted : 0,
                          .scale = placement.scale,
                          .offsetX = placement.offset.x,
                          .offsetY = placement.offset.y,
                          .width = pattern.tile().width(),
                          .height = pattern.tile().height()};
    const auto* tone = dynamic_cast<const CPat8Tone*>(&pattern);
    if (!tone) {
        // The tone fields keep their zeros. An inverted bitmap ends with flags 0x102, an inverted
        // tone with an automatic name with 0x3.
        record.flags |= SPatternRecord::kBitmap;
        return record;
    }
    const SToneAttr attr = tone->attr();
    if (attr.autoName) record.flags |= SPatternRecord::kAutoName;
    record.toneType = attr.type;
    record.dpi = attr.dpi;
    record.lines = attr.lines;
    record.percent = attr.percent;
    record.angle = attr.angle;
    record.blur = attr.blur;
    return record;
}

CResult<int> addStoredPattern(CToneMngr& list, const SPatternRecord& record, std::string name, TChannel tile) {
    int index = -1;
    if (record.kind == static_cast<uint16_t>(ePatternKind::Bitmap)) {
        index = list.addPatternFromChannel(std::move(tile));
    } else if (record.kind == static_cast<uint16_t>(ePatternKind::Tone)) {
        const SToneAttr attr{.type = record.toneType,
                             .dpi = record.dpi,
                             .lines = record.lines,
                             .percent = record.percent,
                             .angle = record.angle,
                             .blur = record.blur,
                             .autoName = (record.flags & SPatternRecord::kAutoName) != 0,
                             .name = {}};
        // Keeps the attributes and the stored sample without generating the tone, so attributes
        // that fit no lattice are still accepted here.
        index = list.addTone(attr, std::move(tile));
    } else {
        return eStatus::UnsupportedFormat;
    }

    CPatObj* item = list.getItem(index);
    // An invalid tile has left the index at -1, for which there is no item.
    if (!item) return eStatus::ItemRejected;
    item->setName(std::move(name));
    item->placement() = {.offset = {record.offsetX, record.offsetY},
                         .scale = record.scale,
                         .invert = (record.flags & SPatternRecord::kInverted) != 0};
    return index;
}

} // namespace pictarelle
