// One run of a filter on one layer, from the choice of the command until it is applied or dropped:
//
//     CFlt4Core core(paper, paper.getCurLayerIndex());
//     if (!core.isValid()) return;
//     core.preview(SFltPosterize{.levels = 3}, visibleCanvasArea);   // any number of times
//     if (accepted) core.apply(SFltPosterize{.levels = 5});
//
// Nothing else may change the picture while a core lives. No member throws: a lack of memory is reported through the
// picture's prompts, and the layer is put back.
#pragma once

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/raster.h"
#include "engine/filters/filter_params.h"

#include <memory>
#include <optional>

namespace pictarelle {

class CCommand;
class CLayerData;
class CMaskData;
class TPaper;
struct SFltContext;
struct SNoiseCache;

// The part of the layer that a filter may change: all of it, or where it meets the bounds of the selection. Nothing
// when the selection is empty or misses the layer.
std::optional<SEdges> calcFilterRect(const CLayerData& layer, const CMaskData* mask);

class CFlt4Core {
public:
    // Loads the layer into the working image and takes a backup of it.
    CFlt4Core(TPaper& paper, int layerIndex);
    // Takes back a preview that is still shown.
    ~CFlt4Core();
    CFlt4Core(const CFlt4Core&) = delete;
    CFlt4Core& operator=(const CFlt4Core&) = delete;

    // False without such a layer, a filter rectangle or the memory for the backup, and after an apply that succeeded.
    // The other members then fail; layer() must not be called.
    bool isValid() const { return m_backup.isValid(); }
    TPaper& paper() const { return m_paper; }
    const CLayerData& layer() const { return *m_layer; }
    // In the layer's coordinates, like every rectangle here whose name does not say canvas.
    const SEdges& filterRect() const { return m_filterRect; }
    // The layer's pixels without any preview.
    const CBlockVMTC& backup() const { return m_backup; }

    // Filters the visible part of the layer in place of the last preview, and redraws it. False when the parameters are
    // refused, which shows the plain layer; true also when nothing of the filter rectangle is visible.
    bool preview(const TFilterParams& params, const SEdges& visibleCanvasArea);
    // Takes the preview back and redraws. False when there was none.
    bool endPreview();

    // For previews inside a dialog; neither changes the layer. What lies off the layer is transparent white.
    // A part of the layer without any preview. Not valid without memory.
    TMTC copyArea(const SRect& area) const;
    // The same part as the filter would leave it. Nothing when the parameters are refused.
    std::optional<TMTC> renderArea(const TFilterParams& params, const SRect& area) const;

    // Filters the whole filter rectangle as one command, with its event and its undo step. After false the picture is
    // as it was before the core was made.
    bool apply(const TFilterParams& params);
    // The same, with the records' `keepAlpha` as the caller has set it.
    bool applyAsGiven(const TFilterParams& params);

    // What a kernel, or a histogram, sees of the layer and the selection. The core must be valid.
    SFltContext makeContext(const SEdges& workRect) const;

private:
    bool filterAndRecord(CCommand& command, const TFilterParams& params);
    std::optional<SEdges> restorePreview();
    void redraw(const SEdges& area) const;

    TPaper& m_paper;
    CLayerData* m_layer = nullptr;
    SEdges m_filterRect;
    CBlockVMTC m_backup;
    std::optional<SEdges> m_previewed;
    std::unique_ptr<SNoiseCache> m_noise;
};

// A run without a dialog.
bool applyFilter(TPaper& paper, int layerIndex, const TFilterParams& params);

// Whether the current layer suits the filter. Whether the picture may be edited at all is for the window to know.
bool isFilterAvailable(const TPaper& paper, eFilter filter);

} // namespace pictarelle
