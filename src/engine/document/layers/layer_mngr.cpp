#include "engine/document/layers/layer_mngr.h"

#include "engine/document/user_prompts.h"

#include <algorithm>
#include <new>
#include <utility>

namespace pictarelle {
namespace {

constexpr std::string_view kBadIndexWarning = "不正确的图层索引";

} // namespace

std::optional<SLayerMerge> SLayerMerge::fromStored(uint32_t stored) {
    constexpr uint32_t kKeepAttributesBit = 1 << 17;
    const auto kind = SMergeKind::fromStored(stored);
    if (!kind) return std::nullopt;
    return SLayerMerge{*kind, (stored & kKeepAttributesBit) != 0};
}

CLayerMngr CLayerMngr::makeSuccessor(SSize canvasSize) const {
    CLayerMngr successor(*m_prompts);
    successor.m_canvasSize = canvasSize;
    successor.m_nameCounter = m_nameCounter;
    return successor;
}

int CLayerMngr::setCurrent(int index) {
    if (isIndex(index)) m_current = index;
    return m_current;
}

int CLayerMngr::indexOfId(int id) const {
    const auto found = std::find_if(begin(), end(), [id](const auto& layer) { return layer->id == id; });
    return found == end() ? -1 : static_cast<int>(found - begin());
}

CLayerData* CLayerMngr::findById(int id) {
    const int index = indexOfId(id);
    return index < 0 ? nullptr : &getLayer(index);
}

std::string CLayerMngr::nextName() const {
    return "图层" + std::to_string(int64_t{m_nameCounter} + 1);
}

void CLayerMngr::autoName(int index) {
    getLayer(index).name = nextName();
    m_nameCounter = saturateToInt(int64_t{m_nameCounter} + 1);
}

int CLayerMngr::insertLayer(int index, const SNewLayer& layer) {
    if (index < 0) {
        m_prompts->showWarning(kBadIndexWarning);
        return -1;
    }
    auto created = CLayerData::create(layer.size, layer.mode);
    if (!created) {
        m_prompts->showWarning("图层初始化失败了!");
        return -1;
    }
    created->blend.opacity = layer.opacity;
    created->visible = layer.visible;
    created->canvasSize = m_canvasSize;
    return insertExisting(index, std::move(created));
}

int CLayerMngr::insertExisting(int index, std::unique_ptr<CLayerData>&& layer) {
    if (index < 0) {
        m_prompts->showWarning(kBadIndexWarning);
        return -1;
    }
    index = std::min(index, count());
    try {
        m_layers.insert(m_layers.begin() + index, std::move(layer));
    } catch (const std::bad_alloc&) {
        m_prompts->showWarning("图层加入失败了!");
        return -1;
    }
    reindex();
    return index;
}

void CLayerMngr::clear() {
    m_layers.clear();
    reindex();
}

std::unique_ptr<CLayerData> CLayerMngr::extractAt(int index) {
    if (!isIndex(index)) return nullptr;
    auto layer = std::move(m_layers[index]);
    m_layers.erase(m_layers.begin() + index);
    reindex();
    return layer;
}

std::unique_ptr<CLayerData> CLayerMngr::replaceAt(int index, std::unique_ptr<CLayerData> layer) {
    layer->index = index;
    return std::exchange(m_layers.at(index), std::move(layer));
}

bool CLayerMngr::swapWith(int index, CLayerMngr& other, int otherIndex) {
    if (!isIndex(index) || !other.isIndex(otherIndex)) return false;
    std::swap(m_layers[index], other.m_layers[otherIndex]);
    std::swap(m_layers[index]->index, other.m_layers[otherIndex]->index);
    return true;
}

int CLayerMngr::moveLayer(int from, int to) {
    if (from == to || !isIndex(from)) return -1;
    to = clampInt(to, 0, lastIndex());
    moveRun(from, 1, to);
    return to;
}

// Afterwards the run starts at `to`.
void CLayerMngr::moveRun(int from, int length, int to) {
    const auto first = m_layers.begin();
    if (from < to)
        std::rotate(first + from, first + from + length, first + to + length);
    else
        std::rotate(first + to, first + from, first + from + length);
    reindex();
}

void CLayerMngr::reindex() {
    for (int index = 0; index < count(); ++index) m_layers[index]->index = index;
    m_current = std::min(std::max(m_current, 0), lastIndex());
}

int CLayerMngr::visibleCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& layer) { return layer->visible; }));
}

int CLayerMngr::firstVisible() const {
    const auto found = std::find_if(begin(), end(), [](const auto& layer) { return layer->visible; });
    return found == end() ? -1 : (*found)->index;
}

std::vector<uint8_t> CLayerMngr::visibilityBytes() const {
    std::vector<uint8_t> bytes;
    for (const auto& layer : m_layers) bytes.push_back(layer->visible);
    return bytes;
}

bool CLayerMngr::invertVisible() {
    for (const auto& layer : m_layers) layer->visible = !layer->visible;
    return count() > 0;
}

bool CLayerMngr::setAllVisible(bool visible) {
    return setVisibleRun(0, count(), visible) > 0;
}

bool CLayerMngr::solo(int index) {
    if (!isIndex(index)) return false;
    for (const auto& layer : m_layers) layer->visible = layer->index == index;
    return true;
}

int CLayerMngr::clampRun(int first, int length) const {
    return isIndex(first) ? clampInt(length, 0, count() - first) : 0;
}

int CLayerMngr::setVisibleRun(int first, int length, bool visible) {
    length = clampRun(first, length);
    for (int step = 0; step < length; ++step) getLayer(first + step).visible = visible;
    return length;
}

std::unique_ptr<CLayerData> CLayerMngr::mergeLayers(int lowerIndex, int upperIndex, const SLayerMerge& merge) {
    if (!isIndex(lowerIndex) || !isIndex(upperIndex) || lowerIndex == upperIndex) return nullptr;
    const CLayerData& lower = getLayer(lowerIndex);
    const CLayerData& upper = getLayer(upperIndex);
    const auto fail = [this] {
        m_prompts->showWarning("除了图层的尺寸更改失败，也无法合并图层！");
        return nullptr;
    };

    SEdges both = lower.getBoundsOnCanvas();
    unionEdges(both, upper.getBoundsOnCanvas());
    auto merged = lower.makeResized(edgesSize(both), -lower.offset - both.topLeft());
    if (!merged) return fail();
    merged->id = lower.id;
    merged->name = lower.name;
    merged->blend.opacity = lower.blend.opacity;
    // It keeps the lower layer's place in the tree: otherwise the layers above would leave their group, and the test
    // below would scale a sibling by the lower opacity.
    merged->setDepth(lower.depth());
    if (merge.keepAttributes) merged->copyAttributes(lower);

    // A member of the lower layer's group was shown through that layer's opacity.
    SLayerBlend above = upper.blend;
    if (merged->depth() < upper.depth()) above.opacity = mul255(above.opacity, lower.blend.opacity);
    const SPoint at = -upper.offset - both.topLeft();
    const bool complete =
        merge.kind.level == 0
            ? mergePlain(merged->image, merged->blend, at, upper.image, upper.imageRect(), above)
            : mergeWithModes(merged->image, merged->blend, at, upper.image, upper.imageRect(), above, merge.kind);
    if (!complete) return fail();
    merged->image.compact();
    return replaceAt(lowerIndex, std::move(merged));
}

int64_t CLayerMngr::memoryBytes() const {
    int64_t bytes = 0;
    for (const auto& layer : m_layers) bytes += layer->memoryBytes();
    return bytes;
}

} // namespace pictarelle
