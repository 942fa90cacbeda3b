// What the commands that change layers have in common.
#pragma once

#include "engine/document/command.h"
#include "engine/document/user_prompts.h"

#include <new>
#include <string_view>
#include <utility>

namespace pictarelle {

inline constexpr std::string_view kListNoMemoryWarning = "由于内存不足无法正常执行!";

// For the outcome of work that only a lack of memory can make fail.
inline void needMemory(bool succeeded) {
    if (!succeeded) throw std::bad_alloc();
}

// Compacts the current layer and loads it into the working image, whatever that held.
inline void reloadCurrentLayer(TPaper& paper) {
    paper.getFlowImage().markStale();
    paper.selectLayer(paper.getCurLayerIndex());
}

// Runs a command that works on the layers themselves, then shows the picture anew. The working image is loaded only
// when the command is over: without an undo record, a failure there could not take the change back.
inline bool changeLayers(TPaper& paper, const SCommandOptions& options, const std::function<bool(CCommand&)>& body) {
    std::optional<CBusyCursor> busy;
    if (options.busy) busy.emplace(paper.prompts());
    if (!paper.runCommand(options, body)) return false;
    reloadCurrentLayer(paper);
    paper.updateAll();
    return true;
}

// Whether `count` layers from `index` are a layer and all of its descendants.
inline bool isGroup(const TPaper& paper, int index, int count) {
    return paper.isLayerIndex(index) && count == paper.getGroupSize(index);
}

// A transparent layer, in no list yet, whose image lies on that area of the canvas. Throws std::bad_alloc.
inline std::unique_ptr<CLayerData> makeLayerOver(const TPaper& paper, const SEdges& area) {
    auto layer = CLayerData::create(edgesSize(area), eBlendMode::Normal);
    needMemory(layer != nullptr);
    layer->offset = -area.topLeft();
    layer->canvasSize = paper.canvasSize();
    layer->seedDissolve(paper.clockSeed());
    return layer;
}

// A command that cannot be taken back makes the composite for the new size of the canvas before it changes any layer:
// it would otherwise be left with layers of one size and a composite of the other. Throws std::bad_alloc.
inline TMTC makeCanvasComposite(const CCommand& command, SSize size) {
    if (command.isUndoable()) return {};
    TMTC composite(size);
    needMemory(composite.isValid());
    return composite;
}

// Tells every part of the picture its new size. A command that cannot be taken back goes on even without the memory.
inline void adoptCanvasSize(TPaper& paper, const CCommand& command, SSize size, TMTC composite = {}) {
    const bool fitted =
        composite.isValid() ? paper.setCanvasSize(size, std::move(composite)) : paper.setCanvasSize(size);
    needMemory(fitted || !command.isUndoable());
    paper.refitMasks();
}

} // namespace pictarelle
