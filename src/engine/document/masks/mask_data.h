// One mask of a picture: an 8-bit image, 0 not selected and 255 fully selected, placed on the canvas.
#pragma once

#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/geometry.h"
#include "engine/document/image_limits.h"
#include "engine/document/thumbnail.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pictarelle {

class CLayerData;

// Canvas pixel (x, y) is pixel (x + offset.x, y + offset.y) of the image. A mask without image selects nothing.
class CMaskData {
public:
    // Without image, under a new id.
    CMaskData();
    CMaskData(const CMaskData&) = delete;
    CMaskData& operator=(const CMaskData&) = delete;

    // These give a mask under a new id, or null when memory is short.
    // An image of zeros over that area of the canvas.
    static std::unique_ptr<CMaskData> create(const SEdges& bounds);
    // Select what is dark and opaque, or just opaque. Both allocate every block of the layer.
    static std::unique_ptr<CMaskData> makeFromLayerBrightness(CLayerData& layer);
    static std::unique_ptr<CMaskData> makeFromLayerAlpha(CLayerData& layer);
    std::unique_ptr<CMaskData> makeCopy() const;
    // With an image over that area of the canvas, which holds what this one has there.
    std::unique_ptr<CMaskData> makeReframed(const SEdges& bounds) const;

    // Replaces the image by one of zeros. Says so when memory is short.
    bool createMask(SSize size);
    bool isAllocated() const { return image.isValid(); }

    // In canvas coordinates: the image, exactly the pixels that are not zero, and the blocks that may hold any.
    SEdges getBounds() const { return edgesFromPointSize(-offset, image.size()); }
    std::optional<SEdges> getContentBounds() const;
    std::optional<SEdges> getBlockBounds() const;

    // At a canvas point; -1 outside the image.
    int getValue(SPoint point) const;
    // At a point of the image, scaled by factor / 255; 0 outside.
    uint8_t getValueChecked(int x, int y, uint8_t factor) const { return mul255(image.pixelAt(x, y), factor); }

    void moveBy(SPoint vector) { offset = offset - vector; }
    // Only inside the image.
    bool invert();

    // Scales the alpha of a raster that shows the canvas. Pixels outside the mask's image keep theirs.
    bool multiplyAlpha(TMTC& raster) const;

    // Call it after changing the image: the thumbnail is drawn anew when it is next asked for.
    void updateThumbnail() { m_thumbnail.markStale(); }
    // What the canvas shows of the mask, in greys with alpha 0.
    const TTC& thumbnail(SSize canvasSize) const;

    int64_t memorySize() const { return image.allocatedBytes(); }

    int index = 0; // The position in its list, which keeps it up to date.
    const int id;  // Unique in this run.
    std::string name;
    SPoint offset;
    CBlockVCH image;

private:
    mutable CThumbnail m_thumbnail;
};

} // namespace pictarelle
