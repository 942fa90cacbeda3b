// Composes the visible layers of a picture, and keeps the canvas-size result that the window is drawn from.
#pragma once

#include "engine/core/raster.h"
#include "engine/document/layers/layer_data.h"

#include <array>

namespace pictarelle {

struct SPictureState;

// The opacity of layers through the tree. Layers are visited from the bottom up, none left out.
class COpacityTable {
public:
    // 0 for a hidden layer; otherwise its opacity scaled by that of every ancestor, whether hidden or not. A depth
    // that no layer has had yet counts as opacity 0.
    uint8_t getEffectiveOpacity(const CLayerData& layer);
    // The layers visited so far down to that depth no longer scale what follows.
    void makeOpaqueUpTo(int depth);

private:
    std::array<uint8_t, kMaxLayerDepth + 1> m_opacityAtDepth{};
};

// Which layers to draw: from `first` up to but not including `end`.
struct SLayerChoice {
    int first = 0;
    int end = kIntMax;
    // The working image takes the place of the layer that a stroke is painting.
    int standInLayer = -1;
    const TMTC* standIn = nullptr;
};

// Draws a rectangle of the canvas with its corner at `at`, inside the target. A choice that starts at the bottom begins
// with the paper: its colour, opaque, or transparent white. A large rectangle is shared between threads in bands of
// rows, with the same result.
void composeLayers(TMTC& target, SPoint at, const SPictureState& picture, const SRect& canvasRect,
                   const SLayerChoice& choice = {});

class CCompositor {
public:
    // The pixels mean nothing until they are composed. Without memory the image stays as it is.
    bool resize(SSize canvasSize);
    // An image that a change of the canvas made before it began, so as not to need memory half-way.
    void adopt(TMTC image) { m_image = std::move(image); }
    const TMTC& image() const { return m_image; }

    // Rectangles are clipped to the canvas.
    void composeRect(const SPictureState& picture, SRect rect, const SLayerChoice& choice = {});
    // `below` holds the rectangle as the layers below `firstLayer` make it.
    void composeOver(const TMTC& below, const SPictureState& picture, const SRect& rect, int firstLayer);
    // Darkens the lines, so it is drawn once over what was just composed. Nothing while the grid is hidden.
    void drawGrid(const SPictureState& picture, SRect rect);
    // While it is, composeRect does nothing.
    void setSuspended(bool suspended) { m_suspended = suspended; }

private:
    TMTC m_image;
    bool m_suspended = false;
};

} // namespace pictarelle
