#include "engine/filters/rendering/lighting.h"

#include "engine/filters/kernels/rows.h"
#include "engine/filters/rendering/vectors.h"

#include <algorithm>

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

class TLight {
public:
    // The two factors by which a light weakens. A colour term is multiplied by one after the other.
    struct SFalloff {
        double distance = 0, cone = 1;
    };

    TLight(const SFltLight& light, SSize layer) : m_type(light.type), m_cone(1 - light.spread / 100.0) {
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

    SFalloff falloffAt(int x, int y) const {
        const TVector3 point{static_cast<float>(x), static_cast<float>(y), 0};
        const double distance = point.distanceTo(m_position);
        if (m_type == eLightType::Point && distance == 0) return {1};
        if (!(distance > 0 && distance < m_range)) return {};
        const double falloff = distanceFalloff(distance / m_range);
        if (m_type == eLightType::Point) return {falloff * falloff};

        TVector3 towardLight = m_position;
        towardLight.subtract(point);
        towardLight.setLength(1);
        const double alignment = m_direction.dot(towardLight);
        if (!(-m_cone > alignment && m_cone < 1)) return {};
        const double share = (1 - std::abs(alignment)) / (1 - m_cone);
        return {falloff, m_type == eLightType::Warm ? warmCone(share) : spotCone(share)};
    }

private:
    eLightType m_type;
    double m_cone; // The cosine of half its opening.
    double m_range = 0;
    TVector3 m_position;
    TVector3 m_direction{0, 0, -1};
};

struct SChannelTerms {
    double light, ambient;

    uint8_t shade(uint8_t level, TLight::SFalloff falloff) const {
        return clampByte(truncToInt(level + light * falloff.distance * falloff.cone + ambient));
    }
};

} // namespace

bool lightingLayer(const SFltContext& context, const SFltLighting& params) {
    if (params.light.type > eLightType::Spot || !inRange(params.ambientPercent, INT16_MIN, INT16_MAX)) return false;
    const auto termsOf = [&](uint8_t (*channelOf)(uint32_t)) {
        return SChannelTerms{.light = (channelOf(params.light.color) / 2.0 + 128) * params.light.intensity / 100,
                             .ambient = params.ambientPercent * channelOf(params.ambientColor) / 100.0 - 255};
    };
    const SChannelTerms red = termsOf(redOf), green = termsOf(greenOf), blue = termsOf(blueOf);
    const TLight light(params.light, context.source.size());

    plotPoints(context, eFilterPlot::KeepAlpha, [&](int x, int y) {
        const uint32_t pixel = context.source.at(x, y);
        const TLight::SFalloff falloff = light.falloffAt(x, y);
        return makeRgb(red.shade(redOf(pixel), falloff), green.shade(greenOf(pixel), falloff),
                       blue.shade(blueOf(pixel), falloff));
    });
    return true;
}

} // namespace pictarelle
