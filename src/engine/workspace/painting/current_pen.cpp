/*
 * Holds the user's pen as a stroke, a method and a shape, and keeps the renderer in step with
 * them. Opacity and the tone switches exist in both the stroke and the method, so the setters
 * carry them across. Edits end in pushAll, which updates the renderer and posts the change;
 * switching the pen mode posts a change of its own.
 */
#include "engine/workspace/painting/current_pen.h"

#include "engine/paint/method/pen_method.h"
#include "engine/workspace/changes.h"

namespace pictarelle {
namespace {

constexpr int kOwnStrokeVersion = 2;
// In hundredths, so radii run from 0.1 to 200, the same ends as the size bar below.
constexpr SRange kRadiusX100{10, 20000};

constexpr float kSmallestBarSize = 0.1F;
constexpr int kMiddleBarSize = 20;
constexpr int kLargestBarSize = 200;

} // namespace

CCurrentPen::CCurrentPen(CChangeNotifier& changes) : m_changes(changes), m_stroke(kOwnStrokeVersion) {
    m_stroke.loadDefaults(m_stroke.penType());
    m_shape.setParametric(m_render.getShapeParams());
}

void CCurrentPen::togglePenMode() {
    m_penMode = isBrushMode() ? eEngineLevel::DabStepper : eEngineLevel::PenMethod;
    m_changes.post(eChange::PenMode);
}

void CCurrentPen::editStroke(const std::function<void(TStroke&)>& edit) {
    edit(m_stroke);
    pushAll();
}

// The stroke has the valid switches, so they are laid over a copy and m_method stays as it is.
SPenMethodRec CCurrentPen::method() const {
    SPenMethodRec record = m_method;
    record.takeStrokeSwitches(m_stroke);
    return record;
}

void CCurrentPen::editMethod(const std::function<void(SPenMethodRec&)>& edit) {
    const int formerOpacity = m_method.stroke.opacity;
    // Brings in the stroke's switches first, or applyToneFlags would write outdated ones back
    // after an edit that never touched them.
    m_method = method();
    edit(m_method);
    applyToneFlags(m_method);
    // Only a changed percentage reaches the stroke, so other edits do not coarsen a finer opacity
    // set through setOpacity.
    if (isBrushMode() && m_method.stroke.opacity != formerOpacity)
        m_stroke.setOpacity(m_method.stroke.getStrokeOpacity());
    pushAll();
}

void CCurrentPen::setMethodName(std::string name) {
    m_methodName = std::move(name);
    pushAll();
}

void CCurrentPen::setMethodIcon(const TMTC* icon) {
    m_methodIcon = icon ? *icon : TMTC();
    pushAll();
}

void CCurrentPen::setMethod(const CPenMethodObj& method) {
    if (!method.isValid()) return;
    m_method = *method.getMethodRec();
    m_methodName = method.name();
    if (method.hasShape()) m_shape.assign(*method.shape());
    applyToneFlags(m_method);
    if (isBrushMode()) m_stroke.setOpacity(m_method.stroke.getStrokeOpacity());
    // Its pushAll serves the whole method, so the pen change is posted once, with all parts in
    // place.
    setMethodIcon(method.iconSmall());
}

void CCurrentPen::editShape(const std::function<void(CPenShapeObj&)>& edit) {
    edit(m_shape);
    pushAll();
}

void CCurrentPen::takeShape(const CPenShapeObj& shape) {
    if (m_shape.assign(shape)) pushAll();
}

void CCurrentPen::setOpacity(float opacity) {
    m_stroke.setOpacity(opacity);
    // Truncated to whole percent but at least 1: 0.506 becomes 50, and 0.004 becomes 1. The stroke
    // keeps the finer value.
    m_method.stroke.setStrokeOpacityPct(std::max(1, truncToInt(double{m_stroke.getOpacity()} * 100)));
    pushAll();
}

void CCurrentPen::setOpacityPct(int percent) {
    m_method.stroke.setStrokeOpacityPct(clampInt(percent, 1, 100));
    m_stroke.setOpacity(m_method.stroke.getStrokeOpacity());
    pushAll();
}

// The unit depends on the tip: percent for an image, else hundredths of the radius, so 12.5 is
// 1250.
int CCurrentPen::getSizeValue() const {
    return m_shape.isImageTip() ? m_shape.sizePct() : m_shape.getRadiusX100();
}

bool CCurrentPen::setSizeValue(int value) {
    const SRange range = m_shape.isImageTip() ? m_shape.sizeRange() : kRadiusX100;
    // Clamped before the comparison, so asking for 25000 at a radius of 200 changes nothing and
    // gives false.
    value = clampInt(value, range.low, range.high);
    if (value == getSizeValue()) return false;
    if (m_shape.isImageTip()) {
        m_shape.setImageSize(value);
    } else {
        // Edits a copy of the size, so that its other values are kept.
        SPenSize size = m_shape.params().size;
        size.setPenRadiusX100(value);
        m_shape.setSize(size);
    }
    pushAll();
    return true;
}

float CCurrentPen::getSizeDisplay() const {
    return m_shape.isImageTip() ? static_cast<float>(m_shape.sizePct()) : m_shape.getRadius();
}

void CCurrentPen::applyToneFlags(const SPenMethodRec& record) {
    m_stroke.setUseTone(record.useTone);
    m_stroke.setUseGradation(record.useGradation);
}

void CCurrentPen::pushAll() {
    m_render.setModeAndParams(m_method.mode);
    m_render.attachShape(m_shape, kAllShapeParts);
    // Posted last, so that listeners find the renderer already updated.
    m_changes.post(eChange::Pen);
}

// Each half of the bar is linear, the lower one up to 20 and the upper one up to 200. With a
// length of 200, position 50 gives 50 * 20 / 100 = 10, and 150 gives 50 * 180 / 100 + 20 = 110.
// Lengths below 2 are settled by the first two tests, so `half` is never 0 as a divisor.
float penSizeFromBarPos(int position, int length) {
    if (position <= 0) return kSmallestBarSize;
    if (position >= length) return kLargestBarSize;
    const int half = length / 2;
    const double size = position > half
                            ? double(position - half) * (kLargestBarSize - kMiddleBarSize) / half + kMiddleBarSize
                            : double(position) * kMiddleBarSize / half;
    return static_cast<float>(size);
}

// The way back, truncated to a whole position: with a length of 200, size 10 gives 50 and 110
// gives 100 + 100 * 90 / 180 = 150.
int barPosFromPenSize(int length, float size) {
    if (size <= kSmallestBarSize) return 0;
    if (size >= kLargestBarSize) return length;
    const int half = length / 2;
    if (size <= kMiddleBarSize) return truncToInt(double{size} * half / kMiddleBarSize);
    return truncToInt(half + half * (double{size} - kMiddleBarSize) / (kLargestBarSize - kMiddleBarSize));
}

} // namespace pictarelle
