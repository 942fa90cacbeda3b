#include "engine/core/scale/scale_image.h"

#include <cmath>

namespace pictarelle {

bool scaleImageInto(TMTC& target, const TMTC& source, eScaling scaling) {
    target.fillAll(0);
    const std::optional<SRect> place = scaling == eScaling::Fit
                                           ? fitSizeInBoxNoEnlarge({.box = target.size(), .image = source.size()})
                                           : target.getBounds();
    return place && CScaleImageTMTC(source).scale(target, {.source = source.getBounds(), .target = *place});
}

std::optional<TMTC> makeScaledImage(SSize box, const TMTC& source, eScaledSize size) {
    const std::optional<SRect> fitted = fitSizeInBoxNoEnlarge({.box = box, .image = source.size()});
    if (!fitted) return std::nullopt;
    TMTC scaled(size == eScaledSize::Fitted ? fitted->size() : box);
    if (!scaleImageInto(scaled, source, eScaling::Fit)) return std::nullopt;
    return scaled;
}

bool renderRotatedView(TMTC& target, const SRect& targetRect, const TMTC& source, const SSmoothView& view) {
    SRect rect = targetRect;
    if (!(view.zoom > 0) || !target.clipRect(rect)) return false;
    const int sine = floatToFix(std::sin(double{view.angle}));
    const int cosine = floatToFix(std::cos(double{view.angle}));
    const int side = floatToFix(1 / view.zoom);
    const int64_t centerX = floatToFix(view.center.x);
    const int64_t centerY = floatToFix(view.center.y);

    // In 64 bits: zoomed far out, the corners of a large window lie beyond the 16.16 range.
    const auto times = [](int64_t a, int b) { return a * b >> kFixShift; };
    const auto fromMiddle = [&](int position, int length) {
        return times(int64_t{position - length / 2} * kFixOne + kFixHalf, side);
    };
    const CScaleImageTMTC scaler(source);
    for (int y = rect.top; y < rect.bottom(); ++y) {
        const int64_t down = fromMiddle(y, target.height());
        for (int x = rect.left; x < rect.right(); ++x) {
            const int64_t across = fromMiddle(x, target.width());
            const int left = saturateToInt(centerX + times(across, cosine) - times(down, sine) - side / 2);
            const int top = saturateToInt(centerY + times(across, sine) + times(down, cosine) - side / 2);
            const SEdges square = rectToEdges({left, top, side, side});
            target.setPixel(x, y, scaler.sampleClipped(square).value_or(view.background));
        }
    }
    return true;
}

} // namespace pictarelle
