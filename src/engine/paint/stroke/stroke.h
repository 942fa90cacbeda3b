// The pen settings that a stroke is drawn with. The program has one as its current pen; a replay has its own.
#pragma once

#include "engine/paint/engine_level.h"
#include "engine/paint/stroke/pen_type.h"
#include "engine/paint/stroke/stroke_state.h"

#include <cstdint>

namespace pictarelle {

struct SPaintTarget;

class TStroke {
public:
    // The program's own pen is of version 2; a replay takes the version from each recorded stroke.
    explicit TStroke(int strokeVersion = 0) : m_strokeVersion(strokeVersion) {}

    int strokeVersion() const { return m_strokeVersion; }
    void setStrokeVersion(int version) { m_strokeVersion = version; }

    // Set by the setters below that are said to mark it, when the value differs.
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    uint32_t color() const { return m_color; }
    uint32_t subColor() const { return m_subColor; }
    int layerIndex() const { return m_layerIndex; }
    ePenType penType() const { return m_penType; }
    float minSize() const { return m_minSize; } // Percent of the width.
    float width() const { return m_width; }     // A radius, in pixels.
    float gamma() const { return m_gamma; }
    float effect() const { return m_effect; }
    float env() const { return m_env; }
    float speed() const { return m_speed; }
    bool ifSize() const { return m_ifSize; }
    bool ifTransparency() const { return m_ifTransparency; }
    bool ifEdge() const { return m_ifEdge; }
    bool useTone() const { return m_useTone; }
    bool useGradation() const { return m_useGradation; }
    bool keepAlpha() const { return m_keepAlpha; }
    bool noSmoothing() const { return m_noSmoothing; }
    bool shapeStroke() const { return m_shapeStroke; } // A line or shape tool draws the stroke.
    uint8_t airMap() const { return m_airMap; }
    // The last airMap that named a falloff.
    int falloffShape() const { return m_falloffShape; }

    // The level is that of the picture concerned: the segment drawer paints at full opacity.
    float getOpacity(eEngineLevel level = eEngineLevel::DabStepper) const;
    uint8_t getOpacity255(eEngineLevel level = eEngineLevel::DabStepper) const;
    float getPenSpacing() const;
    float sizeAtPressure(float pressure) const;

    // These mark the stroke changed. Those that return a bool tell whether the value differed.
    void setColor(uint32_t color) { mark(m_color, color); }
    void setPenType(ePenType type) { mark(m_penType, type); }
    void setMinSize(float percent) { mark(m_minSize, percent); }
    void setWidth(float width);
    void setGamma(float gamma);
    void setEffect(float effect) { mark(m_effect, effect); }
    void setEnv(float env) { mark(m_env, env); }
    void setSpeed(float speed) { mark(m_speed, speed); }
    void setIfSize(bool on) { mark(m_ifSize, on); }
    void setIfTransparency(bool on) { mark(m_ifTransparency, on); }
    void setIfEdge(bool on) { mark(m_ifEdge, on); }
    bool setUseTone(bool on) { return mark(m_useTone, on); }
    bool setUseGradation(bool on) { return mark(m_useGradation, on); }

    // These do not.
    void assignColor(uint32_t color) { m_color = color; }
    void setSubColor(uint32_t color) { m_subColor = color; }
    void setLayerIndex(int index) { m_layerIndex = index; }
    void setOpacity(float opacity);
    void setPenSpacing(float spacing);
    bool setKeepAlpha(bool on);
    void setNoSmoothing(bool on) { m_noSmoothing = on; }
    void setShapeStroke(bool on) { m_shapeStroke = on; }
    void setAirMap(uint8_t shape);
    void addMinSize(float delta);
    void addWidth(float delta);
    void addEffect(float delta);
    void addEnv(float delta);
    void addSpeed(float delta);

