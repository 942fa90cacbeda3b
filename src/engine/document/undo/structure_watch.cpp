/*
 * Compares a picture with what was noted before a command and turns the differences into undo
 * steps. The constructor fills SBefore, the command hands over removed items through keep, and
 * addSteps then writes the steps in the order field values, layers, masks. CUndoData runs them
 * backwards for undo and forwards for redo, which is why the order in which they are added
 * matters. The kept items move into the steps, so addSteps is called once, at the end.
 */
#include "engine/document/undo/structure_watch.h"

#include "engine/document/undo/list_steps.h"

#include <optional>
#include <utility>

namespace pictarelle {
namespace {

// The other value of one field of the picture.
template <class Value> class CFieldStep final : public IUndoStep {
public:
    CFieldStep(Value SPictureState::*field, Value other) : m_field(field), m_other(other) {}

    bool exchange(SPictureState& picture) override {
        std::swap(picture.*m_field, m_other);
        return true;
    }

private:
    Value SPictureState::*m_field;
    Value m_other;
};

// A choice of mask that holds on one side of the steps that rearrange the masks, and does nothing on the other.
class CCurrentMaskStep final : public IUndoStep {
public:
    enum class eWhen { Undoing, Redoing };

    CCurrentMaskStep(int index, eWhen when) : m_index(index), m_due(when == eWhen::Undoing) {}

    // The flag flips on each call, even when the index is not valid, so that the step stays in
    // time with undo and redo. One made for Undoing acts on the first call, the third and so on,
    // one made for Redoing on the second.
    bool exchange(SPictureState& picture) override {
        if (m_due && picture.masks.isValidIndex(m_index)) picture.masks.setCurrent(m_index);
        m_due = !m_due;
        return true;
    }

private:
    int m_index;
    bool m_due;
};

} // namespace

struct CStructureWatch::SBefore {
    CListWatch<SLayerSide> layers;
    CListWatch<SMaskSide> masks;
    int currentMask;
    std::optional<std::pair<int, int>> maskChoice;
    SSize canvasSize;
    uint32_t paperColor;
    bool watchSelectionFlags;
    bool maskActive;
    bool antsVisible;
};

CStructureWatch::CStructureWatch(const SPictureState& picture, bool watchSelectionFlags)
    : m_before(std::make_unique<SBefore>(SBefore{
          CListWatch<SLayerSide>(picture), CListWatch<SMaskSide>(picture), picture.masks.current(), std::nullopt,
          picture.canvasSize, picture.paperColor, watchSelectionFlags, picture.maskActive, picture.antsVisible})) {}

CStructureWatch::~CStructureWatch() = default;

bool CStructureWatch::knows(const CLayerData& layer) const {
    return m_before->layers.knows(layer);
}

// A layer that the command itself made is not held but destroyed here, as no undo needs it.
void CStructureWatch::keep(std::unique_ptr<CLayerData> layer) {
    m_before->layers.keep(std::move(layer));
}

void CStructureWatch::keep(std::unique_ptr<CMaskData> mask) {
    m_before->masks.keep(std::move(mask));
}

void CStructureWatch::chooseMasks(int onUndo, int onRedo) {
    m_before->maskChoice.emplace(onUndo, onRedo);
}

// A layer that has taken the place of the command's layer stands for it, as a turned or grown copy does. Otherwise
// redo makes current the layer that the command left current.
int CStructureWatch::layerAfter(const SPictureState& picture, int givenId) const {
    // With ids 5, 6, 7 and 6 given, a new layer 9 in place of 6 is found at index 1 and returned.
    // Had 6 only been deleted, index 1 would hold the known layer 7, and the current layer counts
    // instead.
    const CLayerMngr& layers = picture.layers;
    const int place = m_before->layers.formerIndexOf(givenId);
    if (layers.indexOfId(givenId) < 0 && layers.isIndex(place) && !knows(layers.getLayer(place)))
        return layers.idOf(place);
    return layers.idOf(layers.current());
}

bool CStructureWatch::addSteps(const SPictureState& picture, CUndoData& record) {
    SBefore& before = *m_before;
    const auto addField = [&]<class Value>(Value SPictureState::*field, Value former) {
        if (picture.*field != former) record.addStep(std::make_unique<CFieldStep<Value>>(field, former));
    };
    addField(&SPictureState::canvasSize, before.canvasSize);
    addField(&SPictureState::paperColor, before.paperColor);
    if (before.watchSelectionFlags) {
        addField(&SPictureState::maskActive, before.maskActive);
        addField(&SPictureState::antsVisible, before.antsVisible);
    }

    // This comes before the layer steps are added, because they take the kept layers away and
    // isRearranged looks at those.
    if (before.layers.isRearranged(picture)) record.setLayerIdAfter(layerAfter(picture, record.layerIdBefore()));
    if (!before.layers.addSteps(picture, record)) return false;

    using eWhen = CCurrentMaskStep::eWhen;
    const auto [onUndo, onRedo] = before.maskChoice.value_or(std::pair{before.currentMask, picture.masks.current()});
    // An explicit choice gets its steps even when both indexes are equal.
    const bool maskChosen = before.maskChoice || onUndo != onRedo;
    // The two choices enclose the mask steps. Undo reaches this one last, when the former list is
    // back, and redo reaches the other last, when the new list is in place, so each index is
    // applied to the list it was meant for.
    if (maskChosen) record.addStep(std::make_unique<CCurrentMaskStep>(onUndo, eWhen::Undoing));
    if (!before.masks.addSteps(picture, record)) return false;
    if (maskChosen) record.addStep(std::make_unique<CCurrentMaskStep>(onRedo, eWhen::Redoing));
    return true;
}

} // namespace pictarelle
