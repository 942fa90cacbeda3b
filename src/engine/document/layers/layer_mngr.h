// The ordered layers of a picture, index 0 at the bottom, with the current layer and the tree that their depths make.
// A layer's children are the deeper layers that follow it directly, so a group's head lies below its members.
#pragma once

#include "engine/core/blend/merge.h"
#include "engine/document/layers/layer_data.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pictarelle {

class IUserPrompts;

struct SNewLayer {
    SSize size;
    eBlendMode mode = eBlendMode::Normal;
    uint8_t opacity = 255;
    bool visible = true;
};

// How one layer is merged into another.
struct SLayerMerge {
    SMergeKind kind;
    // Without it the result has only the lower layer's name and mode: it is visible and of depth 0.
    bool keepAttributes = false;

    // From the word that events hold; nothing for an unknown level.
    static std::optional<SLayerMerge> fromStored(uint32_t stored);
};

// Operations that answer with an index give -1 when they refuse. Every one leaves the layers' indices and the current
// index in order; the latter is -1 only while the list is empty.
class CLayerMngr {
public:
    static constexpr int kLayerLimit = 10000;

    explicit CLayerMngr(IUserPrompts& prompts) : m_prompts(&prompts) {}

    // An empty list for another canvas that goes on with this one's names.
    CLayerMngr makeSuccessor(SSize canvasSize) const;

    // What the layers that the list creates are given.
    SSize canvasSize() const { return m_canvasSize; }
    void setCanvasSize(SSize size) { m_canvasSize = size; }

    int count() const { return static_cast<int>(m_layers.size()); }
    int lastIndex() const { return count() - 1; }
    bool canAdd() const { return count() < kLayerLimit; }
    bool isIndex(int index) const { return index >= 0 && index < count(); }
    // Throws std::out_of_range for a bad index.
    CLayerData& getLayer(int index) { return *m_layers.at(index); }
    const CLayerData& getLayer(int index) const { return *m_layers.at(index); }
    auto begin() const { return m_layers.begin(); }
    auto end() const { return m_layers.end(); }

    int current() const { return m_current; }
    // A bad index is ignored. Gives the current index.
    int setCurrent(int index);

    int idOf(int index) const { return isIndex(index) ? getLayer(index).id : -1; }
    int indexOfId(int id) const;
    // Null when no layer has the id.
    CLayerData* findById(int id);

    // The number in the last default name. It never falls, so a deleted layer's name is not given again.
    int nameCounter() const { return m_nameCounter; }
    void setNameCounter(int number) { m_nameCounter = number; }
    std::string nextName() const;
    // Gives the layer nextName() and uses that name up.
    void autoName(int index);

    // These insert before the layer at `index`, or on top when there is none. They warn the user when they fail.
    int insertLayer(int index, const SNewLayer& layer);
    int addLayer(const SNewLayer& layer) { return insertLayer(count(), layer); }
    // The layer stays with the caller when it is refused.
    int insertExisting(int index, std::unique_ptr<CLayerData>&& layer);

    bool deleteLayer(int index) { return extractAt(index) != nullptr; }
    void clear();
    // Null for a bad index.
    std::unique_ptr<CLayerData> extractAt(int index);
    // Gives the layer that was there. Throws std::out_of_range for a bad index.
    std::unique_ptr<CLayerData> replaceAt(int index, std::unique_ptr<CLayerData> layer);
    bool swapWith(int index, CLayerMngr& other, int otherIndex);
    // `to` is the index that the layer has afterwards, held to the list.
    int moveLayer(int from, int to);

    // Calls change(vector of the layers), which may leave any layers there in any order.
    template <class Change> void rearrange(Change&& change) {
        change(m_layers);
        reindex();
    }

    int visibleCount() const;
    int firstVisible() const;
    std::vector<uint8_t> visibilityBytes() const;
    // These three are false when there was no layer to act on.
    bool invertVisible();
    bool setAllVisible(bool visible);
    bool solo(int index);
    // How many of `length` layers from `first` exist; the runs below are cut to that, and give it.
    int clampRun(int first, int length) const;
    int setVisibleRun(int first, int length, bool visible);

    std::vector<uint8_t> collectDepths() const;
    // For as many layers as there are depths.
    void applyDepths(std::span<const uint8_t> depths);
    int shiftDepths(int first, int length, int levels);
    // All descendants; -1 for a bad index.
    int childCount(int index) const;
    int parentOf(int index) const;
    // -1 without layers.
    int maxDepth() const;
    bool canIndent(int index) const;
    bool canOutdent(int index) const;
    // Makes the layer and its children one level deeper or shallower.
    bool indentGroup(int index, bool deeper);
    // `to` is the index, before the move, of the layer that the group goes below; `length` must be the group's size.
    bool canMoveGroup(int from, int to, int length) const;
    // The group takes the depth of its new place. Gives the head's new index.
    int moveGroup(int from, int to, int length);

    bool canMergeDown(int index) const;
    // Replaces the lower layer by one that holds both, under the same id, and gives the former lower layer. The caller
    // removes the upper one. When it gives null, nothing has changed.
    std::unique_ptr<CLayerData> mergeLayers(int lowerIndex, int upperIndex, const SLayerMerge& merge);

    int64_t memoryBytes() const;

private:
    void reindex();
    void moveRun(int from, int length, int to);

    IUserPrompts* m_prompts;
    std::vector<std::unique_ptr<CLayerData>> m_layers;
    SSize m_canvasSize;
    int m_current = -1;
    int m_nameCounter = 0;
};

} // namespace pictarelle
