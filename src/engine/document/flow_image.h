// The working image: a flat copy of one layer, in that layer's coordinates, with a coverage channel beside it.
// Painting goes here and is written back afterwards; until then the layer still has the pixels that undo needs.
#pragma once

#include "engine/core/raster.h"

namespace pictarelle {

class CLayerData;

// Both rasters have one size, at least the held layer's. Beyond its edge they keep what was there before.
class TFlowImage {
public:
    enum class eState {
        Stale,
        Layer,
        Flattened, // Holds the visible picture, for fills to sample.
    };

    TMTC& pixels() { return m_pixels; }
    const TMTC& pixels() const { return m_pixels; }
    SSize size() const { return m_pixels.size(); }

    eState state() const { return m_state; }
    bool holds(const CLayerData& layer) const;
    void markStale() { m_state = eState::Stale; }
    void markFlattened() { m_state = eState::Flattened; }
    // For any change to the look of the picture.
    void dropFlattened();

    // Makes both rasters at least that large. When they grow, the pixels are stale and transparent white and the
    // coverage is zero. False, and nothing changes, when memory is short.
    bool growTo(SSize size);
    // Compacts the layer and copies it here, unless it is held already; that also clears the coverage. Returns whether
    // it copied. Throws std::bad_alloc when the rasters cannot grow.
    bool loadLayer(CLayerData& layer, bool force = false);
    // Copies the whole layer here and changes nothing else. The rasters must be large enough.
    void readLayer(const CLayerData& layer);

    // Scratch space, which counts as used from here to the next releaseCoverage.
    TChannel& coverage();
    // For a stroke, which itself clears the part it has used.
    TChannel& strokeCoverage() { return m_coverage; }
    // Both cost nothing while the coverage is not in use.
    void clearCoverage();
    void releaseCoverage();

private:
    TMTC m_pixels;
    TChannel m_coverage;
    eState m_state = eState::Stale;
    int m_layerIndex = -1;
    int m_layerId = -1;
    bool m_coverageUsed = false;
};

} // namespace pictarelle
