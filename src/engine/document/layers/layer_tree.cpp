// The operations of CLayerMngr on the tree that the layers' depths make.
#include "engine/document/layers/layer_mngr.h"

#include <algorithm>

namespace pictarelle {

std::vector<uint8_t> CLayerMngr::collectDepths() const {
    std::vector<uint8_t> depths;
    for (const auto& layer : m_layers) depths.push_back(static_cast<uint8_t>(layer->depth()));
    return depths;
}

void CLayerMngr::applyDepths(std::span<const uint8_t> depths) {
    for (size_t index = 0; index < std::min(depths.size(), m_layers.size()); ++index)
        m_layers[index]->setDepth(depths[index]);
}

int CLayerMngr::shiftDepths(int first, int length, int levels) {
    length = clampRun(first, length);
    for (int step = 0; step < length; ++step) getLayer(first + step).addDepth(levels);
    return length;
}

int CLayerMngr::childCount(int index) const {
    if (!isIndex(index)) return -1;
    int next = index + 1;
    while (next < count() && getLayer(next).depth() > getLayer(index).depth()) ++next;
    return next - index - 1;
}

int CLayerMngr::parentOf(int index) const {
    if (!isIndex(index)) return -1;
    int below = index - 1;
    while (below >= 0 && getLayer(below).depth() >= getLayer(index).depth()) --below;
    return below;
}

int CLayerMngr::maxDepth() const {
    int deepest = -1;
    for (const auto& layer : m_layers) deepest = std::max(deepest, layer->depth());
    return deepest;
}

bool CLayerMngr::canIndent(int index) const {
    if (!inRange(index, 1, lastIndex()) || maxDepth() >= kMaxLayerDepth - 1) return false;
    return parentOf(index) < 0 || getLayer(index - 1).depth() >= getLayer(index).depth();
}

bool CLayerMngr::canOutdent(int index) const {
    return inRange(index, 1, lastIndex()) && getLayer(index).depth() > 0;
}

bool CLayerMngr::indentGroup(int index, bool deeper) {
    if (!(deeper ? canIndent(index) : canOutdent(index))) return false;
    shiftDepths(index, childCount(index) + 1, deeper ? 1 : -1);
    return true;
}

bool CLayerMngr::canMoveGroup(int from, int to, int length) const {
    return isIndex(from) && inRange(to, 0, count()) && length == childCount(from) + 1 &&
           !inRange(to, from, from + length);
}

int CLayerMngr::moveGroup(int from, int to, int length) {
    if (!canMoveGroup(from, to, length)) return -1;
    // Directly above a head the group becomes its first child; above any other layer, its sibling.
    const int depth = to == 0 ? 0 : getLayer(to - 1).depth() + (childCount(to - 1) > 0 ? 1 : 0);
    shiftDepths(from, length, depth - getLayer(from).depth());
    const int landing = from < to ? to - length : to;
    moveRun(from, length, landing);
    return landing;
}

bool CLayerMngr::canMergeDown(int index) const {
    if (!inRange(index, 1, lastIndex()) || childCount(index) > 0) return false;
    return inRange(getLayer(index).depth() - getLayer(index - 1).depth(), 0, 1);
}

} // namespace pictarelle
