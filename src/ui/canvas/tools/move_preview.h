// Shows the current layer, the selection's outline or both as moved, before the picture is told of the move.
#pragma once

#include "engine/core/raster.h"

#include <vector>

namespace pictarelle {

class CLayerData;
class TPaper;

struct SMoveParts {
    bool layer = false; // With the layers that are grouped under it.
    bool selection = false;
};

// Its end puts everything back, so that the command which follows starts from what the log knows.
class CMovePreview {
public:
    CMovePreview(TPaper& paper, SMoveParts parts);
    ~CMovePreview();
    CMovePreview(const CMovePreview&) = delete;
    CMovePreview& operator=(const CMovePreview&) = delete;

    SMoveParts parts() const { return m_parts; }
    SPoint vector() const { return m_vector; }
    // The vector is the canvas's, and counts from the start. Only the visible part of the canvas is composed.
    void show(SPoint vector, const SEdges& visibleRect);

private:
    struct SLinkedOffset {
        int layerId;
        SPoint offset;
    };

    void moveLayersBy(SPoint vector);
    void recompose(const SRect& area);

    TPaper& m_paper;
    SMoveParts m_parts;
    SPoint m_vector;
    std::vector<SLinkedOffset> m_linkedOffsets;
    std::optional<SRect> m_touched; // Where the composite shows the move.

    // The layers below the moved one, composed once for as long as the view stays where it is.
    TMTC m_moveCache;
    SRect m_cachedRect;
};

} // namespace pictarelle
