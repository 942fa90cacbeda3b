// The colour halftone kernel of scatter.h: each of red, green and blue is redrawn as a screen of dots on white.
#include "engine/core/parallel.h"
#include "engine/core/vectorize.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/newer/scatter.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kMaxDotSize = 1024;
// The screens' dots are found in strips, each walk along the spiral listing at most about so many, so that small dots
// on a large layer need no list of all of them. A strip is at least a fixed height.
constexpr int64_t kMostDotsListed = int64_t{1} << 22;
constexpr int kLowestStrip = 1024;

// Three screens of dots that lie twice their size apart along both axes of the spiral.
int stripHeight(const SEdges& work, int dotSize) {
    const int64_t rows = kMostDotsListed * 2 * dotSize * dotSize / (3 * int64_t{work.width()});
    return static_cast<int>(std::clamp<int64_t>(rows, kLowestStrip, std::max(kLowestStrip, work.height())));
}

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

// The dots of the three screens that touch one strip of the work rectangle, and the ink that they put on its bands.
// Ink only ever takes a channel down to 0, so the dots may be inked in any order, and each band on its own.
class CHalftoneStrip {
public:
    CHalftoneStrip(const SFltContext& context, int dotSize) : m_context(context), m_dotSize(dotSize) {
        m_bandsOf.resize(static_cast<size_t>(bandOf(context.workRect.bottom - 1) + 1));
    }

    // The dots lie on a square spiral around the middle of the filter rectangle.
    void addScreen(SPlane plane) {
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
                addDot(point, plane.shift);
                point = {point.x + step.x, point.y + step.y};
            }
        }
    }

    // A cone of ink with a slope of 255 a pixel, as deep as the area around it is dark. Transparency counts as black.
    void findDepths() {
        parallelFor(std::ssize(m_dots), grainFor(int64_t{4} * m_dotSize * m_dotSize), [&](int64_t first, int64_t end) {
            for (SDot& dot : std::span(m_dots).subspan(first, end - first)) {
                SEdges box = boxOf(dot.center);
                intersectEdges(box, m_context.filterRect);
                dot.depth = m_dotSize * (255 - static_cast<uint8_t>(averageColor(m_context.source, box) >> dot.shift));
            }
        });
    }

    // White paper with the band's share of every dot's ink.
    TMTC inkedBand(const SEdges& band) const {
        TMTC paper = requireMemory(TMTC(edgesSize(band)));
        paper.fillAll(kOpaqueWhite);
        const int firstBand = bandOf(band.top);
        for (int index = firstBand; index <= bandOf(band.bottom - 1); ++index)
            for (const int number : m_bandsOf[index]) {
                const SDot& dot = m_dots[number];
                // A dot that reaches into an earlier band of these is inked there.
                if (index > firstBand && bandOf(drawnBox(dot.center).top) < index) continue;
                ink(paper, band, dot);
            }
        return paper;
    }

private:
    struct SDot {
        SPointF center;
        int shift; // Of the plane's byte in a pixel.
        int depth = 0;
    };

    SEdges boxOf(SPointF center) const {
        const double x = center.x, y = center.y;
        return {truncToInt(x - m_dotSize), truncToInt(y - m_dotSize), ceilToInt(x + m_dotSize),
                ceilToInt(y + m_dotSize)};
    }
    // Empty for a dot beside the work rectangle.
    SEdges drawnBox(SPointF center) const {
        SEdges drawn = boxOf(center);
        if (!intersectEdges(drawn, m_context.workRect)) return {};
        return drawn;
    }
    int bandOf(int y) const { return (y - m_context.workRect.top) / CBlockVMTC::kSide; }

    void addDot(SPointF center, int shift) {
        const SEdges drawn = drawnBox(center);
        if (drawn.isEmpty()) return;
        for (int index = bandOf(drawn.top); index <= bandOf(drawn.bottom - 1); ++index)
            m_bandsOf[index].push_back(static_cast<int>(m_dots.size()));
        m_dots.push_back({center, shift});
    }

    void ink(TMTC& paper, const SEdges& band, const SDot& dot) const {
        SEdges drawn = drawnBox(dot.center);
        if (!intersectEdges(drawn, band)) return;
        const double x = dot.center.x, y = dot.center.y;
        for (int row = drawn.top; row < drawn.bottom; ++row) {
            const auto down = static_cast<float>(std::abs(row - y) - 0.5);
            const std::span<uint32_t> pixels = paper.row(row - band.top);
            inkRow(pixels.subspan(drawn.left - band.left, drawn.width()), {drawn.left, x, down, dot.depth, dot.shift});
        }
    }

    const SFltContext& m_context;
    int m_dotSize;
    std::vector<SDot> m_dots;
    // The dots that touch each row of blocks of the strip, from its top.
    std::vector<std::vector<int>> m_bandsOf;
};

} // namespace

bool colorHalftoneKernel(const SFltContext& context, const SFltHalftone& params) {
    if (!inRange(params.dotSize, 1, kMaxDotSize)) return false;
    const int height = stripHeight(context.workRect, params.dotSize);
    for (int top = context.workRect.top; top < context.workRect.bottom; top += height) {
        SFltContext part = context;
        part.workRect.top = top;
        part.workRect.bottom = std::min(top + height, context.workRect.bottom);
        CHalftoneStrip strip(part, params.dotSize);
        for (const SPlane plane : {SPlane{0, params.blueAngle}, {8, params.greenAngle}, {16, params.redAngle}})
            strip.addScreen(plane);
        strip.findDepths();
        plotBands(part, eFilterPlot::KeepAlpha, [&](const SEdges& band) {
            return [top = band.top, paper = strip.inkedBand(band)](const SFilterRow& row) {
                std::ranges::copy(paper.row(row.y - top), row.colors.begin());
            };
        });
    }
    return true;
}

} // namespace pictarelle
