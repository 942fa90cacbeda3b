// The pen that the user paints with: the stroke's settings, the pen method and shape as they are being edited, and the
// renderer. Every change made here reaches the renderer and the active picture at once, and is posted as eChange::Pen.
#pragma once

#include "engine/core/raster.h"
#include "engine/paint/method/pen_method_rec.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"

#include <functional>
#include <string>

namespace pictarelle {

class CChangeNotifier;
class CPenMethodObj;

class CCurrentPen {
public:
    explicit CCurrentPen(CChangeNotifier& changes);

    // DabStepper paints with the stroke's settings, PenMethod with the method and the shape.
    eEngineLevel penMode() const { return m_penMode; }
    bool isBrushMode() const { return m_penMode == eEngineLevel::PenMethod; }
    void togglePenMode();

    // Pictures paint with these two. Settings that a window shows are changed through editStroke.
    TStroke& stroke() { return m_stroke; }
    const TStroke& stroke() const { return m_stroke; }
    CPenRender& render() { return m_render; }
    void editStroke(const std::function<void(TStroke&)>& edit);

    // Its tone and gradation switches are the stroke's.
    SPenMethodRec method() const;
    const std::string& methodName() const { return m_methodName; }
    // Not valid when the method has none.
    const TMTC& methodIcon() const { return m_methodIcon; }
    // In brush mode, a new opacity becomes the stroke's too.
    void editMethod(const std::function<void(SPenMethodRec&)>& edit);
    void setMethodName(std::string name);
    // Null for none.
    void setMethodIcon(const TMTC* icon);
    // Takes its record, name, small icon and, if it has one, its shape.
    void setMethod(const CPenMethodObj& method);

    const CPenShapeObj& shape() const { return m_shape; }
    void editShape(const std::function<void(CPenShapeObj&)>& edit);
    void takeShape(const CPenShapeObj& shape);

    // The stroke's, which is what paints. The method follows in whole percents.
    float opacity() const { return m_stroke.getOpacity(); }
    void setOpacity(float opacity);
    // Exactly this percentage for the method, where setOpacity could truncate it to one less.
    void setOpacityPct(int percent);

    // The shape's size: an image tip's percentage, else the radius in hundredths of a pixel. The setter clamps it, and
    // tells whether it changed.
    int getSizeValue() const;
    bool setSizeValue(int value);
    // The same with the radius in pixels.
    float getSizeDisplay() const;

private:
    void applyToneFlags(const SPenMethodRec& record);
    void pushAll();

    CChangeNotifier& m_changes;
    eEngineLevel m_penMode = eEngineLevel::PenMethod;
    TStroke m_stroke;
    CPenRender m_render;
    SPenMethodRec m_method;
    std::string m_methodName = "user defined name";
    TMTC m_methodIcon;
    CPenShapeObj m_shape;
};

// The scale of the size bars, of which the first half covers radii up to 20 pixels and the second the rest up to 200.
inline constexpr int kSizeBarLength = 80;
float penSizeFromBarPos(int position, int length = kSizeBarLength);
int barPosFromPenSize(int length, float size);

} // namespace pictarelle
