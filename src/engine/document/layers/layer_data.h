// One layer of a picture: its pixels, its place on the canvas and the way it acts on the layers below.
#pragma once

#include "engine/core/blend/composite.h"
#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/geometry.h"
#include "engine/core/raster.h"
#include "engine/document/image_limits.h"
#include "engine/document/thumbnail.h"
#include "engine/document/undo/undo_mngr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pictarelle {

inline constexpr int kMaxLayerDepth = 250;

// Changes of a whole layer that are their own inverse.
enum class eLayerTransform { FlipHorizontal, FlipVertical, InvertColors, Rotate180, InvertAlpha };

// The image may be larger than the canvas: canvas pixel (x, y) is its pixel (x + offset.x, y + offset.y).
class CLayerData {
public:
    // A hidden layer without pixels, under a new id.
    CLayerData();
    ~CLayerData();
    CLayerData(const CLayerData&) = delete;
    CLayerData& operator=(const CLayerData&) = delete;

    // A new layer after allocImage, or null.
    static std::unique_ptr<CLayerData> create(SSize size, eBlendMode mode);

    // Starts afresh with a transparent image of the mode's base colour that is exactly the canvas: visible, opacity
    // 255, alpha not locked.
    bool allocImage(SSize size, eBlendMode mode);
    // Frees the pixels and the history of them. The layer is hidden.
    void freeImage();
    // Take everything of the other layer, its own history included, but its id and index. copyFrom keeps this image's
    // size.
    bool assignFrom(const CLayerData& other);
    bool copyFrom(const CLayerData& other);
    // Name, visibility, alpha lock, depth and all of `blend`.
    void copyAttributes(const CLayerData& other);
    // A layer of the same mode and canvas, without the other attributes, whose image holds this one at `position`.
    std::unique_ptr<CLayerData> makeResized(SSize size, SPoint position) const;
    CBlockVMTC swapImage(CBlockVMTC replacement);

    SSize imageSize() const { return image.size(); }
    SRect imageRect() const { return rectFromSize(imageSize()); }
    SEdges getBoundsOnCanvas() const { return edgesFromPointSize(-offset, imageSize()); }
    bool isLargerThanCanvas() const { return !sizeCovers(canvasSize, imageSize()); }
    // Whether the image covers the whole canvas.
    bool checkOffset() const;
    // Moves the image so that it does, and tells whether it did already. Along a side on which the image is shorter
    // than the canvas it cannot, and stays where it is.
    bool clampOffset();
    // Moves the image over the canvas; the result is that of checkOffset.
    bool moveBy(SPoint vector);

    int depth() const { return m_depth; }
    // Held to 0..kMaxLayerDepth.
    void setDepth(int depth) { m_depth = clampInt(depth, 0, kMaxLayerDepth); }
    void addDepth(int levels) { setDepth(m_depth + levels); }

    // Starts a new dissolve pattern. A new layer has the seed 0.
    void seedDissolve(int32_t seed);

    bool setAlpha(uint8_t alpha);
    bool invertAlpha() { return transform(eLayerTransform::InvertAlpha); }
    // Gives every pixel the mode's base colour and keeps its alpha.
    bool fillLayerNeutral();
    // Flips and turns mirror the offset too, so that the canvas shows the same part of the image.
    bool transform(eLayerTransform type);

    // To the same coordinates of the target, leaving out blocks that are transparent throughout.
    void drawImageTo(TMTC& target) const { drawImageTo(target, imageRect()); }
    void drawImageTo(TMTC& target, const SRect& rect) const;

    // Call it after changing pixels: the thumbnail is drawn anew when it is next asked for, all of it or only where
    // it reads that rectangle of the image.
    void renderThumbnail() { m_thumbnail.markStale(); }
    void renderThumbnail(const SRect& imageRect) { m_thumbnail.markStale(imageRect); }
    // What the canvas shows of the layer. Not valid without memory.
    const TMTC& thumbnail() const;

    int64_t memoryBytes() const;

    int index = 0; // The position in its list, which keeps it up to date.
    int id;        // Unique in this run, except that a merged layer takes over the id of the lower one.
    std::string name;
    SPoint offset;
    SSize canvasSize;
    bool visible = false;
    bool lockAlpha = false;
    SLayerBlend blend;
    CBlockVMTC image;
    CUndoMngr ownUndo; // Empty unless the picture uses the segment drawer.

private:
    int m_depth = 0;
    mutable CThumbnail m_thumbnail;
};

} // namespace pictarelle
