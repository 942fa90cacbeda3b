/*
 * Holds a picture's masks in order and swaps changed ones in for old ones. A change to a mask's
 * image, other than an inversion in place, is built beside the list and goes in through
 * replaceContent, replaceAt and exchangeMask, so a failed build leaves that mask alone and the
 * former one goes back to the caller. Insertions and removals end in renumber, which restores the
 * stored indices and the range of the current one. Outlines work by request: one call notes the
 * mask, and ants() traces it when next read. The free functions scale masks for a resampled
 * canvas.
 */
#include "engine/document/masks/mask_mngr.h"

#include "engine/document/block_transfer.h"

#include <algorithm>
#include <utility>

namespace pictarelle {
namespace {

// A copy whose image also covers the whole canvas.
std::unique_ptr<CMaskData> makeExtendMask(const CMaskData& mask, SSize canvasSize) {
    SEdges bounds = mask.getBounds();
    unionEdges(bounds, edgesFromSize(canvasSize));
    auto extended = mask.makeReframed(bounds);
    if (extended)
        extended->image.compact();
    else
        warnOutOfMemory("makeExtendMask: exception!");
    return extended;
}

} // namespace

CMaskMngr::CMaskMngr(SSize canvasSize) : m_canvasSize(canvasSize) {
    // On the empty list, index 0 equals the count, so setCurrent appends a mask and gives 0 for
    // nameMask.
    nameMask(setCurrent(0));
}

int CMaskMngr::lastAllocatedIndex() const {
    int index = getLastIndex();
    while (index >= 0 && !m_masks[index]->isAllocated()) --index;
    return index;
}

int64_t CMaskMngr::memorySize() const {
    int64_t bytes = 0;
    for (const auto& mask : m_masks) bytes += mask->memorySize();
    return bytes;
}

int CMaskMngr::setCurrent(int index) {
    if (index == getMaskCount()) insertMask(index, std::make_unique<CMaskData>());
    if (isValidIndex(index)) m_current = index;
    return m_current;
}

bool CMaskMngr::nameMask(int index) {
    if (!isValidIndex(index)) return false;
    // The sum is formed in 64 bits because an int at its maximum would overflow. Removing masks
    // never lowers the counter, so a deleted mask's number is not handed out again.
    m_nameCounter = saturateToInt(int64_t{m_nameCounter} + 1);
    m_masks[index]->name = "遮罩" + std::to_string(m_nameCounter);
    return true;
}

// Compares sizes alone. A mask of the canvas's size that was moved sideways is not larger, yet
// isInsideCanvas is false for it.
bool CMaskMngr::isLargerThanCanvas(int index) const {
    const CMaskData* mask = getMask(resolve(index));
    return mask && !sizeCovers(m_canvasSize, mask->image.size());
}

bool CMaskMngr::isInsideCanvas(const CMaskData& mask) const {
    return mask.isAllocated() && rectInsideSize(edgesToRect(mask.getBounds()), m_canvasSize);
}

int CMaskMngr::addEmptyMask(int index) {
    const int inserted = insertMask(index, std::make_unique<CMaskData>());
    nameMask(inserted);
    return inserted;
}

// The rvalue reference is moved from only after the checks, which is what leaves a refused mask
// with the caller. On an empty list a negative index stays -1 and is refused.
int CMaskMngr::insertMask(int index, std::unique_ptr<CMaskData>&& mask) {
    index = resolve(index);
    if (!mask || !inRange(index, 0, getMaskCount())) return -1;
    m_masks.insert(m_masks.begin() + index, std::move(mask));
    renumber();
    return index;
}

// The copy takes the source's index and pushes the source up by one. A failed copy is null, which
// insertMask turns into -1.
int CMaskMngr::duplicateMask(int index) {
    const CMaskData* source = getMask(resolve(index));
    return source ? insertMask(source->index, source->makeCopy()) : -1;
}

int CMaskMngr::moveMask(int from, int to) {
    if (!isValidIndex(from) || !isValidIndex(to) || from == to) return -1;
    auto mask = std::move(m_masks[from]);
    // No renumber here: with the last of four masks current, it would lower the current index from
    // 3 to 2. With one mask out, `to` is still valid: moving 0 to 3 among four appends to the
    // remaining three.
    m_masks.erase(m_masks.begin() + from);
    return insertMask(to, std::move(mask));
}

std::unique_ptr<CMaskData> CMaskMngr::removeMask(int index) {
    if (!isValidIndex(index)) return nullptr;
    auto mask = std::move(m_masks[index]);
    m_masks.erase(m_masks.begin() + index);
    renumber();
    return mask;
}

void CMaskMngr::deleteAll() {
    m_masks.clear();
    renumber();
    clearAnts();
}

void CMaskMngr::moveAllBy(SPoint vector) {
    for (const auto& mask : m_masks) mask->moveBy(vector);
}

void CMaskMngr::renumber() {
    for (int index = 0; index < getMaskCount(); ++index) m_masks[index]->index = index;
    // The current index is a position and does not follow its mask. If it is 3 and three masks
    // remain, it becomes 2; an empty list gives -1, and the next insertion brings it back to 0.
    m_current = std::min(std::max(m_current, 0), getLastIndex());
}

std::unique_ptr<CMaskData> CMaskMngr::replaceAt(int index, std::unique_ptr<CMaskData> mask) {
    if (exchangeMask(index, mask)) return mask;
    insertMask(getMaskCount(), std::move(mask));
    return nullptr;
}

bool CMaskMngr::exchangeMask(int index, std::unique_ptr<CMaskData>& mask) {
    if (!mask || !isValidIndex(index)) return false;
    // A swap changes no positions, so setting this one index replaces a renumber.
    mask->index = index;
    std::swap(m_masks[index], mask);
    return true;
}

std::unique_ptr<CMaskData> CMaskMngr::copyMaskTo(int target, int source) {
    const CMaskData* from = getMask(source);
    if (!from || !isValidIndex(target)) return nullptr;
    auto copy = from->makeCopy();
    return copy ? replaceAt(target, std::move(copy)) : nullptr;
}

std::unique_ptr<CMaskData> CMaskMngr::replaceContent(int index, std::unique_ptr<CMaskData> mask) {
    if (!mask || !isValidIndex(index)) return nullptr;
    // The name must be taken before the swap, while the old mask is still at this index.
    mask->name = m_masks[index]->name;
    return replaceAt(index, std::move(mask));
}

std::unique_ptr<CMaskData> CMaskMngr::clearMask(int index) {
    return replaceContent(index, std::make_unique<CMaskData>());
}

std::unique_ptr<CMaskData> CMaskMngr::combineChannel(int index, const TChannel& channel, const SCoverageArea& area,
                                                     eCombineMode mode) {
    if (!isValidIndex(index)) return nullptr;
    auto previous = replaceContent(index, makeCombinedMask(*m_masks[index], channel, area, mode));
    // An Add result that reaches outside the canvas is reframed at once. The mask that
    // shrinkToContent hands back is the unshrunk sum, which is dropped; undo needs the one from
    // before the sum.
    if (!previous || mode != eCombineMode::Add || isInsideCanvas(*m_masks[index]) || shrinkToContent(index))
        return previous;
    // Left as it is, the sum would lie elsewhere than in a replay.
    exchangeMask(index, previous);
    return nullptr;
}

std::unique_ptr<CMaskData> CMaskMngr::combineMasks(int source, int target, eCombineMode mode) {
    const CMaskData* from = getMask(source);
    const CMaskData* into = getMask(target);
    if (!from || !from->isAllocated() || !into) return nullptr;
    if (mode == eCombineMode::New || (mode == eCombineMode::Add && !into->isAllocated())) {
        auto previous = copyMaskTo(target, source);
        // copyMaskTo brought the source's name along, so the target gets its own back.
        if (previous) m_masks[target]->name = previous->name;
        return previous;
    }

    TChannel channel(from->image.size());
    if (!from->image.drawAllTo(channel)) return nullptr;
    return replaceContent(target, makeCombinedMask(*into, channel, {channel.size(), from->offset}, mode));
}

std::unique_ptr<CMaskData> CMaskMngr::cropToCanvas(int index) {
    const CMaskData* mask = getMask(index);
    if (!mask || !mask->isAllocated() || isInsideCanvas(*mask)) return nullptr;
    return replaceContent(index, mask->makeReframed(edgesFromSize(m_canvasSize)));
}

std::unique_ptr<CMaskData> CMaskMngr::shrinkToContent(int index) {
    const CMaskData* mask = getMask(index);
    if (!mask || !mask->isAllocated() || isInsideCanvas(*mask)) return nullptr;
    const auto content = mask->getContentBounds();
    if (!content) return cropToCanvas(index);
    // The image starts at the content's corner and is no smaller than the canvas. On a canvas of
    // 100 by 80, content of 50 by 90 at (-20, 10) gives an image of 100 by 90 there, which may
    // still reach outside.
    const SSize size{std::max(content->width(), m_canvasSize.width), std::max(content->height(), m_canvasSize.height)};
    return replaceContent(index, mask->makeReframed(edgesFromPointSize(content->topLeft(), size)));
}

CMaskMngr::SInversion CMaskMngr::invertMask(int index) {
    CMaskData* mask = getMask(index);
    if (!mask || !mask->isAllocated()) return {};
    if (isInsideCanvas(*mask)) return {mask->invert(), nullptr};
    // Inverting touches only the image's own pixels, so the image must first cover the canvas. The
    // work is done on a copy, and a failure leaves the listed mask as it was.
    auto extended = makeExtendMask(*mask, m_canvasSize);
    if (!extended || !extended->invert()) return {};
    return {true, replaceContent(index, std::move(extended))};
}

void CMaskMngr::updateThumbnails() {
    for (const auto& mask : m_masks) mask->updateThumbnail();
}

bool CMaskMngr::rebuildAnts(int index) {
    return requestAnts({.index = resolve(index), .wholeImage = false});
}

bool CMaskMngr::rebuildAntsAtMask(int index) {
    return requestAnts({.index = resolve(index), .wholeImage = true});
}

void CMaskMngr::clearAnts() {
    m_ants.clear();
    // A request left here would bring the outline back at the next ants().
    m_pendingAnts.reset();
}

bool CMaskMngr::stepAnts() {
    if (!hasAnts()) return false;
    m_ants.stepPattern();
    return true;
}

bool CMaskMngr::requestAnts(const SAntsRequest& request) {
    if (!isValidIndex(request.index)) return false;
    m_ants.clear();
    m_pendingAnts = request;
    return true;
}

const CAntPoints& CMaskMngr::ants() const {
    // Taking the request out makes the tracing happen once. If its index has left the list by now,
    // the outline stays cleared.
    const auto request = std::exchange(m_pendingAnts, std::nullopt);
    if (const CMaskData* mask = request ? getMask(request->index) : nullptr)
        m_ants.build(*mask, request->wholeImage ? mask->getBounds() : edgesFromSize(m_canvasSize));
    return m_ants;
}

std::unique_ptr<CMaskData> makeZoomedMask(const CMaskData& mask, SSize from, SSize to, eResampleMethod method) {
    auto zoomed = std::make_unique<CMaskData>();
    zoomed->name = mask.name;
    // A mask without image succeeds as an empty one, so null means failure alone.
    if (!mask.isAllocated()) return zoomed;

    const int ratioX = fixRatio(to.width, from.width), ratioY = fixRatio(to.height, from.height);
    zoomed->offset = {fixMul(mask.offset.x, ratioX), fixMul(mask.offset.y, ratioY)};
    // A mask that shrinks to nothing keeps one pixel, or the picture could not be resampled at all.
    const SSize size{std::max(fixMul(mask.image.width(), ratioX), 1), std::max(fixMul(mask.image.height(), ratioY), 1)};
    if (!zoomed->createMask(size)) return nullptr;
    const bool complete = method == eResampleMethod::Samples ? mask.image.resampleTo(zoomed->image)
                                                             : scaleImageCompact(zoomed->image, size, mask.image);
    return complete ? std::move(zoomed) : nullptr;
}

std::optional<CMaskMngr> makeZoomMask(const CMaskMngr& masks, SSize canvasSize, eResampleMethod method) {
    try {
        CMaskMngr zoomed(canvasSize);
        // The constructor put in a mask of its own, which would otherwise remain behind the
        // copies.
        zoomed.deleteAll();
        for (const auto& mask : masks)
            if (zoomed.insertMask(mask->index, makeZoomedMask(*mask, masks.canvasSize(), canvasSize, method)) < 0)
                return std::nullopt;
        zoomed.setCurrent(masks.current());
        // Overwrites the count that the constructor's own mask advanced.
        zoomed.setNameCounter(masks.nameCounter());
        return zoomed;
    } catch (const std::exception&) {
        debugOutput("makeZoomMask: Exception!");
        return std::nullopt;
    }
}

bool zoomMasksInPlace(CMaskMngr& masks, SSize canvasSize, eResampleMethod method) {
    // Replacing swaps pointers within the vector and never resizes it, so the loop's iterators
    // stay valid.
    for (const auto& mask : masks)
        if (!masks.replaceContent(mask->index, makeZoomedMask(*mask, masks.canvasSize(), canvasSize, method)))
            return false;
    // Set last, because each mask's ratio is taken from the old canvas size.
    masks.setCanvasSize(canvasSize);
    return true;
}

} // namespace pictarelle
