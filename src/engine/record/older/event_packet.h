// An older event stream in memory: checked, read record by record, and saved again.
#pragma once

#include "engine/record/older/older_records.h"

#include <string>

namespace pictarelle {

struct SOlderStreamInfo {
    SSize largestCanvas; // The greatest width and the greatest height that any record names.
    int recordCount = 0; // This and the next include the end code.
    int eventCount = 0;  // Without strokes, and without what only sets attributes or clears undo.
};

class TEventPacket {
public:
    // None unless the stream begins with a new canvas and has whole, known records up to an end code. What follows
    // that is dropped.
    static std::optional<TEventPacket> scan(ByteSpan stream);
    static std::optional<TEventPacket> loadFile(const std::string& path);
    [[nodiscard]] bool saveFile(const std::string& path) const;

    const SOlderStreamInfo& info() const { return m_info; }
    // Valid for as long as the stream lives. The end code is given again and again.
    SOlderRecord nextRecord();
    // How much has been read, in percent.
    float progress() const;

private:
    TEventPacket(ByteSpan stream, const SOlderStreamInfo& info) : m_bytes(stream.begin(), stream.end()), m_info(info) {}

    Bytes m_bytes;
    SOlderStreamInfo m_info;
    size_t m_position = 0;
};

} // namespace pictarelle
