/*
 * Makes each pixel's colour from a few samples of the unaltered source and plots it with the alpha
 * kept. Embossing halves the difference between two points on opposite sides of the pixel, while
 * sharpening weighs the pixel against its four direct neighbours.
 */
#include "engine/filters/rendering/neighbourhood.h"

#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/rendering/vectors.h"

namespace pictarelle {

bool embossLayer(const SFltContext& context, const SFltRenderEmboss& params) {
    if (params.amount <= 0) return true;
    TVector2 shift{0, 1};
    shift.rotate(params.angle);
    shift.scale(params.amount);
    const double dx = shift.x, dy = shift.y;
    plotPoints(context, eFilterPlot::KeepAlpha, [&](int x, int y) {
        // Equal samples give the middle grey 128, and 200 behind with 100 ahead gives 178. The
        // halved difference stays within 127 either way, so the cast cannot overflow.
        return mixRgb(sampleBilinearImage(context.source, truncToFix(x - dx, y - dy)),
                      sampleBilinearImage(context.source, truncToFix(x + dx, y + dy)),
                      [](uint8_t behind, uint8_t ahead) { return static_cast<uint8_t>((behind - ahead) / 2 + 128); });
    });
    return true;
}

bool sharpCustomLayer(const SFltContext& context, const SFltSharpCustom& params) {
    if (params.amount <= 0) return true;
    const double softness = 1 - double{params.amount};
    // The weights add up to 1, which holds flat areas level. An amount of 1 gives a centre of 4.1
    // and a divisor of 0.1, hence weights of about 41 and -10.
    const double center = 15.9 * softness * softness * softness + 4.1;
    const double divisor = center == 4 ? 1 : center - 4;
    const double centerWeight = center / divisor, besideWeight = -1 / divisor;

    plotPoints(context, eFilterPlot::KeepAlpha, [&](int x, int y) {
        // Summed in reading order and truncated, so a flat level can drop by one; recordings rely on that.
        const auto sharpened = [&](uint8_t (*channelOf)(uint32_t)) {
            const auto level = [&](int dx, int dy) { return channelOf(context.source.nearest(x + dx, y + dy)); };
            return clampByte(truncToInt(besideWeight * level(0, -1) + besideWeight * level(-1, 0) +
                                        centerWeight * level(0, 0) + besideWeight * level(1, 0) +
                                        besideWeight * level(0, 1)));
        };
        return makeRgb(sharpened(redOf), sharpened(greenOf), sharpened(blueOf));
    });
    return true;
}

} // namespace pictarelle
