// The commands that fill a shape, a whole layer, the selection or a text with the stroke's paint.
#include "engine/events/packets/fills.h"

#include "engine/document/commands/coverage_support.h"
#include "engine/document/commands/rendered_text.h"
#include "engine/events/packets/masks.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/paint/fill/polygon_filler.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// Puts back the stroke's colour, tone and gradation switches, which a fill changes for its own purpose.
class CBorrowedStroke {
public:
    explicit CBorrowedStroke(TPaper& paper) : m_paper(paper) {}
    // The colour comes last because setColor also refreshes the stroke manager, which then finds
    // the switches already put back.
    ~CBorrowedStroke() {
        m_stroke.setUseTone(m_useTone);
        m_stroke.setUseGradation(m_useGradation);
        setColor(m_color);
    }
    // A copy would put the stroke back a second time, perhaps after somebody else had changed it.
    CBorrowedStroke(const CBorrowedStroke&) = delete;
    CBorrowedStroke& operator=(const CBorrowedStroke&) = delete;

    void setColor(uint32_t color) {
        m_stroke.setColor(color);
        m_paper.refreshStrokeMngr();
    }

private:
    TPaper& m_paper;
    // Members are initialised in the order they are declared: the stroke is reached through
    // m_paper, and the saved values below are read through m_stroke. Keep this order.
    TStroke& m_stroke = m_paper.getStroke();
    uint32_t m_color = m_stroke.color();
    bool m_useTone = m_stroke.useTone();
    bool m_useGradation = m_stroke.useGradation();
};

enum class eFill { Paint, Erase };

// Fills the shape in the working image and commits it. False when no pixel was filled.
bool fillShape(TPaper& paper, CCommand& command, int index, const CFillMngr& shape, eFill fill = eFill::Paint) {
    // The shape is drawn over the layer's present pixels, because the whole rectangle around it is
    // written back, including pixels that the shape does not touch.
    paper.loadLayerToFlow(index);
    TStroke& stroke = paper.getStroke();
    const SPaintTarget target = paper.paintTarget(index);
    CPlotChain chain = setupStrokePlot(stroke, target);
    if (fill == eFill::Erase) chain = chain.colourPlotMaskErase();
    // So far only the working image was drawn on. Leaving here needs nothing undone in the layer.
    if (shape.fill(*target.image, chain, stroke.color(), stroke.getOpacity(target.level)) <= 0) return false;
    // The layer still has its old pixels at this point; commitFlowRect overwrites them next.
    command.savePixels(index, shape.getBounds());
    commitFlowRect(paper, index, shape.getBounds());
    return true;
}

// Runs one shape as a command of its own. The packet also names the layer, so the event and the
// fill cannot disagree about it. It is recorded only after pixels were filled, so a shape that
// misses the image leaves no event.
template <class Packet> bool fillArea(TPaper& paper, const CFillMngr& shape, const Packet& event) {
    return paper.runCommand({eUndoKind::Pixels, event.layer}, [&](CCommand& command) {
        if (!fillShape(paper, command, event.layer, shape)) return false;
        command.record(event);
        return true;
    });
}

// All of the layer's image, also where it reaches past the canvas.
bool fillWholeImage(TPaper& paper, CCommand& command, int index, eFill fill = eFill::Paint) {
    const SSize size = paper.getLayer(index)->imageSize();
    CRectFiller shape(size);
    return shape.setRect({}, pointToFloat({size.width, size.height})) && fillShape(paper, command, index, shape, fill);
}

template <class Packet> bool fillWithColor(TPaper& paper, const Packet& event, eFill fill) {
    if (!paper.isLayerIndex(event.layer)) return false;
    return paper.runCommand({.kind = eUndoKind::Pixels, .layer = event.layer, .busy = true}, [&](CCommand& command) {
        // Lives as long as the body, so the user's colour and switches come back on every way out,
        // also when the fill returns false or throws.
        CBorrowedStroke borrowed(paper);
        borrowed.setColor(event.color);
        // Erasing is done without the tone; the destructor of `borrowed` restores the switch.
        if (fill == eFill::Erase) paper.getStroke().setUseTone(false);
        if (!fillWholeImage(paper, command, event.layer, fill)) return false;
        command.record(event);
        return true;
    });
}

