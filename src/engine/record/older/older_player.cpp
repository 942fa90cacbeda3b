/*
 * Replays an older stream on a picture, one record or one further stroke point per call. The
 * player lends the picture its own paint context at the start and gives the old one back at the
 * finish or on destruction. Strokes, lines and transforms of the visible layers are played first
 * and as recorded; the other records run unrecorded, and those that name a layer are passed on
 * once its index is checked.
 */
#include "engine/record/older/older_player.h"

#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/record/older/older_anchor.h"
#include "engine/record/older/older_edits.h"

namespace pictarelle {
namespace {

using enum eOlderCode;

// The transforms of a layer, and those of the visible layers, have their codes in this order.
constexpr eLayerTransform kTransforms[] = {eLayerTransform::FlipVertical, eLayerTransform::FlipHorizontal,
                                           eLayerTransform::Rotate180, eLayerTransform::InvertColors};

eLayerTransform transformOf(eOlderCode code, eOlderCode first) {
    // Works only while both groups of four codes keep the order of the table: a code two after the
    // first gives Rotate180.
    return kTransforms[static_cast<int>(code) - static_cast<int>(first)];
}

// The stream knows the first four modes.
eBlendMode newLayerMode(eBlendMode stored) {
    // A later mode becomes Multiply. This is for AddLayer alone; SetBlendMode passes its mode on
    // as stored.
    return stored <= eBlendMode::Normal ? stored : eBlendMode::Multiply;
}

// None for a count that is negative.
std::vector<SPoint> readPoints(CByteReader& in) {
    std::vector<SPoint> points(std::max<int>(in.get<int16_t>(), 0));
    for (SPoint& point : points) point = in.get<SOlderPoint>();
    return points;
}

} // namespace

COlderPlayer::COlderPlayer(TPaper& paper, TEventPacket stream) : m_paper(paper), m_stream(std::move(stream)) {}

COlderPlayer::~COlderPlayer() {
    // The paint context points into this object, so the picture must not keep it any longer. After
    // finish this does nothing.
    givePictureBack();
}

bool COlderPlayer::start(std::string pictureName) {
    // A kept context is also the sign that playback is on, so a second start is refused.
    if (m_paper.getLayerCount() > 0 || m_ownContext) return false;
    m_paper.events().clear();
    m_ownContext = m_paper.paintContext();
    m_paper.setPaintContext({.stroke = &m_stroke, .render = &m_render, .replaying = true});
    m_paper.selectStrokeSegmentDrawer();
    // Takes the first record, which the scan has made sure is a new canvas; playEventPacket goes
    // on with the second.
    const SSize size = CByteReader(m_stream.nextRecord().payload).get<SOlderSize>();
    return m_paper.runGuarded([&] { return m_paper.setupPlayback(std::move(pictureName), size); });
}

bool COlderPlayer::playEventPacket() {
    if (!m_ownContext) return false;
    // An open stroke takes one point per call, and no new record is read until it has ended.
    if (isStrokeOpen()) {
        continueStroke();
        return true;
    }
    const SOlderRecord record = m_stream.nextRecord();
    m_paper.runGuarded([&] {
        playRecord(record.code, CByteReader(record.payload));
        return true;
    });
    // The stream stays on its end code, so further calls return false as well.
    return record.code != End;
}

void COlderPlayer::finish(eEngineLevel level) {
    // Comes first because it also ends an open stroke, which needs the player's context.
    givePictureBack();
    m_paper.liftToModernEngine(level);
    m_paper.selectLayer(m_paper.getCurLayerIndex());
    m_paper.updateAll();
}

void COlderPlayer::playRecord(eOlderCode code, CByteReader in) {
    // Strokes count as recorded, which here means that they enter their layer's history.
    if (isStrokeCode(code)) return beginStroke(static_cast<ePenType>(code), in);
    if (code == Line) return drawLine(in);
    // So do these, which keep the current layer in its history first.
    if (code >= FlipVisibleVertical && code <= InvertVisibleColors) {
        m_paper.transformVisibleLayers(transformOf(code, FlipVisibleVertical));
        return;
    }

    // Lives to the end of the function and so covers playLayerRecord too. What has to be recorded
    // must return above this line.
    const CUnrecorded unrecorded(m_paper);
    switch (code) {
    case NewCanvas:
    case OtherNewCanvas: newCanvas(in.get<SOlderSize>()); break;
    case PaperColor: m_paper.changePaperColor(in.get<SOlderColor>().pixel()); break;
    case Resample: m_paper.resampleLayersRaw(in.get<SOlderSize>()); break;
    case ResizeCanvas: {
        const SSize size = in.get<SOlderSize>();
        // Stored anchor 5 becomes 5 % 3 * 3 + 5 / 3 = 7. For a number such as 9 there is no
        // anchor, and the canvas keeps its size.
        if (const auto anchor = anchorFromOlder(in.get<uint8_t>())) m_paper.resizeCanvasAnchorRaw(size, *anchor);
        break;
    }
    case RotateClockwise: m_paper.rotateCanvas90Raw(eTurn::Clockwise); break;
    case RotateCounterClockwise: m_paper.rotateCanvas90Raw(eTurn::CounterClockwise); break;
    case AddLayer: m_paper.addTopLayer(newLayerMode(in.get<eBlendMode>())); break;
    // It names a layer, but copies the current one.
    case CopyLayer: m_paper.copyLayerToTop(); break;
    case MergeVisible: mergeVisibleOlder(m_paper); break;
    case ClearAllUndo: m_paper.clearAllUndo(); break;
    case End: break;
    default:
        // The other records begin with the number of their layer; one that names no layer is
        // dropped. The reader is handed on with its position behind that number.
        if (const int layer = in.get<uint8_t>(); m_paper.isLayerIndex(layer)) playLayerRecord(code, layer, in);
    }
}

void COlderPlayer::playLayerRecord(eOlderCode code, int layer, CByteReader in) {
    // These codes change the whole layer, so it is saved before the switch. The rectangle and
    // polygon fills save their own area in fillArea.
    if (code >= FlipVertical && code <= ShiftLayer) m_paper.pushWholeLayerUndo(layer);
    switch (code) {
    case DeleteLayer: m_paper.deleteLayer(layer); break;
    case MoveLayer: m_paper.moveLayer(layer, in.get<uint8_t>()); break;
    case MergeDown: m_paper.mergeDown(layer); break;
    case Undo: m_paper.undoCompat(layer); break;
    case ClearLayerUndo: m_paper.getLayer(layer)->ownUndo.clearAll(); break;
    case SelectLayer: m_paper.selectLayer(layer); break;
    // Only 1 shows the layer; any other value hides it.
    case SetVisible: m_paper.setLayerVisible(layer, in.get<uint8_t>() == 1); break;
    case SetOpacity: m_paper.setLayerOpacity(layer, in.get<uint8_t>()); break;
    case SetBlendMode: m_paper.setLayerBlendMode(layer, in.get<eBlendMode>()); break;
    case ToggleSolo: toggleSoloVisibility(m_paper, layer); break;
    case FlipVertical:
    case FlipHorizontal:
    case Rotate180:
    case InvertColors: m_paper.transformLayer(layer, transformOf(code, FlipVertical)); break;
    case ClearLayer: m_paper.clearLayer(layer); break;
    case FillLayer: m_paper.fillLayerColorRaw(layer, in.get<SOlderColor>().pixel()); break;
    case ShiftLayer: m_paper.reframeLayer(layer, in.get<SOlderPoint>()); break;
    case ClearRect: fillOlderRect(m_paper, layer, in.get<SOlderRect>(), std::nullopt); break;
    case FillRect: {
        // Read in a statement of its own, because C++ does not fix the order in which arguments
        // are evaluated and each get moves the reader on.
        const SRect rect = in.get<SOlderRect>();
        fillOlderRect(m_paper, layer, rect, in.get<SOlderColor>().pixel());
        break;
    }
    case ClearPolygon: fillOlderPolygon(m_paper, layer, readPoints(in), std::nullopt); break;
    case FillPolygon: {
        // Here the colour is stored before the points, unlike in FillRect, where it follows the
        // rectangle.
        const uint32_t color = in.get<SOlderColor>().pixel();
        fillOlderPolygon(m_paper, layer, readPoints(in), color);
        break;
    }
    default: break;
    }
}

// In the middle of a stream this puts a new layer under the others, which must take its size first.
void COlderPlayer::newCanvas(SSize size) {
    // With the size unchanged the resize is skipped; if a needed resize fails, no layer is added.
    if (size == m_paper.canvasSize() || m_paper.resizeCanvasAnchorRaw(size, 0))
        m_paper.setupPlayback(m_paper.state().filePath, size);
}

void COlderPlayer::beginStroke(ePenType type, CByteReader in) {
    m_stroke.setPenType(type);
    in.get<SOlderStrokeSettings>().applyTo(m_stroke);
    // A stroke that is refused leaves m_points as it was, so the rest of its record is passed
    // over.
    if (!m_paper.strokeBeginRaw(in.get<SOlderStrokePoint>().toStrokePoint())) return;
    in.skip(sizeof(uint16_t));
    // The points that follow the first one wait here for continueStroke.
    m_points = in;
    // A stroke of a single point ends at once.
    if (!isStrokeOpen()) endStroke();
}

void COlderPlayer::continueStroke() {
    m_paper.strokeMove(m_points.get<SOlderStrokePoint>().toStrokePoint());
    if (!isStrokeOpen()) endStroke();
}

void COlderPlayer::endStroke() {
    // Drops what is left, be it whole points of a stroke cut short or a few odd bytes, so that the
    // stroke no longer counts as open.
    m_points.skip(m_points.remaining());
    m_paper.strokeEnd();
}

void COlderPlayer::drawLine(CByteReader in) {
    in.get<SOlderStrokeSettings>().applyTo(m_stroke);
    // A greater number is ignored, and the line is drawn with the pen type set last.
    if (const auto type = in.get<uint16_t>(); type <= static_cast<uint16_t>(Blur2Stroke))
        m_stroke.setPenType(static_cast<ePenType>(type));
    // A line stores bare positions, so the other values of both stroke points are the defaults.
    const SStrokePoint start = SOlderStrokePoint{in.get<SOlderPoint>()}.toStrokePoint();
    const SStrokePoint end = SOlderStrokePoint{in.get<SOlderPoint>()}.toStrokePoint();
    if (!m_paper.strokeBeginRaw(end)) return;
    m_paper.strokeSegment(start, end);
    endStroke();
}

void COlderPlayer::givePictureBack() {
    if (!m_ownContext) return;
    // Has to run before the context is changed, since the stroke was begun with the player's own
    // settings.
    endStroke();
    // The exchange empties m_ownContext, so a second call returns at the top and playEventPacket
    // refuses to go on.
    m_paper.setPaintContext(*std::exchange(m_ownContext, std::nullopt));
}

} // namespace pictarelle