    // For numbers that come from the settings or from an event, which the plain setters would take unchecked.
    void loadMinSize(float percent);
    void loadEffect(float effect);
    void loadEnv(float env);
    void loadSpeed(float speed);
    // Unlike setGamma this keeps any exponent that makes sense, 0 included.
    void loadGamma(float gamma);

    bool hasMinSize() const { return penTypeHas(m_penType, kPenMinSize); }
    bool hasWidth() const { return true; }
    bool hasGamma() const { return true; }
    bool hasIfSize() const { return penTypeHas(m_penType, kPenIfSize); }
    bool hasIfTransparency() const { return penTypeHas(m_penType, kPenIfTransparency); }
    bool hasIfEdge() const { return penTypeHas(m_penType, kPenIfEdge); }
    bool hasEffect() const { return penTypeHas(m_penType, kPenEffect); }
    bool hasEnv() const { return penTypeHas(m_penType, kPenEnv); }
    bool hasSpeed() const { return penTypeHas(m_penType, kPenSpeed); }
    bool canUseTone() const { return penTypeHas(m_penType, kPenTone); }
    bool canUseGradation() const { return penTypeHas(m_penType, kPenGradation); }

    SPenSettingRecord record() const;
    // None of these changes the pen type itself.
    void loadRecord(const SPenSettingRecord& record);
    void loadDefaults(ePenType type);
    // With `apply` the type's defaults come first. A value that the slot lacks is left as it is.
    void loadSetting(const ISettingsStore& store, ePenType type, int slot, bool apply);
    void saveSetting(ISettingsStore& store, ePenType type, int slot,
                     eEngineLevel level = eEngineLevel::DabStepper) const;

    // A stroke of the two older engines, in canvas coordinates; older/stroke_drawers.h draws it. Beginning draws
    // nothing but lets the pen pick up what it needs from the target's image: at the point itself, or moved by the
    // layer's offset.
    void beginAt(const SPaintTarget& target, const SStrokePoint& point);
    void beginAtLayer(const SPaintTarget& target, const SStrokePoint& point);
    void pushPoint(const SStrokePoint& point);
    // Sets points 1 and 2, between which the next segment is drawn.
    void setSegment(const SStrokePoint& end, const SStrokePoint& start);
    // Index 0..7, newest first.
    const SStrokePoint& getPoint(size_t index) const { return m_state.points.at(index); }
    const SStrokePoint& getLastPoint() const { return getPoint(0); }
    void updateBoxes();
    // Both are widened to even coordinates, and are empty until a segment has been drawn.
    SRect getSegmentRect() const;
    SRect getStrokeRect() const;

    // What the engines carry from one dab to the next.
    SStrokeState& state() { return m_state; }
    const SStrokeState& state() const { return m_state; }
    void setTravel(float travel) { m_state.travel = travel; }
    void addTravel(float distance) { m_state.travel += distance; }

private:
    void beginState(const SStrokePoint& point);
    void beginType(const TMTC& image, SPointF at);

    template <class T> bool mark(T& setting, T value) {
        if (setting == value) return false;
        setting = value;
        m_changed = true;
        return true;
    }

    int m_strokeVersion;
    int m_layerIndex = 0;
    uint32_t m_color = 0;
    uint32_t m_subColor = 0xFFFFFF;
    ePenType m_penType = ePenType::Pen;
    float m_opacity = 1;
    float m_minSize = 0;
    float m_width = 0;
    float m_gamma = 1;
    float m_effect = 0;
    float m_env = 0;
    float m_speed = 0;
    float m_penSpacing = 0;
    uint8_t m_airMap = 3;
    uint8_t m_falloffShape = 3;
    bool m_ifSize = false;
    bool m_ifTransparency = false;
    bool m_ifEdge = false;
    bool m_useTone = false;
    bool m_useGradation = false;
    bool m_keepAlpha = false;
    bool m_noSmoothing = false;
    bool m_shapeStroke = false;
    bool m_changed = false;
    SStrokeState m_state;
};

} // namespace pictarelle
