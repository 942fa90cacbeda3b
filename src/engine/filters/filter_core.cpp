/*
 * Runs one filter session on a layer, from previews to the recorded result. The constructor loads
 * the untouched layer into the paper's flow image, which kernels read, and copies it to m_backup,
 * from which previews are undone; kernels write to the layer itself. preview filters just the
 * visible part, and restorePreview puts it back before the next preview or the final run. apply
 * then filters the whole of m_filterRect, records the event and hands m_backup to the command as
 * the undo pixels, which uses up the session's backup.
 */
#include "engine/filters/filter_core.h"

#include "engine/document/command.h"
#include "engine/document/user_prompts.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/filter_event.h"
#include "engine/filters/kernels/context.h"
#include "engine/filters/rendering/clouds.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

SEdges canvasToLayer(SEdges edges, const CLayerData& layer) {
    offsetEdges(edges, layer.offset.x, layer.offset.y);
    return edges;
}

// The fill comes first, so pixels that drawTo does not write come out as transparent white instead
// of undefined.
TMTC copyOfArea(const CBlockVMTC& image, const SRect& area) {
    TMTC copy(area.size());
    copy.fillAll(kTransparentWhite);
    image.drawTo(copy, {}, area);
    return copy;
}

} // namespace

// The result is in layer coordinates. Without an allocated mask it is the whole layer; otherwise
// it is the selection's bounds cut to the layer. On a layer 100 wide with offset 0, a selection
// from 80 to 150 gives 80 to 100. Nullopt means that there is nothing to filter: the selection is
// empty or misses the layer.
std::optional<SEdges> calcFilterRect(const CLayerData& layer, const CMaskData* mask) {
    SEdges rect = edgesFromSize(layer.imageSize());
    if (!mask || !mask->isAllocated()) return rect;
    const std::optional<SEdges> selected = mask->getContentBounds();
    if (!selected || !intersectEdges(rect, canvasToLayer(*selected, layer))) return std::nullopt;
    return rect;
}

// strokeEnd has to come before the copies, so that they are taken after any running stroke has
// ended. m_backup is filled last; with no layer or no area to filter, it stays empty.
CFlt4Core::CFlt4Core(TPaper& paper, int layerIndex) : m_paper(paper), m_layer(paper.getLayer(layerIndex)) {
    if (!m_layer) return;
    paper.runGuarded([&] {
        paper.strokeEnd();
        const std::optional<SEdges> rect = calcFilterRect(*m_layer, paper.getCurMask());
        if (!rect) return false;
        m_filterRect = *rect;
        m_noise = std::make_unique<SNoiseCache>();
        paper.loadLayerToFlow(layerIndex);
        m_backup = CBlockVMTC(m_layer->image);
        return true;
    });
}

// A session dropped without apply leaves the layer as it was.
CFlt4Core::~CFlt4Core() {
    endPreview();
}

// Source and destination are separate images, so a kernel that looks at neighbouring pixels still
// reads unfiltered ones after it has written beside them.
SFltContext CFlt4Core::makeContext(const SEdges& workRect) const {
    SFltContext context{.source = CSourcePixels(m_paper.getFlowImage().pixels(), m_layer->imageSize()),
                        .destination = &m_layer->image,
                        .filterRect = m_filterRect,
                        .workRect = workRect,
                        .lockAlpha = m_layer->lockAlpha,
                        .mode = m_layer->blend.mode,
                        .penColor = m_paper.getStroke().color(),
                        .prompts = &m_paper.prompts(),
                        .noise = m_noise.get()};
    if (m_paper.hasSelection()) {
        context.mask = &m_paper.getCurMask()->image;
        // The mask's offset relative to the layer's: 3 against 10 gives -7.
        context.maskOffset = m_paper.getCurMask()->offset - m_layer->offset;
    }
    return context;
}

// An area outside the filter rectangle is no failure: the old preview is removed and the result is
// true.
bool CFlt4Core::preview(const TFilterParams& params, const SEdges& visibleCanvasArea) {
    if (!isValid()) return false;
    const CBusyCursor busy(m_paper.prompts());
    SEdges work = canvasToLayer(visibleCanvasArea, *m_layer);
    const bool visible = intersectEdges(work, m_filterRect);
    // If the area has moved, the old one needs a redraw of its own. If it is the same, restoring
    // the pixels is enough, as the redraw after the kernel covers it.
    if (!visible || m_previewed != work) endPreview();
    if (!visible) return true;

    restorePreview();
    // Set before the kernel runs, so that endPreview can also undo a kernel that failed halfway.
    m_previewed = work;
    const bool shown = m_paper.runGuarded([&] {
        if (!runKernel(makeContext(work), withKeepAlpha(params, m_layer->lockAlpha), eFilterRun::Preview)) return false;
        redraw(work);
        return true;
    });
    if (!shown) endPreview();
    return shown;
}

