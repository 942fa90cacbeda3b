// A picture for tests, with everything it needs around it: something to paint with, and prompts and an observer that
// keep what they are told.
#pragma once

#include "engine/document/paper.h"
#include "engine/document/paper_observer.h"
#include "engine/events/packet.h"
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/tone/tone_mngr.h"
#include "support/recorded_prompts.h"

#include <vector>

namespace pictarelle {

struct SRecordingObserver : IPaperObserver {
    void areaChanged(const SRect& windowArea) override { areas.push_back(windowArea); }
    void layerChanged(int index) override { changedLayers.push_back(index); }
    void layersChanged() override { ++layerListChanges; }
    void masksChanged() override { ++maskListChanges; }
    void canvasChanged(bool recentre) override { canvasChanges.push_back(recentre); }

    std::vector<SRect> areas;
    std::vector<int> changedLayers;
    int layerListChanges = 0;
    int maskListChanges = 0;
    std::vector<bool> canvasChanges;
};

// The stroke starts as an opaque black pen of radius 3 that ignores pressure; the gradation is the fixed one.
struct SPaintKit {
    SPaintKit();
    SPaintContext context();

    TStroke stroke{2};
    CPenRender render;
    CPenShapeObj shape;
    CToneMngr tones;
    CGradMngr gradations{SGradRepeat{}};
};

// Its clock stands still. Test fixtures may derive from it.
class CTestPicture {
public:
    // Opaque, with one transparent layer. An empty size leaves it without layers, for a reader or a replay to fill.
    explicit CTestPicture(SSize size = {64, 48}, int undoMax = 8);

    // These three are not commands: they leave no event and no undo record, but bring the picture up to date.
    // On top, and current. Gives the index.
    int addLayer(const TMTC& pixels, SPoint offset = {}, eBlendMode mode = eBlendMode::Normal);
    void setLayerPixels(int index, const TMTC& pixels);
    // The current mask becomes that rectangle of the canvas, and limits painting.
    void select(const SRect& canvasRect, uint8_t value = 255);

    // On the current layer at full pressure, ending as the window does: with the last point once more.
    SRect drawStroke(const std::vector<SPointF>& points);

    TMTC layerPixels(int index) const;
    // The headers in the log, without those of settings and data.
    std::vector<SPacketHeader> commandPackets();
    int eventCount();

    CRecordedPrompts prompts;
    SRecordingObserver observer;
    SPaintKit kit;
    TPaper paper;
};

} // namespace pictarelle
