// What a picture consists of: its canvas, layers and masks, without any of the mechanism that changes or shows them.
#pragma once

#include "engine/core/geometry.h"
#include "engine/document/layers/layer_mngr.h"
#include "engine/document/masks/mask_mngr.h"
#include "engine/paint/engine_level.h"

#include <string>

namespace pictarelle {

inline constexpr int kMaxCanvasSide = 10000;
inline constexpr uint32_t kDefaultPaperColor = 0xFFFFFF;

constexpr bool isCanvasSize(SSize size) {
    return !size.isEmpty() && sizeCovers({kMaxCanvasSide, kMaxCanvasSide}, size);
}

struct SGrid {
    static constexpr int kMinCellSide = 2;

    bool visible = false;
    SSize cell{25, 25};
};

struct SPictureState {
    explicit SPictureState(IUserPrompts& prompts) : layers(prompts) {}

    bool isModernEngine() const { return engineLevel != eEngineLevel::SegmentDrawer; }

    std::string filePath;
    SSize canvasSize;
    int dpi = 0; // 0: not set.
    uint32_t paperColor = kDefaultPaperColor;
    bool opaqueBackground = true;   // The paper colour lies under the layers.
    bool checkerBackground = false; // Otherwise transparent parts are shown over a checkerboard, not over white.
    SGrid grid;
    bool antsVisible = false;
    bool maskActive = false; // The selection limits painting.
    eEngineLevel engineLevel = eEngineLevel::DabStepper;
    CLayerMngr layers;
    CMaskMngr masks;
};

} // namespace pictarelle
