// The masks of a picture. The current one is the selection, and the list keeps the outline that shows it.
#pragma once

#include "engine/document/masks/ant_points.h"
#include "engine/document/masks/mask_combine.h"
#include "engine/document/masks/mask_data.h"
#include "engine/document/resample_method.h"

#include <memory>
#include <optional>
#include <vector>

namespace pictarelle {

// Stands for the current mask where an operation says so.
inline constexpr int kCurrentMask = -1;

// Operations that answer with an index give -1 when they refuse. Those that answer with a mask have put another in its
// place, so that undo can keep the former one; they give null when they changed nothing.
class CMaskMngr {
public:
    // Holds one named mask without image.
    explicit CMaskMngr(SSize canvasSize = {});

    // The picture keeps it up to date.
    SSize canvasSize() const { return m_canvasSize; }
    void setCanvasSize(SSize size) { m_canvasSize = size; }

    int getMaskCount() const { return static_cast<int>(m_masks.size()); }
    int getLastIndex() const { return getMaskCount() - 1; }
    bool hasMasks() const { return !m_masks.empty(); }
    bool isValidIndex(int index) const { return index >= 0 && index < getMaskCount(); }
    // A negative index becomes the current one.
    int resolve(int index) const { return index < 0 ? m_current : index; }
    // Null outside the list.
    CMaskData* getMask(int index) { return isValidIndex(index) ? m_masks[index].get() : nullptr; }
    const CMaskData* getMask(int index) const { return isValidIndex(index) ? m_masks[index].get() : nullptr; }
    CMaskData* getCurrentMask() { return getMask(m_current); }
    const CMaskData* getCurrentMask() const { return getMask(m_current); }
    auto begin() const { return m_masks.begin(); }
    auto end() const { return m_masks.end(); }
    // The last mask that has an image.
    int lastAllocatedIndex() const;
    int64_t memorySize() const;

    // -1 only while the list is empty.
    int current() const { return m_current; }
    // The index after the last appends an empty mask; any other bad index is ignored. Gives the current index.
    int setCurrent(int index);

    // The number in the last default name.
    int nameCounter() const { return m_nameCounter; }
    void setNameCounter(int number) { m_nameCounter = number; }
    // Gives the mask the next default name.
    bool nameMask(int index);

    // A negative index is the current one.
    bool isLargerThanCanvas(int index = kCurrentMask) const;
    bool isInsideCanvas(const CMaskData& mask) const;

    // These three insert before the mask at `index`, the current one when it is negative; the first two also append.
    int addEmptyMask(int index);
    // The mask stays with the caller when it is refused.
    int insertMask(int index, std::unique_ptr<CMaskData>&& mask);
    int duplicateMask(int index);
    // `to` is the index that the mask has afterwards. The current index stays.
    int moveMask(int from, int to);
    // Null for a bad index.
    std::unique_ptr<CMaskData> removeMask(int index);
    void deleteAll();
    // Calls change(vector of the masks), which may leave any masks there in any order.
    template <class Change> void rearrange(Change&& change) {
        change(m_masks);
        renumber();
    }
    // Every mask moves over the canvas.
    void moveAllBy(SPoint vector);

    // With a bad index the mask is appended.
    std::unique_ptr<CMaskData> replaceAt(int index, std::unique_ptr<CMaskData> mask);
    // Trades the given mask for the one at `index`.
    bool exchangeMask(int index, std::unique_ptr<CMaskData>& mask);

    // A copy of the source, under its name, takes the target's place. Null when memory is short.
    std::unique_ptr<CMaskData> copyMaskTo(int target, int source);

    // From here on the new mask takes the name of the one it replaces.
    std::unique_ptr<CMaskData> replaceContent(int index, std::unique_ptr<CMaskData> mask);
    std::unique_ptr<CMaskData> clearMask(int index);
    std::unique_ptr<CMaskData> combineChannel(int index, const TChannel& channel, const SCoverageArea& area,
                                              eCombineMode mode);
    std::unique_ptr<CMaskData> combineMasks(int source, int target, eCombineMode mode);
    // These two act only on a mask that reaches outside the canvas.
    std::unique_ptr<CMaskData> cropToCanvas(int index);
    std::unique_ptr<CMaskData> shrinkToContent(int index);

    struct SInversion {
        bool done = false;
        std::unique_ptr<CMaskData> previous; // Null when the mask was inverted in place.
    };
    // A mask inside the canvas is inverted in place; any other is first extended over the whole canvas.
    SInversion invertMask(int index);

    void updateThumbnails();

    // These choose whose outline is shown, of its part on the canvas or of its whole image, and drop the outline's
    // offset. It is traced when it is next needed. A negative index is the current one.
    bool rebuildAnts(int index = kCurrentMask);
    bool rebuildAntsAtMask(int index = kCurrentMask);
    void clearAnts();
    bool hasAnts() const { return ants().hasPoints(); }
    // In window pixels, for a selection that is being dragged.
    SPoint antsOffset() const { return m_ants.offset; }
    void setAntsOffset(SPoint offset) { m_ants.offset = offset; }
    // These two are false when there is no outline.
    bool drawAnts(const SAntsView& view, const TAntsPlot& plot) const { return ants().draw(view, plot); }
    bool stepAnts();
    // Traced first if it is due.
    const CAntPoints& ants() const;

private:
    struct SAntsRequest {
        int index;
        bool wholeImage;
    };

    void renumber();
    bool requestAnts(const SAntsRequest& request);

    std::vector<std::unique_ptr<CMaskData>> m_masks;
    SSize m_canvasSize;
    int m_current = -1;
    int m_nameCounter = 0;
    mutable CAntPoints m_ants;
    mutable std::optional<SAntsRequest> m_pendingAnts;
};

// For a canvas resampled from `from` to `to`. Null when memory is short.
std::unique_ptr<CMaskData> makeZoomedMask(const CMaskData& mask, SSize from, SSize to, eResampleMethod method);
std::optional<CMaskMngr> makeZoomMask(const CMaskMngr& masks, SSize canvasSize, eResampleMethod method);
// Holds only one mask twice at a time, but stops half-way when that is too much.
bool zoomMasksInPlace(CMaskMngr& masks, SSize canvasSize, eResampleMethod method);

} // namespace pictarelle
