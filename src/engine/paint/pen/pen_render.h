// A pen method's dabs: what the pen mode does to the canvas, applied wherever the pen shape's tip covers it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/pen/pen_mode.h"
#include "engine/paint/pen/pen_shape.h"
#include "engine/paint/pen/pen_shape_obj.h"

#include <array>
#include <optional>
#include <vector>

namespace pictarelle {

class CBlockVMTC;
class CPenTC;
class CPlotChain;
class TChannel;
class TMTC;
class TStroke;

struct SDab {
    SPointF center{};
    float size = 1; // A radius in pixels; for an image tip, a percentage.
    float opacity = 1;
};

// What the kinds other than the airbrush need beside the dab itself.
struct SDabContext {
    TStroke& stroke; // Carries the colours and patches that the pen has picked up.
    const CBlockVMTC* blurSource = nullptr;
    uint32_t neutralColor = 0xFFFFFF;
    bool watercolorTakesDabOpacity = false; // Otherwise it takes the stroke's.
};

// The parts of a pen shape that the renderer takes over when the shape is attached.
struct SShapeParts {
    bool profile = false;
    bool size = false;
    bool alias = false;
};
inline constexpr SShapeParts kAllShapeParts{true, true, true};

// Bits for setModeParams: each stands for a pair of parameters.
inline constexpr unsigned kAllModeParams = 7;

// Setters that return a bool tell whether anything changed. They keep values as given, for the event log to record;
// what is out of range is clamped when a dab is drawn.
class CPenRender {
public:
    CPenRender();

    const SPenMode& getMode() const { return m_mode; }
    // Leaves the parameters.
    bool setMode(const SPenMode& mode);
    struct SModeFields {
        std::optional<ePenKind> kind = {};
        std::optional<bool> placedTip = {};
        std::optional<bool> pencil = {};
        std::optional<uint8_t> subKind = {};
    };
    bool setModeFields(const SModeFields& fields);
    bool setModeParams(const SPenMode& mode, unsigned pairs = kAllModeParams);
    bool setModeAndParams(const SPenMode& mode, unsigned pairs = kAllModeParams);

    SPenShapeParam getShapeParams() const { return {m_tip.profile().control(), m_size, m_aliasThreshold}; }
    bool setShapeParams(const SPenShapeParam& params);
    bool setProfile(const SProfileCtrl& control) { return m_tip.setProfile(control); }
    bool setPenSize(const SPenSize& size) { return std::exchange(m_size, size) != size; }
    bool setAliasThreshold(uint32_t threshold) { return std::exchange(m_aliasThreshold, threshold) != threshold; }
    // The renderer paints with a snapshot of an image tip, so the shape need not outlive this call and is never
    // changed.
    void attachShape(const CPenShapeObj& shape, SShapeParts take);
    bool usesImageTip() const { return m_imageTip.has_value(); }
    const CGradeMapObj& profile() const { return m_tip.profile(); }
    CPenShape& tip() { return m_tip; }

    // The drawing colour and the second colour.
    const std::array<uint32_t, 2>& colors() const { return m_colors; }
    void takeStrokeColors(const TStroke& stroke);

    // Sizes are in SDab's unit. An image tip answers by the percentage of its last dab, as recordings expect.
    float getDabSize() const;
    float getMinDabSize(float size) const;
    float getDabInterval(float spacing, float size) const;
    // Half the width and height, in pixels, of what the last dab, of that size, can have touched.
    SSize getDabExtent(float size) const;

    // The mode's start-of-stroke step, such as picking up the canvas colour.
    void prepareStroke(TStroke& stroke, const TMTC& image, SPointF at);
    // Each returns whether a dab was drawn. Without a context only the airbrush draws, which is all a preview needs.
    bool drawDab(TMTC& image, const CPlotChain& chain, const SDab& dab, uint32_t color,
                 const SDabContext* context = nullptr);
    bool drawPencilDab(TChannel& channel, const CPlotChain& chain, const SDab& dab, uint8_t value);
    // Whether placed tips are anti-aliased along columns instead of rows.
    void setScanAlongY(bool on) { m_scanAlongY = on; }
    // Gives an image tip back the percentage that it began the stroke with.
    void restoreImageSize();

private:
    // A dab made ready to draw, in 16.16.
    struct SPlacedDab {
        SPoint center;
        SSize radius;
        int32_t opacity;
        SEdges box;  // In pixels, clipped to the target.
        SPoint clip; // How far clipping moved the box's corner.
    };

    int modeParam(size_t index) const;
    float penRadius() const;
    std::optional<SPlacedDab> placeDab(const SDab& dab, SSize target, bool placedTip, bool scanAlongY);
    bool buildParametricTip(const SPlacedDab& dab, bool placedTip, bool scanAlongY);
    template <class RowFn> void forEachCoverageRow(const SPlacedDab& dab, RowFn&& plotRow);

    bool drawKernel(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, float size, uint32_t color,
                    const SDabContext& context);
    bool drawPlain(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, uint32_t color);
    bool drawWatercolor(TMTC& image, const CPlotChain& chain, SPlacedDab dab, uint32_t color,
                        const SDabContext& context);
    bool drawBlur(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, float size, const SDabContext& context);
    bool drawPatch(TMTC& image, const CPlotChain& chain, const SPlacedDab& dab, uint32_t color, const CPenTC* patch);

    SPenMode m_mode;
    SPenSize m_size;
    uint32_t m_aliasThreshold = 0;
    std::array<uint32_t, 2> m_colors{0xFFFFFF, 0};
    CPenShape m_tip;
    std::optional<CPenShapeObj> m_imageTip;
    int m_imageSizePct = 0;
    bool m_scanAlongY = false;

    // Kept between dabs only to save allocations.
    std::vector<int32_t> m_levelRow;
    std::vector<uint8_t> m_coverageRow;
    std::vector<uint32_t> m_colorRow;
};

} // namespace pictarelle
