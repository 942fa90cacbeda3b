// Makes a new mask out of an old one and a channel of coverage.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <memory>

namespace pictarelle {

class CMaskData;
class TChannel;

// Events store these numbers.
enum class eCombineMode : uint8_t { New, Add, Subtract, Intersect };

// The part of a channel, from its top left corner, that holds a result, and where the canvas origin lies in it.
struct SCoverageArea {
    SSize size;
    SPoint offset;

    SEdges boundsOnCanvas() const { return edgesFromPointSize(-offset, size); }
    // Whether the canvas's top left corner lies on it, as it does on every area that a command samples.
    bool holdsCanvasOrigin() const {
        return offset.x >= 0 && offset.x <= size.width && offset.y >= 0 && offset.y <= size.height;
    }
};

// The result has no name yet. Null when memory is short, and when there is no image to subtract from or intersect with.
std::unique_ptr<CMaskData> makeCombinedMask(const CMaskData& mask, const TChannel& channel, const SCoverageArea& area,
                                            eCombineMode mode);

} // namespace pictarelle