// False also when there was no preview to end.
bool CFlt4Core::endPreview() {
    const std::optional<SEdges> restored = restorePreview();
    return restored && m_paper.runGuarded([&] {
        redraw(*restored);
        return true;
    });
}

// Whole blocks, so that those which the preview allocated are freed again: a replay never sees the preview. It needs no
// memory, because a preview frees no block.
std::optional<SEdges> CFlt4Core::restorePreview() {
    if (m_previewed) m_layer->image.copyBlockRect(m_backup, m_previewed->topLeft(), edgesToRect(*m_previewed));
    // Clearing m_previewed makes a second call do nothing.
    return std::exchange(m_previewed, std::nullopt);
}

void CFlt4Core::redraw(const SEdges& area) const {
    m_paper.updateRect(m_layer->index, m_paper.layerToCanvasRect(m_layer->index, edgesToRect(area)));
}

// Reads the backup, so the copy is unfiltered even while a preview is showing.
TMTC CFlt4Core::copyArea(const SRect& area) const {
    return copyOfArea(m_backup, area);
}

// Filters into a scratch image, so neither the layer nor a preview on it changes. Parts of the
// area outside the filter rectangle come back unfiltered, and nullopt means failure.
std::optional<TMTC> CFlt4Core::renderArea(const TFilterParams& params, const SRect& area) const {
    if (!isValid()) return std::nullopt;
    const CBusyCursor busy(m_paper.prompts());
    std::optional<TMTC> rendered;
    m_paper.runGuarded([&] {
        CBlockVMTC scratch = requireMemory(CBlockVMTC(m_backup.size()));
        SRect inside = area;
        // Only the part inside the layer is copied; an area wholly outside it skips the copy.
        if (scratch.clipRect(inside) && !scratch.copyBlockRect(m_backup, inside.topLeft(), inside))
            throw std::bad_alloc();
        SFltContext context = makeContext(rectToEdges(area));
        context.destination = &scratch;
        if (intersectEdges(context.workRect, m_filterRect) &&
            !runKernel(context, withKeepAlpha(params, m_layer->lockAlpha), eFilterRun::Preview))
            return false;
        rendered = requireMemory(copyOfArea(scratch, area));
        return true;
    });
    return rendered;
}

bool CFlt4Core::apply(const TFilterParams& params) {
    return isValid() && applyAsGiven(withKeepAlpha(params, m_layer->lockAlpha));
}

// Takes the parameters unchanged, whereas apply first sets their keep-alpha from the layer's lock.
bool CFlt4Core::applyAsGiven(const TFilterParams& params) {
    if (!isValid()) return false;
    // The final run must start from unfiltered pixels and blocks, which also become the undo
    // state.
    endPreview();
    return m_paper.runCommand({.kind = eUndoKind::Filter, .layer = m_layer->index, .busy = true},
                              [&](CCommand& command) {
                                  try {
                                      if (!filterAndRecord(command, params)) return false;
                                  } catch (...) {
                                      // Puts the unfiltered blocks back and drops the
                                      // half-finished ones, then passes the exception on to
                                      // runCommand.
                                      m_layer->image.swapBlocks(m_backup, {});
                                      m_backup.clear();
                                      throw;
                                  }
                                  // Moves the backup instead of copying it again.
                                  command.savePixels(m_layer->index, std::exchange(m_backup, {}));
                                  return true;
                              });
}

bool CFlt4Core::filterAndRecord(CCommand& command, const TFilterParams& params) {
    // Encoding comes first, so a filter that cannot be recorded fails before any pixel changes.
    const std::optional<SFilterEvent> event =
        encodeFilter(params, {.layer = m_layer->index, .mask = m_paper.getCurMaskIndex(), .dpi = m_paper.state().dpi});
    if (!event || !runKernel(makeContext(m_filterRect), params, eFilterRun::Final)) return false;
    // Must follow the kernel, which reads the flow image as its source.
    m_paper.syncFlowRect(m_layer->index, TPaper::eSync::ReadBack, edgesToRect(m_filterRect));
    redraw(m_filterRect);
    // The visit hands record the concrete packet type, together with both texture entries of the
    // event.
    std::visit([&](const auto& packet) { command.record(event->textures[0], event->textures[1], packet); },
               event->packet);
    return true;
}

bool applyFilter(TPaper& paper, int layerIndex, const TFilterParams& params) {
    return CFlt4Core(paper, layerIndex).apply(params);
}

bool isFilterAvailable(const TPaper& paper, eFilter filter) {
    const CLayerData* layer = paper.getCurLayer();
    if (!layer) return false;
    // DensityToAlpha also needs unlocked alpha and a layer without children; the other filters
    // need just a current layer.
    return filter != eFilter::DensityToAlpha || (!layer->lockAlpha && paper.layers().childCount(layer->index) == 0);
}

} // namespace pictarelle
