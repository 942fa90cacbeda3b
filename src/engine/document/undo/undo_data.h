// One undo record: the steps that take a command back, and what to refresh afterwards.
#pragma once

#include "engine/core/geometry.h"
#include "engine/document/undo/undo_kind.h"

#include <memory>
#include <optional>
#include <vector>

namespace pictarelle {

struct SPictureState;

// A step owns whatever is out of the picture, and names what is in it by id.
class IUndoStep {
public:
    virtual ~IUndoStep() = default;

    // Exchanges what the step holds with what the picture has, so that one call undoes and the next redoes. False, and
    // nothing changes, when the picture is not as the step left it or memory is short.
    virtual bool exchange(SPictureState& picture) = 0;
    virtual int64_t memoryBytes() const { return 0; }
};

class CUndoData {
public:
    CUndoData(eUndoKind kind, int layerId) : m_kind(kind), m_layerIdBefore(layerId), m_layerIdAfter(layerId) {}

    eUndoKind kind() const { return m_kind; }
    void setKind(eUndoKind kind) { m_kind = kind; }
    bool isCounted() const { return undoKindInfo(m_kind).has(SUndoKindInfo::kCounted); }

    // The layer that the record concerns, as the picture stands now.
    int layerId() const { return m_undone ? m_layerIdBefore : m_layerIdAfter; }
    // The one that the command was given.
    int layerIdBefore() const { return m_layerIdBefore; }
    void setLayerIdAfter(int id) { m_layerIdAfter = id; }

    // The pixels that change, in that layer's coordinates. Without an area the whole canvas may.
    const std::optional<SRect>& area() const { return m_area; }
    void addArea(const SRect& rect);

    // In the order in which the command made its changes.
    void addStep(std::unique_ptr<IUndoStep> step) { m_steps.push_back(std::move(step)); }
    bool hasSteps() const { return !m_steps.empty(); }

    // Undoes the command, or redoes it when it is undone: every step or none.
    bool exchange(SPictureState& picture);
    int64_t undoRecordBytes() const;

private:
    eUndoKind m_kind;
    int m_layerIdBefore;
    int m_layerIdAfter;
    bool m_undone = false;
    std::optional<SRect> m_area;
    std::vector<std::unique_ptr<IUndoStep>> m_steps;
};

} // namespace pictarelle
