/*
 * Limits, loads and saves the pen settings of a stroke. Settings travel as one SPenSettingRecord:
 * loadSetting fills it from the current or default values, lets the store replace some, and hands
 * it to loadRecord, which brings the numbers into range. Setters that go through mark raise the
 * changed flag, while direct assignments leave it alone.
 */
#include "engine/paint/stroke/stroke.h"

#include "engine/io/settings_store.h"
#include "engine/paint/plot/plot_tables.h"

#include <array>
#include <utility>

namespace pictarelle {
namespace {

struct SLimits {
    float low;
    float high;

    // NaN gives the lower limit.
    constexpr float clamp(float value) const { return value > high ? high : value >= low ? value : low; }
};

constexpr SLimits kPercent{0, 100};
constexpr SLimits kWidth{0.1f, 200};
constexpr SLimits kGamma{0.01f, 6};
constexpr SLimits kOpacity{0.01f, 1};
constexpr SLimits kSpacing{0.02f, 2};

// A type without a falloff leaves the stroke's airMap alone.
constexpr int kNoAirMap = -1;

// Fields that are not named here or in the tables below keep the initial values of
// SPenSettingRecord.
constexpr SPenSettingRecord kBareDefaults{.airMap = kNoAirMap};
constexpr SPenSettingRecord kDodgeBurnDefaults{.minSize = 60,
                                               .width = 25,
                                               .effect = 50,
                                               .ifSize = true,
                                               .ifTransparency = true,
                                               .opaque = 0.2f,
                                               .penSpacing = 0.15f,
                                               .airMap = 1};

// loadDefaults indexes this by the number of the pen type, so the rows must keep the order of
// ePenType. A row too few would still compile and leave the last type with plain initial values.
constexpr std::array<SPenSettingRecord, kPenTypeCount> kDefaults{{
    {.minSize = 75, .width = 1, .ifSize = true, .ifTransparency = true, .airMap = kNoAirMap},
    {.minSize = 33.3f,
     .width = 16,
     .effect = 65,
     .env = 40,
     .speed = 30,
     .ifSize = true,
     .ifTransparency = true,
     .airMap = kNoAirMap},
    {.minSize = 100, .width = 12, .effect = 10, .airMap = kNoAirMap},
    {.minSize = 100, .width = 12, .ifTransparency = true, .ifEdge = true, .airMap = kNoAirMap},
    kBareDefaults,
    {.minSize = 60,
     .width = 30,
     .ifSize = true,
     .ifTransparency = true,
     .opaque = 0.1f,
     .penSpacing = 0.15f,
     .airMap = 3},
    {.minSize = 60, .width = 15, .ifTransparency = true, .opaque = 0.6f, .penSpacing = 0.04f, .airMap = 3},
    kDodgeBurnDefaults,
    kDodgeBurnDefaults,
}};

} // namespace

float TStroke::getOpacity(eEngineLevel level) const {
    return level == eEngineLevel::SegmentDrawer ? 1.0f : m_opacity;
}

uint8_t TStroke::getOpacity255(eEngineLevel level) const {
    // The fraction is cut, not rounded: 0.5 gives 127.
    return static_cast<uint8_t>(getOpacity(level) * 255.0);
}

float TStroke::getPenSpacing() const {
    // A spacing that belongs to the pen type wins over the stored one. The lower limit also covers
    // m_penSpacing before it is set, when it is 0.
    return std::max(kSpacing.low, getPenTypeSpacing(m_penType).value_or(m_penSpacing));
}

float TStroke::sizeAtPressure(float pressure) const {
    if (!hasMinSize() || !m_ifSize) return m_width;
    // With width 16 and a minimum of 50 percent, the smallest size is 8, and pressure 0.5 gives
    // 12. The pressure is not clamped here, so callers must pass 0..1.
    const double smallest = double{m_width} * m_minSize / 100;
    return static_cast<float>(smallest + pressure * (m_width - smallest));
}

void TStroke::setWidth(float width) {
    mark(m_width, width);
    // Runs even when the value is equal, so a fresh stroke whose width is set to 0 goes to 0.1.
    m_width = kWidth.clamp(m_width);
}

void TStroke::setGamma(float gamma) {
    // An equal value is not clamped, so an exponent of 0 taken in by loadGamma survives
    // setGamma(0).
    if (mark(m_gamma, gamma)) m_gamma = kGamma.clamp(m_gamma);
}

void TStroke::setOpacity(float opacity) {
    m_opacity = kOpacity.clamp(opacity);
}

void TStroke::setPenSpacing(float spacing) {
    m_penSpacing = kSpacing.clamp(spacing);
}

bool TStroke::setKeepAlpha(bool on) {
    return std::exchange(m_keepAlpha, on) != on;
}

void TStroke::setAirMap(uint8_t shape) {
    m_airMap = shape;
    // Other numbers are still stored in m_airMap, but the falloff shape stays at the last one
    // below kAirMapCount.
    if (shape < kAirMapCount) m_falloffShape = shape;
}

void TStroke::addMinSize(float delta) {
    m_minSize = kPercent.clamp(m_minSize + delta);
}

void TStroke::addWidth(float delta) {
    m_width = kWidth.clamp(m_width + delta);
}

void TStroke::addEffect(float delta) {
    m_effect = kPercent.clamp(m_effect + delta);
}

void TStroke::addEnv(float delta) {
    m_env = kPercent.clamp(m_env + delta);
}

void TStroke::addSpeed(float delta) {
    m_speed = kPercent.clamp(m_speed + delta);
}

void TStroke::loadMinSize(float percent) {
    // Clamping before the comparison keeps the changed flag down when the result is the same:
    // loading 150 over 100 changes nothing. It also turns NaN, which would differ from every
    // value, into 0.
    setMinSize(kPercent.clamp(percent));
}

void TStroke::loadEffect(float effect) {
    setEffect(kPercent.clamp(effect));
}

void TStroke::loadEnv(float env) {
    setEnv(kPercent.clamp(env));
}

void TStroke::loadSpeed(float speed) {
    setSpeed(kPercent.clamp(speed));
}

void TStroke::loadGamma(float gamma) {
    // A negative, infinite or NaN exponent becomes 1. This assigns directly, so it does not mark
    // the stroke.
    m_gamma = std::isfinite(gamma) && gamma >= 0 ? gamma : 1;
}

SPenSettingRecord TStroke::record() const {
    // The values are matched by position, so their order must follow the fields of
    // SPenSettingRecord.
    return {m_minSize,        m_width,  m_gamma,   m_effect,       m_env,     m_speed,      m_ifSize,
            m_ifTransparency, m_ifEdge, m_useTone, m_useGradation, m_opacity, m_penSpacing, m_airMap};
}

void TStroke::loadRecord(const SPenSettingRecord& record) {
    loadMinSize(record.minSize);
    setWidth(record.width);
    loadGamma(record.gamma);
    loadEffect(record.effect);
    loadEnv(record.env);
    loadSpeed(record.speed);
    setIfSize(record.ifSize);
    setIfTransparency(record.ifTransparency);
    setIfEdge(record.ifEdge);
    setUseTone(record.useTone);
    setUseGradation(record.useGradation);
    setOpacity(record.opaque);
    setPenSpacing(record.penSpacing);
    // The test comes before the cast, which would turn -1 into shape 255.
    if (record.airMap != kNoAirMap) setAirMap(static_cast<uint8_t>(record.airMap));
}

void TStroke::loadDefaults(ePenType type) {
    loadRecord(isKnownPenType(type) ? kDefaults[static_cast<size_t>(type)] : kBareDefaults);
    // Set outright, because opacity, spacing, gamma and airMap can change in loadRecord without
    // marking the stroke.
    m_changed = true;
}

void TStroke::loadSetting(const ISettingsStore& store, ePenType type, int slot, bool apply) {
    // The defaults must be in place before record() copies the settings below, since they stand in
    // for values that the slot lacks. They stay applied even if no key can be made.
    if (apply) loadDefaults(type);
    const auto key = makePenSettingKey(type, slot, kSettingsRoot);
    if (!key) return;
    SPenSettingRecord values = record();
    readPenSettingValues(store, *key, values);
    loadRecord(values);
}

void TStroke::saveSetting(ISettingsStore& store, ePenType type, int slot, eEngineLevel level) const {
    const auto key = makePenSettingKey(type, slot, kSettingsRoot);
    if (!key) return;
    SPenSettingRecord values = record();
    // What is saved is what takes effect: full opacity for the segment drawer, and the pen type's
    // own spacing where it has one.
    values.opaque = getOpacity(level);
    values.penSpacing = getPenSpacing();
    writePenSettingRecord(store, *key, values);
}

} // namespace pictarelle
