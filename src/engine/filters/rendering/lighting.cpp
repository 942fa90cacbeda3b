#include "engine/filters/rendering/lighting.h"

#include "engine/filters/kernels/rows.h"
#include "engine/filters/rendering/vectors.h"

#include <algorithm>
#include <span>
#include <vector>

namespace pictarelle {
namespace {

// The curves take a share of the way to the light's range or to the edge of its cone, from 0 to 1.
double distanceFalloff(double share) {
    return std::cos(share * std::numbers::pi / 2);
}

double warmCone(double share) {
    return std::pow(1 - share * share, 1.2);
}

double spotCone(double share) {
    if (share < 0.9) return 1 - share / 0.9 * 0.2;
    if (share < 0.95) return 0.8 - (share - 0.9) / 0.05 * 0.6;
    return 0.2 - (share - 0.95) / 0.05 * 0.2;
}

// Red, green and blue: a pixel's levels as they gather light, or what a light at full strength or the ambient term
// adds to them.
using TChannelTerms = std::array<double, 3>;

TChannelTerms termsOf(uint32_t color, auto term) {
    return {term(redOf(color)), term(greenOf(color)), term(blueOf(color))};
}

class TLight {
public:
    TLight(const SFltLight& light, SSize layer)
        : m_type(light.type), m_cone(1 - light.spread / 100.0),
          m_terms(
              termsOf(light.color, [&](uint8_t channel) { return (channel / 2.0 + 128) * light.intensity / 100; })) {
        const double side = std::max(layer.width, layer.height);
        m_position = {static_cast<float>(layer.width * double{light.position.x}),
                      static_cast<float>(layer.height * double{light.position.y}),
                      static_cast<float>(side * light.height / 100)};
        m_range = side * light.range / 100;
        // So a negative tilt points the same way as the positive one.
        m_direction.rotateY(light.tilt);
        m_direction.rotateZ(light.tilt < 0 ? light.azimuth - std::numbers::pi : light.azimuth);
        m_direction.setLength(1);
    }

    // Adds what the light casts on the point to the channels. The two factors by which it weakens are applied one
    // after the other.
    void shine(int x, int y, TChannelTerms& channels) const {
        const TVector3 point{static_cast<float>(x), static_cast<float>(y), 0};
        const double distance = point.distanceTo(m_position);
        if (m_type == eLightType::Point && distance == 0) return add(channels, 1, 1);
        if (!(distance > 0 && distance < m_range)) return;
        const double falloff = distanceFalloff(distance / m_range);
        if (m_type == eLightType::Point) return add(channels, falloff * falloff, 1);

        TVector3 towardLight = m_position;
        towardLight.subtract(point);
        towardLight.setLength(1);
        const double alignment = m_direction.dot(towardLight);
        if (!(-m_cone > alignment && m_cone < 1)) return;
        const double share = (1 - std::abs(alignment)) / (1 - m_cone);
        add(channels, falloff, m_type == eLightType::Warm ? warmCone(share) : spotCone(share));
    }

private:
    void add(TChannelTerms& channels, double distanceFactor, double coneFactor) const {
        for (size_t i = 0; i < channels.size(); ++i) channels[i] += m_terms[i] * distanceFactor * coneFactor;
    }

    eLightType m_type;
    double m_cone; // The cosine of half its opening.
    TChannelTerms m_terms;
    double m_range = 0;
    TVector3 m_position;
    TVector3 m_direction{0, 0, -1};
};

} // namespace

bool lightingLayer(const SFltContext& context, const SFltLighting& params) {
    if (!inRange(params.ambientPercent, INT16_MIN, INT16_MAX)) return false;
    const TChannelTerms ambient =
        termsOf(params.ambientColor, [&](uint8_t channel) { return params.ambientPercent * channel / 100.0 - 255; });
    // A light of a type that the model does not know still takes its place among the first ones, and casts nothing.
    const std::span used = std::span(params.lights).first(std::min(params.lights.size(), kMostLights));
    std::vector<TLight> lights;
    for (const SFltLight& light : used)
        if (light.type <= eLightType::Spot) lights.emplace_back(light, context.source.size());

    plotPoints(context, eFilterPlot::KeepAlpha, [&](int x, int y) {
        const uint32_t pixel = context.source.at(x, y);
        TChannelTerms channels = termsOf(pixel, [](uint8_t level) -> double { return level; });
        for (const TLight& light : lights) light.shine(x, y, channels);
        const auto shaded = [&](size_t i) { return clampByte(truncToInt(channels[i] + ambient[i])); };
        return makeRgb(shaded(0), shaded(1), shaded(2));
    });
    return true;
}

} // namespace pictarelle
