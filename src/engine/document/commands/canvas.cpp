// The commands that turn the canvas, cut it, and give it another size or resolution.
#include "engine/document/commands/layer_support.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/events/packets/paper.h"

#include <utility>

namespace pictarelle {
namespace {

// For a command that could not copy the layers, or has no use for the old ones. Its event is recorded before anything
// changes. False when the user would rather keep the undo, or when the event was lost.
template <class Record> bool goOnInPlace(TPaper& paper, CCommand& command, Record&& recordEvent) {
    if (command.keepsUndo() && !paper.confirmRunWithoutUndo()) return false;
    recordEvent();
    return command.forgoUndo();
}

// Holds only one layer twice at a time. Gives how many were rebuilt, which is all of the first `count` unless memory
// runs out.
template <class Build> int rebuildInPlace(CLayerMngr& layers, int count, Build&& build) {
    for (int index = 0; index < count; ++index) {
        auto built = build(layers.getLayer(index));
        if (!built) return index;
        layers.replaceAt(index, std::move(built));
    }
    return count;
}

// For a command that ran short after it changed layers that it could not wholly put back: the log would no longer
// replay to the picture, so nothing more is recorded.
void endRecordingAfterLoss(TPaper& paper) {
    if (!paper.events().isRecording()) return;
    paper.prompts().showWarning(kRecordExceptionWarning);
    paper.events().clear();
}

void resizeCanvasInPlace(TPaper& paper, SPoint shift, SSize size, eLayerCopy copy) {
    CLayerMngr& layers = paper.layers();
    const int done = rebuildInPlace(
        layers, layers.count(), [&](const CLayerData& layer) { return makeReframedLayer(layer, shift, size, copy); });
    if (done == layers.count()) return;
    // The rebuilt layers have lost no pixel, so they only need to be told of the old canvas again. Their images keep
    // the new extent, though, which later commands would see and a replay would not.
    for (int index = 0; index < done; ++index) {
        CLayerData& layer = layers.getLayer(index);
        layer.canvasSize = layers.canvasSize();
        layer.moveBy(-shift);
    }
    if (done > 0) endRecordingAfterLoss(paper);
    throw std::bad_alloc();
}

void resampleInPlace(TPaper& paper, SSize size, eResampleMethod method, eLayerCopy copy) {
    const auto zoomLayers = [&](int count, SSize to) {
        return rebuildInPlace(paper.layers(), count,
                              [&](const CLayerData& layer) { return makeZoomedLayer(layer, to, method, copy); });
    };
    const int done = zoomLayers(paper.getLayerCount(), size);
    if (done < paper.getLayerCount()) {
        // Better a picture that has lost some sharpness than one whose layers no longer fit together.
        zoomLayers(done, paper.canvasSize());
        if (done > 0) endRecordingAfterLoss(paper);
        throw std::bad_alloc();
    }
    if (!zoomMasksInPlace(paper.masks(), size, method)) {
        // The layers are resampled and the command is recorded, but a replay would zoom the masks that could not be
        // zoomed here.
        reportCommandNoMemory(paper.prompts());
        endRecordingAfterLoss(paper);
    }
}

} // namespace

bool TPaper::rotateCanvas90(eTurn turn) {
    if (!getCurLayer()) return false;
    const SCommandOptions options{.kind = eUndoKind::RotateCanvas,
                                  .noMemoryText = "由于内存不足旋转的执行失败了！",
                                  .exceptionText = "发生预期之外的错误,所以旋转执行失败了！"};
    return changeLayers(*this, options, [&](CCommand& command) {
        // What the turned canvas needs is had first: without memory to turn the layers back, a failure after they
        // turned could not be taken back.
        const SSize extent = getLayersExtent();
        TMTC composite(SSize{canvasSize().height, canvasSize().width});
        needMemory(composite.isValid() && m_flow.growTo({extent.height, extent.width}));
        needMemory(command.turnCanvas(turn));
        m_compositor.adopt(std::move(composite));
        adoptCanvasSize(*this, command, canvasSize());
        command.record(SRotateCanvasPacket{turn == eTurn::Clockwise ? eRotateCanvasOp::Clockwise
                                                                    : eRotateCanvasOp::Anticlockwise});
        return true;
    });
}

bool TPaper::rotateCanvas90Raw(eTurn turn) {
    const CUnrecorded unrecorded(*this);
    return rotateCanvas90(turn);
}

bool TPaper::resizeCanvas(const SRect& canvasRect) {
    // The event holds edges, which cannot tell of a rectangle at the very end of the range of integers.
    const SEdges edges = rectToEdges(canvasRect);
    if (!getCurLayer() || !isCanvasSize(canvasRect.size()) || edgesToRect(edges) != canvasRect) return false;
    const SCommandOptions options{.kind = eUndoKind::ResizeCanvas, .noMemoryText = "由于内存不足剪下的执行失败了！"};
    return changeLayers(*this, options, [&](CCommand& command) {
        TMTC composite = makeCanvasComposite(command, canvasRect.size());
        std::optional<CLayerMngr> cut = makeResizeLayer(layers(), canvasRect);
        needMemory(cut.has_value());
        command.record(SResizeCanvasPacket{getCurLayerIndex(), edges});
        command.keep(std::exchange(layers(), std::move(*cut)));
        offsetMasks(-canvasRect.topLeft());
        adoptCanvasSize(*this, command, canvasRect.size(), std::move(composite));
        return true;
    });
}

bool TPaper::resizeCanvasEx(SSize size, int anchor, eLayerCopy copy) {
    if (!getCurLayer() || !isCanvasSize(size)) return false;
    const SPoint shift = anchorOffset(anchor, canvasSize(), size);
    return changeLayers(*this, {.kind = eUndoKind::ResizeCanvasAnchored, .busy = true}, [&](CCommand& command) {
        auto resized = command.keepsUndo() ? makeResizeLayerEx(layers(), shift, size, copy) : std::nullopt;
        const auto recordEvent = [&] {
            command.record(
                SResizeCanvasExPacket{size, inRange(anchor, 0, 255) ? anchor : 0, copy == eLayerCopy::Attributes});
        };
        TMTC composite;
        if (resized) {
            command.keep(std::exchange(layers(), std::move(*resized)));
            recordEvent();
        } else {
            if (!goOnInPlace(*this, command, recordEvent)) return false;
            composite = makeCanvasComposite(command, size);
            resizeCanvasInPlace(*this, shift, size, copy);
        }
        offsetMasks(shift);
        adoptCanvasSize(*this, command, size, std::move(composite));
        return true;
    });
}

bool TPaper::resampleImage(SSize size, eResampleMethod method, eLayerCopy copy) {
    if (!getCurLayer() || !isCanvasSize(size)) return false;
    return changeLayers(*this, {.kind = eUndoKind::Resample, .busy = true}, [&](CCommand& command) {
        auto zoomed = command.keepsUndo() ? makeZoomLayer(layers(), size, method, copy, m_prompts) : std::nullopt;
        const auto recordEvent = [&] {
            const eResampleOp op = method == eResampleMethod::Area ? eResampleOp::Smooth : eResampleOp::Plain;
            command.record(SResamplePacket{op, size, copy == eLayerCopy::Attributes});
        };
        TMTC composite;
        if (auto zoomedMasks = zoomed ? makeZoomMask(masks(), size, method) : std::nullopt) {
            command.keep(std::exchange(layers(), std::move(*zoomed)));
            command.keep(std::exchange(masks(), std::move(*zoomedMasks)));
            recordEvent();
        } else {
            zoomed.reset();
            if (!goOnInPlace(*this, command, recordEvent)) return false;
            composite = makeCanvasComposite(command, size);
            resampleInPlace(*this, size, method, copy);
        }
        adoptCanvasSize(*this, command, size, std::move(composite));
        return true;
    });
}

} // namespace pictarelle
