// The undo steps for the list of layers and the list of masks, which are the same for both. A `Side` says how one of
// the two lists is reached, and what the attributes of its items are.
#pragma once

#include "engine/document/picture_state.h"
#include "engine/document/undo/undo_data.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pictarelle {

struct SLayerSide {
    using TItem = CLayerData;

    struct SAttributes {
        std::string name;
        SPoint offset;
        SSize canvasSize;
        bool visible;
        bool lockAlpha;
        SLayerBlend blend;
        int depth;
        uint32_t fillColor; // what blocks hold after a resize
        bool operator==(const SAttributes&) const = default;
    };

    static auto& list(auto& picture) { return picture.layers; }
    static int64_t memoryBytes(const CLayerData& layer) { return layer.memoryBytes(); }
    static SAttributes read(const CLayerData& layer) {
        return {layer.name,      layer.offset, layer.canvasSize, layer.visible,
                layer.lockAlpha, layer.blend,  layer.depth(),    layer.image.defaultValue()};
    }
    static void write(CLayerData& layer, SAttributes&& attributes) {
        layer.name = std::move(attributes.name);
        layer.offset = attributes.offset;
        layer.canvasSize = attributes.canvasSize;
        layer.visible = attributes.visible;
        layer.lockAlpha = attributes.lockAlpha;
        layer.blend = attributes.blend;
        layer.setDepth(attributes.depth);
        layer.image.setDefaultValue(attributes.fillColor);
    }
};

struct SMaskSide {
    using TItem = CMaskData;

    struct SAttributes {
        std::string name;
        SPoint offset;
        bool operator==(const SAttributes&) const = default;
    };

    static auto& list(auto& picture) { return picture.masks; }
    static int64_t memoryBytes(const CMaskData& mask) { return mask.memorySize(); }
    static SAttributes read(const CMaskData& mask) { return {mask.name, mask.offset}; }
    static void write(CMaskData& mask, SAttributes&& attributes) {
        mask.name = std::move(attributes.name);
        mask.offset = attributes.offset;
    }
};

template <class List> std::vector<int> idsOf(const List& list) {
    std::vector<int> ids;
    for (const auto& item : list) ids.push_back(item->id);
    return ids;
}

// The other attributes of some items.
template <class Side> class CAttributesStep final : public IUndoStep {
public:
    using TAttributesById = std::unordered_map<int, typename Side::SAttributes>;

    explicit CAttributesStep(TAttributesById other) : m_other(std::move(other)) {}

    bool exchange(SPictureState& picture) override {
        TAttributesById present;
        for (const auto& item : Side::list(picture))
            if (m_other.contains(item->id)) present.emplace(item->id, Side::read(*item));
        if (present.size() != m_other.size()) return false;
        for (const auto& item : Side::list(picture))
            if (const auto other = m_other.find(item->id); other != m_other.end())
                Side::write(*item, std::move(other->second));
        m_other = std::move(present);
        return true;
    }

private:
    TAttributesById m_other;
};

// The other order of the list. It owns exactly those items of that order that are not in the picture.
template <class Side> class COrderStep final : public IUndoStep {
public:
    using TItems = std::vector<std::unique_ptr<typename Side::TItem>>;

    COrderStep(std::vector<int> presentIds, std::vector<int> otherIds, TItems held)
        : m_presentIds(std::move(presentIds)), m_otherIds(std::move(otherIds)), m_held(std::move(held)) {}

    bool exchange(SPictureState& picture) override {
        if (idsOf(Side::list(picture)) != m_presentIds) return false;
        Side::list(picture).rearrange([this](TItems& items) { exchangeItems(items); });
        std::swap(m_presentIds, m_otherIds);
        return true;
    }

    int64_t memoryBytes() const override {
        int64_t bytes = 0;
        for (const auto& item : m_held) bytes += Side::memoryBytes(*item);
        return bytes;
    }

private:
    // Everything that can throw comes before the first item moves.
    void exchangeItems(TItems& items) {
        // A merged layer shares its id with the one it replaced; the one held is then the one wanted.
        std::unordered_map<int, typename TItems::value_type*> places;
        for (TItems* source : {&items, &m_held})
            for (auto& item : *source) places[item->id] = &item;
        TItems arranged;
        arranged.reserve(m_otherIds.size());

        for (const int id : m_otherIds) arranged.push_back(std::move(*places.at(id)));
        std::erase(items, nullptr);
        m_held = std::exchange(items, std::move(arranged));
    }

    std::vector<int> m_presentIds;
    std::vector<int> m_otherIds;
    TItems m_held;
};

// One list as it was before a command, and the items that the command has taken out of it.
template <class Side> class CListWatch {
public:
    using TItem = typename Side::TItem;

    explicit CListWatch(const SPictureState& picture) : m_ids(idsOf(Side::list(picture))) {
        for (const auto& item : Side::list(picture)) m_entries.emplace(item->id, SEntry{item.get(), Side::read(*item)});
    }

    // Where the item was when the watch began, or -1.
    int formerIndexOf(int id) const {
        const auto found = std::ranges::find(m_ids, id);
        return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
    }

    bool knows(const TItem& item) const {
        const auto entry = m_entries.find(item.id);
        return entry != m_entries.end() && entry->second.item == &item;
    }

    void keep(std::unique_ptr<TItem> item) {
        if (item && knows(*item)) m_kept.push_back(std::move(item));
    }

    // Whether the list now has other items, or the same in another order.
    bool isRearranged(const SPictureState& picture) const {
        return !m_kept.empty() || idsOf(Side::list(picture)) != m_ids;
    }

    // False when an item is neither in the list nor kept.
    bool addSteps(const SPictureState& picture, CUndoData& record) {
        typename CAttributesStep<Side>::TAttributesById changed;
        size_t found = 0;
        const auto compare = [&](const auto& items) {
            for (const auto& item : items) {
                if (!knows(*item)) continue;
                ++found;
                const auto& before = m_entries.at(item->id).attributes;
                if (before != Side::read(*item)) changed.emplace(item->id, before);
            }
        };
        compare(Side::list(picture));
        compare(m_kept);
        if (found != m_ids.size()) return false;

        // In this order, so that attributes are exchanged while the list holds all the items it had before.
        if (!changed.empty()) record.addStep(std::make_unique<CAttributesStep<Side>>(std::move(changed)));
        if (isRearranged(picture))
            record.addStep(std::make_unique<COrderStep<Side>>(idsOf(Side::list(picture)), m_ids, std::move(m_kept)));
        return true;
    }

private:
    struct SEntry {
        const TItem* item; // Only compared, never followed.
        typename Side::SAttributes attributes;
    };

    std::vector<int> m_ids;
    std::unordered_map<int, SEntry> m_entries;
    std::vector<std::unique_ptr<TItem>> m_kept;
};

} // namespace pictarelle
