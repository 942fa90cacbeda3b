// The colour halftone kernel of scatter.h: each of red, green and blue is redrawn as a screen of dots on white.
#include "engine/core/vectorize.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/newer/scatter.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kMaxDotSize = 1024;
// The screens are drawn in strips of this height, so that a large layer needs no second copy.
constexpr int kStripHeight = 1024;

struct SPlane {
    int shift; // Of its byte in a pixel.
    int angle;
};

// A row of a dot's cone, from `left` on.
struct SDotRow {
    int left;
    double middle;
    float down;
    int depth, shift;
};

// Built for AVX2 as well, which rounds in one instruction where the plainest processors call a function.
PICTARELLE_VECTORIZE void inkRow(std::span<uint32_t> pixels, SDotRow dot) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto across = static_cast<float>(std::abs(dot.left + static_cast<int>(i) - dot.middle) - 0.5);
        const uint8_t ink = clampByte(dot.depth - roundToInt(double{hypotFloat(across, dot.down)} * 255));
        uint32_t& pixel = pixels[i];
        pixel -= uint32_t{std::min(ink, static_cast<uint8_t>(pixel >> dot.shift))} << dot.shift;
    }
}

class CHalftoneStrip {
public:
    CHalftoneStrip(const SFltContext& context, int dotSize)
        : m_context(context), m_dotSize(dotSize), m_paper(requireMemory(TMTC(edgesSize(context.workRect)))) {
        m_paper.fillAll(kOpaqueWhite);
    }

    // The dots lie on a square spiral around the middle of the filter rectangle.
    void drawScreen(SPlane plane) {
        // A negative angle gains a quarter turn, not a whole one; recordings rely on that.
        const int angle = plane.angle % 360 + (plane.angle % 360 < 0 ? 90 : 0);
        const SEdges& whole = m_context.filterRect;
        const double width = whole.width(), height = whole.height();
        const int lastLeg = ceilToInt(std::sqrt(width * width + height * height) * std::numbers::sqrt2 / m_dotSize) + 1;

        SPointF point{static_cast<float>(whole.left + width / 2), static_cast<float>(whole.top + height / 2)};
        for (int leg = 0; leg <= lastLeg; ++leg) {
            const double radians = degreesToRadians(leg % 4 * 90 + angle);
            const SPointF step{static_cast<float>(std::cos(radians) * 2 * m_dotSize / std::numbers::sqrt2),
                               static_cast<float>(std::sin(radians) * 2 * m_dotSize / std::numbers::sqrt2)};
            for (int dot = 0; dot <= leg / 2; ++dot) {
                halftoneDot(point, plane.shift);
                point = {point.x + step.x, point.y + step.y};
            }
        }
    }

    uint32_t colorAt(int x, int y) const {
        return m_paper.getPixel(x - m_context.workRect.left, y - m_context.workRect.top);
    }

private:
    // A cone of ink with a slope of 255 a pixel, as deep as the area around it is dark. Transparency counts as black.
    void halftoneDot(SPointF center, int shift) {
        const SEdges& work = m_context.workRect;
        const double x = center.x, y = center.y;
        SEdges box{truncToInt(x - m_dotSize), truncToInt(y - m_dotSize), ceilToInt(x + m_dotSize),
                   ceilToInt(y + m_dotSize)};
        SEdges drawn = box;
        if (!intersectEdges(drawn, work)) return;
        intersectEdges(box, m_context.filterRect);
        const int depth = m_dotSize * (255 - static_cast<uint8_t>(averageColor(m_context.source, box) >> shift));

        for (int row = drawn.top; row < drawn.bottom; ++row) {
            const auto down = static_cast<float>(std::abs(row - y) - 0.5);
            const std::span<uint32_t> pixels = m_paper.row(row - work.top);
            inkRow(pixels.subspan(drawn.left - work.left, drawn.width()), {drawn.left, x, down, depth, shift});
        }
    }

    const SFltContext& m_context;
    int m_dotSize;
    TMTC m_paper;
};

} // namespace

bool colorHalftoneKernel(const SFltContext& context, const SFltHalftone& params) {
    if (!inRange(params.dotSize, 1, kMaxDotSize)) return false;
    for (int top = context.workRect.top; top < context.workRect.bottom; top += kStripHeight) {
        SFltContext part = context;
        part.workRect.top = top;
        part.workRect.bottom = std::min(top + kStripHeight, context.workRect.bottom);
        CHalftoneStrip strip(part, params.dotSize);
        for (const SPlane plane : {SPlane{0, params.blueAngle}, {8, params.greenAngle}, {16, params.redAngle}})
            strip.drawScreen(plane);
        plotPoints(part, eFilterPlot::KeepAlpha, [&](int x, int y) { return strip.colorAt(x, y); });
    }
    return true;
}

} // namespace pictarelle
