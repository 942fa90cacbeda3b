// A picture whose current layer is there to be filtered.
#pragma once

#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "support/filter_samples.h"
#include "support/rasters.h"
#include "support/test_picture.h"

namespace pictarelle {

struct CFilterRig : CTestPicture {
    // The canvas is as large as the layer less the offset.
    explicit CFilterRig(const TMTC& content, SPoint offset = {})
        : CTestPicture({content.width() - offset.x, content.height() - offset.y}), index(addLayer(content, offset)) {}

    CLayerData& layer() { return *paper.getLayer(index); }
    TMTC pixels() const { return layerPixels(index); }
    bool apply(const TFilterParams& params) { return applyFilter(paper, index, params); }

    int index;
};

// The filter must accept the parameters.
inline TMTC filtered(const TMTC& pixels, const TFilterParams& params) {
    CFilterRig rig(pixels);
    EXPECT_TRUE(rig.apply(params));
    return rig.pixels();
}

inline TMTC filtered(const TMTC& pixels, eFilter filter) {
    return filtered(pixels, defaultFilterParams(filter));
}

inline std::string_view actionOf(const TFilterParams& params) {
    return filterInfo(filterOf(params)).action;
}

constexpr uint32_t opaqueGrey(uint8_t level) {
    return withAlpha(makeGray(level), 255);
}

enum class eSetting { Plain, Feathered, Locked };
inline constexpr eSetting kAllSettings[] = {eSetting::Plain, eSetting::Feathered, eSetting::Locked};

// A layer at an offset, in a working image that a larger layer has left stale pixels in. The selection reaches beyond
// the layer's right edge; a locked layer has it too.
struct CSubjectRig : CFilterRig {
    static constexpr SSize kSize{47, 38};
    static constexpr SPoint kOffset{3, 2};

    explicit CSubjectRig(eSetting setting) : CFilterRig(filterSubject(kSize), kOffset) {
        addLayer(randomRaster({70, 70}));
        paper.selectLayer(index);
        layer().lockAlpha = setting == eSetting::Locked;
        if (setting != eSetting::Plain) selectFeathered(*this, {5, 3, 45, 31});
        kit.stroke.setColor(0x123456);
    }
};

} // namespace pictarelle
