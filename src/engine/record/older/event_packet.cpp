/*
 * Checks an older stream in one pass, then hands out its records one by one. The scan follows the
 * stored sizes up to the end code, counts on the way, and keeps a copy of just the bytes it has
 * passed. Later reading relies on that check and does not repeat it.
 */
#include "engine/record/older/event_packet.h"

#include "engine/io/byte_reader.h"
#include "engine/io/files.h"

namespace pictarelle {
namespace {

bool countsAsEvent(eOlderCode code) {
    using enum eOlderCode;
    // A range of codes, so the order of eOlderCode decides what counts as an attribute.
    const bool setsAttribute = code >= SelectLayer && code <= ToggleSolo;
    return !isStrokeCode(code) && !setsAttribute && code != ClearAllUndo && code != ClearLayerUndo;
}

void count(const SOlderRecord& record, SOlderStreamInfo& info) {
    ++info.recordCount;
    if (countsAsEvent(record.code)) ++info.eventCount;
    if (isNewCanvasCode(record.code) || record.code == eOlderCode::ResizeCanvas ||
        record.code == eOlderCode::Resample) {
        const auto size = CByteReader(record.payload).get<SOlderSize>();
        // Width and height grow apart from each other: 800 x 600 and then 600 x 900 give 800 x
        // 900.
        info.largestCanvas = {std::max(info.largestCanvas.width, size.width),
                              std::max(info.largestCanvas.height, size.height)};
    }
}

} // namespace

std::optional<TEventPacket> TEventPacket::scan(ByteSpan stream) {
    SOlderStreamInfo info;
    for (size_t position = 0;;) {
        const std::optional<SOlderRecord> record = readOlderRecord(stream.subspan(position));
        if (!record || (position == 0 && !isNewCanvasCode(record->code))) return std::nullopt;
        count(*record, info);
        position += record->storedSize();
        // The position is already past the end code, so the kept bytes include it.
        if (record->code == eOlderCode::End) return TEventPacket(stream.first(position), info);
    }
}

std::optional<TEventPacket> TEventPacket::loadFile(const std::string& path) {
    // The first record must set up a canvas. The stream counts neither its records nor its bytes, so its length cannot
    // be told from it.
    constexpr size_t kFirstRecordSize = sizeof(eOlderCode) + 2 * sizeof(uint16_t);
    const auto setsUpACanvas = [](ByteSpan head) -> CResult<SFileSizeBounds> {
        const std::optional<SOlderRecord> first = readOlderRecord(head);
        if (!first || !isNewCanvasCode(first->code)) return eStatus::WrongTag;
        return SFileSizeBounds{};
    };
    const CResult<Bytes> file = loadCheckedFile(path, kFirstRecordSize, setsUpACanvas);
    return file ? scan(*file) : std::nullopt;
}

bool TEventPacket::saveFile(const std::string& path) const {
    return saveToFile(path, m_bytes) == eStatus::Ok;
}

SOlderRecord TEventPacket::nextRecord() {
    // Each step lands on a record that the scan has read, so there is a value. Not moving past the
    // end code keeps this true for later calls.
    const SOlderRecord record = readOlderRecord(ByteSpan(m_bytes).subspan(m_position)).value();
    if (record.code != eOlderCode::End) m_position += record.storedSize();
    return record;
}

float TEventPacket::progress() const {
    // The position stops at the end code, so its start is 100 percent: with the end code at byte
    // 400, position 100 gives 25. A canvas record comes before it, so this is not zero.
    const size_t lastRecord = m_bytes.size() - sizeof(eOlderCode);
    return static_cast<float>(100.0 * static_cast<double>(m_position) / static_cast<double>(lastRecord));
}

} // namespace pictarelle
