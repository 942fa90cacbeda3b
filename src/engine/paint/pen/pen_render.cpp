// The renderer's settings and measures; its dabs are in pen_kernels.cpp.
#include "engine/paint/pen/pen_render.h"

#include "engine/paint/stroke/stroke.h"

namespace pictarelle {

CPenRender::CPenRender() {
    m_tip.setAntiAlias(true);
}

bool CPenRender::setMode(const SPenMode& mode) {
    return setModeFields({mode.kind, mode.placedTip, mode.pencil, mode.subKind});
}

bool CPenRender::setModeFields(const SModeFields& fields) {
    const SPenMode before = m_mode;
    m_mode.kind = fields.kind.value_or(m_mode.kind);
    m_mode.placedTip = fields.placedTip.value_or(m_mode.placedTip);
    m_mode.pencil = fields.pencil.value_or(m_mode.pencil);
    m_mode.subKind = fields.subKind.value_or(m_mode.subKind);
    return m_mode != before;
}

bool CPenRender::setModeParams(const SPenMode& mode, unsigned pairs) {
    const SPenMode before = m_mode;
    for (size_t index = 0; index < mode.params.size(); ++index)
        if (pairs >> (index / 2) & 1) m_mode.params[index] = mode.params[index];
    return m_mode != before;
}

bool CPenRender::setModeAndParams(const SPenMode& mode, unsigned pairs) {
    const bool modeChanged = setMode(mode);
    return setModeParams(mode, pairs) || modeChanged;
}

bool CPenRender::setShapeParams(const SPenShapeParam& params) {
    const bool changed = params != getShapeParams();
    setProfile(params.control);
    setPenSize(params.size);
    setAliasThreshold(params.aliasThreshold);
    return changed;
}

void CPenRender::attachShape(const CPenShapeObj& shape, SShapeParts take) {
    m_imageTip = shape.isImageTip() ? std::optional(shape) : std::nullopt;
    m_imageSizePct = m_imageTip ? shape.sizePct() : 0;
    if (take.profile) setProfile(shape.params().control);
    if (take.size) setPenSize(shape.params().size);
    if (take.alias) setAliasThreshold(shape.params().aliasThreshold);
}

void CPenRender::takeStrokeColors(const TStroke& stroke) {
    m_colors = {stroke.color(), stroke.subColor()};
}

int CPenRender::modeParam(size_t index) const {
    return std::min<int>(m_mode.params[index], 100);
}

float CPenRender::penRadius() const {
    return clampFloat(m_size.getPenRadius(), 0, kLargestTipRadius);
}

float CPenRender::getDabSize() const {
    return m_imageTip ? static_cast<float>(m_imageSizePct) : penRadius();
}

float CPenRender::getMinDabSize(float size) const {
    const int minimum = clampInt(m_size.minimum, 0, 1000);
    if (!m_imageTip) return size * static_cast<float>(minimum) / 1000;
    const int smallest = m_imageTip->sizeRange().low;
    const int wholePct = smallest + minimum / 10 * (m_imageTip->sizePct() - smallest) / 100;
    return static_cast<float>(wholePct);
}

float CPenRender::getDabInterval(float spacing, float size) const {
    if (!m_imageTip) return spacing * size;
    return spacing * static_cast<float>(m_imageTip->longerSide() * m_imageTip->sizePct()) * 0.01f;
}

SSize CPenRender::getDabExtent(float size) const {
    if (!m_imageTip) return {ceilToInt(size), ceilToInt(size)};
    const SSize half = imageTipHalfSize(*m_imageTip, m_imageTip->sizePct());
    return {fixCeil(half.width), fixCeil(half.height)};
}

void CPenRender::prepareStroke(TStroke& stroke, const TMTC& image, SPointF at) {
    m_imageSizePct = m_imageTip ? m_imageTip->sizePct() : 0;
    SStrokeState& state = stroke.state();
    state.patches.reset();
    switch (m_mode.kind) {
    case ePenKind::Watercolor: state.watercolor.pickUp(image, at, m_colors[0], modeParam(0), plotNormal); break;
    case ePenKind::Knife:
    case ePenKind::Fingertip: state.patches.grabPatchStart(image, at, penRadius()); break;
    case ePenKind::DodgeBurn:
        state.lightness.buildLightnessTable(lightnessExponent(modeParam(0), m_mode.subKind == kSubKindLighten));
        break;
    default: break;
    }
}

void CPenRender::restoreImageSize() {
    if (m_imageTip) m_imageTip->setImageSize(m_imageSizePct);
}

} // namespace pictarelle
