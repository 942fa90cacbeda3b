// Older event streams and image files, put together byte by byte.
#pragma once

#include "engine/io/byte_writer.h"

#include <initializer_list>
#include <vector>

namespace pictarelle {

// A number in a record that takes two bytes; all others take one.
struct SWord {
    int value;
};

class COlderStream {
public:
    // Begins with a new canvas.
    COlderStream(int width, int height) { add(512, SWord{width}, SWord{height}); }

    template <class... Numbers> COlderStream& add(int code, Numbers... payload) {
        return append(SWord{code}, payload...);
    }
    template <class... Numbers> COlderStream& append(Numbers... numbers) {
        (put(numbers), ...);
        return *this;
    }
    COlderStream& words(std::initializer_list<int> values) {
        for (const int value : values) put(SWord{value});
        return *this;
    }
    // A colour is stored as its value, red in the low byte, from the high byte down.
    COlderStream& color(int red, int green, int blue) { return append(blue, green, red); }
    // Begins a stroke or a line with a pen of radius 3 that ignores pressure.
    COlderStream& pen(int code, int layer, int red, int green, int blue) {
        return add(code, layer).color(red, green, blue).append(0).words({100 * 256, 3 * 256, 256, 50 * 256, 0, 0});
    }

    Bytes unended() const { return m_out.data(); }
    Bytes ended() const { return COlderStream(*this).add(0xFFFF).unended(); }

private:
    void put(int byte) { m_out.write(static_cast<uint8_t>(byte)); }
    void put(SWord word) { m_out.write(static_cast<uint16_t>(word.value)); }

    CByteWriter m_out;
};

struct SOlderLayer {
    uint8_t mode;
    uint8_t opacity;
    uint8_t visible;
    Bytes runs;
};

// The paper is 0xFFEEDD, and layer 1 is the current one.
inline Bytes olderImageFile(int width, int height, const std::vector<SOlderLayer>& layers, const Bytes& events = {}) {
    CByteWriter out;
    out.write('K', 'V', 'B', '2', 0, width, height, 0xFFEEDD, static_cast<uint8_t>(layers.size() - 1), uint8_t{1});
    out.write(SPadding{2}, static_cast<uint32_t>(events.size()), SPadding{4});
    for (const SOlderLayer& layer : layers) {
        out.write(layer.mode, layer.opacity, layer.visible, SPadding{5}, static_cast<uint32_t>(layer.runs.size()));
        out.bytes(layer.runs);
    }
    out.bytes(events);
    return out.take();
}

} // namespace pictarelle
