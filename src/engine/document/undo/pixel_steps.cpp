/*
 * Makes the undo steps for changes inside a layer or mask image, and for turning the canvas. The
 * functions at the end build the steps; CUndoData later calls exchange on them, once to undo, once
 * to redo and so on, and a step for a layer or mask looks it up by id each time. The steps for
 * pixels and alpha trade stored data with the image, while the others run an operation again and
 * report no memory.
 */
#include "engine/document/undo/pixel_steps.h"

#include "engine/core/containers/byte_image.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/document/picture_state.h"
#include "engine/document/undo/pixel_snapshot.h"

#include <algorithm>

namespace pictarelle {
namespace {

class CLayerStep : public IUndoStep {
public:
    explicit CLayerStep(const CLayerData& layer) : m_layerId(layer.id) {}

    // The thumbnail is renewed only once the exchange has succeeded. A layer that is gone makes
    // the step fail before anything is touched.
    bool exchange(SPictureState& picture) final {
        CLayerData* layer = picture.layers.findById(m_layerId);
        if (!layer || !exchangeWith(*layer)) return false;
        renewThumbnail(*layer);
        return true;
    }

private:
    virtual bool exchangeWith(CLayerData& layer) = 0;
    virtual void renewThumbnail(CLayerData& layer) const { layer.renderThumbnail(); }

    int m_layerId;
};

class CPixelsStep final : public CLayerStep {
public:
    CPixelsStep(const CLayerData& layer, CPixelSnapshot snapshot)
        : CLayerStep(layer), m_snapshot(std::move(snapshot)) {}
    int64_t memoryBytes() const override { return m_snapshot.memoryBytes(); }

private:
    bool exchangeWith(CLayerData& layer) override {
        m_snapshot.exchange(layer.image);
        return true;
    }
    void renewThumbnail(CLayerData& layer) const override { layer.renderThumbnail(m_snapshot.area()); }

    CPixelSnapshot m_snapshot;
};

class CAlphaStep final : public CLayerStep {
public:
    // The size is worked out once, at one byte a pixel, so a layer of 200 x 100 counts as 20000
    // bytes.
    CAlphaStep(const CLayerData& layer, SByteImage alpha)
        : CLayerStep(layer), m_alpha(std::move(alpha)), m_bytes(layer.imageSize().area()) {}
    int64_t memoryBytes() const override { return m_bytes; }

private:
    bool exchangeWith(CLayerData& layer) override { return byteImageSwapAlpha(m_alpha, layer.image); }

    SByteImage m_alpha;
    int64_t m_bytes;
};

class CTransformStep final : public CLayerStep {
public:
    CTransformStep(const CLayerData& layer, eLayerTransform type) : CLayerStep(layer), m_type(type) {}

private:
    // The type stays the same for undo and redo, unlike the turn in CCanvasTurnStep, so only a
    // transform that is its own inverse brings the layer back.
    bool exchangeWith(CLayerData& layer) override { return layer.transform(m_type); }

    eLayerTransform m_type;
};

class CMaskInversionStep final : public IUndoStep {
public:
    explicit CMaskInversionStep(const CMaskData& mask) : m_maskId(mask.id) {}

    bool exchange(SPictureState& picture) override {
        const auto found = std::ranges::find(picture.masks, m_maskId, &CMaskData::id);
        if (found == picture.masks.end() || !(*found)->invert()) return false;
        (*found)->updateThumbnail();
        return true;
    }

private:
    int m_maskId;
};

class CCanvasTurnStep final : public IUndoStep {
public:
    explicit CCanvasTurnStep(eTurn turn) : m_turn(turn) {}

    bool exchange(SPictureState& picture) override {
        if (!rotateLayers90(picture.layers, m_turn)) return false;
        std::swap(picture.canvasSize.width, picture.canvasSize.height);
        // The next call has to turn the other way. The first call is the undo, so a command that
        // turned clockwise makes this step with CounterClockwise.
        m_turn = m_turn == eTurn::Clockwise ? eTurn::CounterClockwise : eTurn::Clockwise;
        return true;
    }

private:
    eTurn m_turn;
};

} // namespace

// A rectangle that misses the image still gives a step, one without blocks; null means only that
// the copy failed.
std::unique_ptr<IUndoStep> makePixelsStep(const CLayerData& layer, const SRect& rect) {
    std::optional<CPixelSnapshot> snapshot = CPixelSnapshot::take(layer.image, rect);
    return snapshot ? std::make_unique<CPixelsStep>(layer, std::move(*snapshot)) : nullptr;
}

std::unique_ptr<IUndoStep> makePixelsStep(const CLayerData& layer, CBlockVMTC formerImage) {
    // The snapshot is put at the origin and traded with the whole image, so a copy of another size
    // is refused.
    if (formerImage.size() != layer.imageSize()) return nullptr;
    return std::make_unique<CPixelsStep>(layer, CPixelSnapshot(std::move(formerImage)));
}

std::unique_ptr<IUndoStep> makeAlphaStep(const CLayerData& layer) {
    SByteImage alpha;
    if (!byteImageFromAlpha(alpha, layer.image, layer.imageRect())) return nullptr;
    return std::make_unique<CAlphaStep>(layer, std::move(alpha));
}

std::unique_ptr<IUndoStep> makeTransformStep(const CLayerData& layer, eLayerTransform type) {
    return std::make_unique<CTransformStep>(layer, type);
}

std::unique_ptr<IUndoStep> makeMaskInversionStep(const CMaskData& mask) {
    return std::make_unique<CMaskInversionStep>(mask);
}

std::unique_ptr<IUndoStep> makeCanvasTurnStep(eTurn turn) {
    return std::make_unique<CCanvasTurnStep>(turn);
}

} // namespace pictarelle