// Writes font, string and coverage as one event, so a replay can apply the stored coverage. The
// seed field carries the text's origin, and painted text gets the combine mode New as a filler.
// Call it while the coverage is still in the channel.
void recordText(TPaper& paper, CCommand& command, const CLayerData& layer, const SRenderedText& text) {
    const SMaskResultPacket result{
        .op = text.selectMode ? eMaskResultOp::SelectText : eMaskResultOp::PaintText,
        .layer = layer.index,
        .mask = paper.getCurMaskIndex(),
        .layerSize = layer.imageSize(),
        .seed = text.origin,
        .options = {.combineMode = static_cast<int>(text.selectMode.value_or(eCombineMode::New))},
        .coverage = packRecordedCoverage(paper, command)};
    command.record(text.font, STextStringPacket{text.text}, result);
}

} // namespace

bool TPaper::fillRectArea(int index, SPointF first, SPointF second) {
    if (!isLayerIndex(index)) return false;
    CRectFiller shape(getLayer(index)->imageSize());
    return shape.setRect(first, second) && fillArea(*this, shape, SFillRectPacket{index, first, second});
}

bool TPaper::fillEllipseArea(int index, SPointF first, SPointF second, eEllipseRule rule) {
    if (!isLayerIndex(index)) return false;
    CEllipseFiller shape(getLayer(index)->imageSize(), rule);
    return shape.setRect(first, second) && fillArea(*this, shape, SFillEllipsePacket{index, first, second});
}

bool TPaper::fillPolygonArea(int index, std::span<const SPointF> points) {
    if (!isLayerIndex(index) || refusesPolygon(*this, points)) return false;
    CPolygonFiller shape(getLayer(index)->imageSize());
    // The span does not own its points, so the packet takes a copy.
    return shape.setPoints(points) && fillArea(*this, shape, SFillPolygonPacket{index, {points.begin(), points.end()}});
}

bool TPaper::fillLayerWhole(int index, uint32_t color) {
    return fillWithColor(*this, SFillLayerPacket{index, color}, eFill::Paint);
}

// The fill covers the whole image and relies on the mask to confine it. Without a selection, or
// with the mask switched off, it would erase the entire layer, so both are required first.
bool TPaper::eraseSelection(int index, uint32_t color) {
    return hasSelection() && m_state.maskActive &&
           fillWithColor(*this, SEraseSelectionPacket{index, color}, eFill::Erase);
}

bool TPaper::setGradationPointsF(SPointF start, SPointF end) {
    if (!isDrawable(start) || !isDrawable(end)) return false;
    const SPoint from{floatToFix(start.x), floatToFix(start.y)};
    const SPoint to{floatToFix(end.x), floatToFix(end.y)};
    // Compared after the conversion to fixed point: two points that differ by less than its
    // smallest step become equal and leave the gradation without a direction. The former points
    // then stay as they were.
    if (from == to) return false;
    m_gradation->setPoints(from, to);
    return true;
}

bool TPaper::gradientFillLayer(int index, SPointF start, SPointF end) {
    if (!isLayerIndex(index)) return false;
    return runCommand({.kind = eUndoKind::Pixels, .layer = index, .busy = true}, [&](CCommand& command) {
        if (!setGradationPointsF(start, end)) return false;
        {
            // The inner block ends the borrowing before record(), which writes the pen's settings
            // as they are at that moment. The event thus gets the user's own switches. The
            // gradation points are not borrowed and stay set.
            const CBorrowedStroke borrowed(*this);
            getStroke().setUseGradation(true);
            if (!fillWholeImage(*this, command, index)) return false;
        }
        command.record(SGradientFillPacket{index, start, end});
        return true;
    });
}

// Applies a text whose coverage is already in the channel, either as a selection or as paint. The
// presence of selectMode decides this and also the kind of undo: a replaced mask or saved pixels.
bool TPaper::applyStrokeChannel(int index, const SRenderedText& text) {
    return runCommand({text.selectMode ? eUndoKind::ReplaceMask : eUndoKind::Pixels, index}, [&](CCommand& command) {
        const CLayerData* layer = getLayer(index);
        const std::optional<SRect> rect = layer ? coveredRect(m_flow, layer->imageSize()) : std::nullopt;
        if (!rect) return false;
        // Packs the coverage while it is untouched; both branches below go on to use the channel.
        recordText(*this, command, *layer, text);
        if (text.selectMode) return selectFromChannel(index, *text.selectMode);
        // Called for what it sets up. The chain it returns is not needed, as the shape is already
        // in the coverage and paintCoverage colours it.
        setupStrokePlot(getStroke(), paintTarget(index));
        command.savePixels(index, *rect);
        paintCoverage(*this, index, *rect);
        return true;
    });
}

} // namespace pictarelle
