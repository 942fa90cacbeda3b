/*
 * Builds each pixel by reading the source at a displaced point, so the source itself is never
 * altered on the way. The wave adds two ready-made offsets, one looked up by column and one by
 * row, which keeps the trigonometry out of the pixel loop. The twist turns the arm from its centre
 * to the pixel by an angle that shrinks evenly to nothing at a radius, and remembers the turns of
 * a row for their mirror images.
 */
#include "engine/filters/rendering/distortions.h"

#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/rendering/vectors.h"

#include <algorithm>

namespace pictarelle {
namespace {

// Recordings rely on these short forms of a half and a whole turn.
constexpr double kHalfTurn = 3.14159;
constexpr double kWholeTurn = 6.28318;

eFilterPlot displacementPlot(const SFltContext& context) {
    return context.lockAlpha ? eFilterPlot::KeepAlpha : eFilterPlot::Replace;
}

struct SWaveAxis {
    int length;
    double waves, amplitude;

    // Without waves the angle is 0 throughout, so an amplitude alone gives one constant shift,
    // which still counts while the other axis moves.
    bool isStill() const { return waves * amplitude == 0; }

    // In 16.16. They run round a circle.
    std::vector<SPoint> displacements(double phase) const {
        std::vector<SPoint> table(length);
        for (int i = 0; i < length; ++i) {
            // With a length of 100, two waves and no phase, entry 25 has an angle of 3.14159,
            // which displaces by about minus the amplitude in x and almost nothing in y.
            const double angle = (static_cast<float>(static_cast<double>(i) / length * 2 * kHalfTurn) + phase) * waves;
            table[i] = truncToFix(std::cos(angle) * amplitude, std::sin(angle) * amplitude);
        }
        return table;
    }
};

// From the centre to the further end of an axis.
double furthestReach(int length, int center) {
    // For a length of 100 and a centre at 30, this is 50 + 20 = 70, the distance to the right end.
    const int middle = length / 2;
    return middle + std::abs(static_cast<double>(center) - middle);
}

} // namespace

bool waveLayer(const SFltContext& context, const SFltWave& wave) {
    const SWaveAxis across{context.source.width(), wave.columnWaves, wave.columnAmplitude};
    const SWaveAxis down{context.source.height(), wave.rowWaves, wave.rowAmplitude};
    if (across.isStill() && down.isStill()) return true;
    const std::vector<SPoint> byColumn = across.displacements(wave.phase);
    const std::vector<SPoint> byRow = down.displacements(wave.phase);
    plotPoints(context, displacementPlot(context), [&](int x, int y) {
        return sampleBilinearImage(context.source, SPoint{intToFix(x), intToFix(y)} + byColumn[x] + byRow[y]);
    });
    return true;
}

bool twistLayer(const SFltContext& context, const SFltTwist& twist) {
    if (twist.turns == 0) return true;
    const SSize size = context.source.size();
    const SPoint center{truncToInt(size.width * double{twist.center.x}),
                        truncToInt(size.height * double{twist.center.y})};
    const double reachX = furthestReach(size.width, center.x), reachY = furthestReach(size.height, center.y);
    // Either the nearer of the two reaches, or the distance to the furthest corner, so that the
    // twist spans the whole layer.
    const double radius =
        static_cast<float>(twist.centerOnly ? std::min(reachX, reachY) : std::sqrt(reachX * reachX + reachY * reachY));
    const double centerAngle = static_cast<float>(twist.turns * kWholeTurn);

    // Points as far left of the centre as others are right of it lie as far from it, and so turn by the same angle.
    plotBands(context, displacementPlot(context), [&](const SEdges& band) {
        // The table outlives a row, but no stale entry is read: a mirrored column lies before i
        // and is covered, so this row has already set it.
        return [&,
                turns = std::vector<std::optional<STurn2>>(band.width(), std::nullopt)](const SFilterRow& row) mutable {
            for (int i = 0; i < row.width(); ++i) {
                if (row.coverage[i] == 0) continue;
                const SPointF fromCenter = pointToFloat(SPoint{row.left + i, row.y} - center);
                TVector2 arm{fromCenter.x, fromCenter.y};
                // As an index into the row: with the centre at 50 and the row starting at 10,
                // index 60 is x = 70, whose mirror x = 30 has index 20.
                const int64_t mirrored = int64_t{2} * center.x - row.left - i - row.left;
                if (0 <= mirrored && mirrored < i && row.coverage[mirrored] != 0) {
                    turns[i] = turns[mirrored];
                } else {
                    const double distance = arm.length();
                    turns[i] = distance >= radius ? std::nullopt
                                                  : std::optional(STurn2(centerAngle * (1 - distance / radius)));
                }
                if (!turns[i]) {
                    row.put(i, std::nullopt);
                    continue;
                }
                arm.rotate(*turns[i]);
                row.colors[i] =
                    sampleBilinearImage(context.source, truncToFix(center.x + double{arm.x}, center.y + double{arm.y}));
            }
        };
    });
    return true;
}

} // namespace pictarelle
