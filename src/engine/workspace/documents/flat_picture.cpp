/*
 * Recomposes the picture without its grid on construction and puts its look back on destruction,
 * so the lifetime of the object bounds the flat state. The paper colour and opacity are saved in
 * the initializers, before the body changes them.
 */
#include "engine/workspace/documents/flat_picture.h"

#include "engine/core/parallel.h"
#include "engine/document/paper.h"

namespace pictarelle {

CFlatPicture::CFlatPicture(TPaper& paper)
    : m_paper(paper), m_paperColor(paper.state().paperColor), m_wasOpaque(paper.state().opaqueBackground) {
    if (!m_wasOpaque) {
        paper.setPaperColor(kDefaultPaperColor);
        paper.state().opaqueBackground = true;
    }
    paper.composeRect(paper.canvasRect(), TPaper::eGrid::Without);
}

CFlatPicture::~CFlatPicture() {
    if (!m_wasOpaque) {
        m_paper.setPaperColor(m_paperColor);
        m_paper.state().opaqueBackground = false;
    }
    // A changed background affects the whole composite; otherwise only the grid is missing, and
    // only if it is visible.
    if (!m_wasOpaque)
        m_paper.updateAll();
    else if (m_paper.getGridVisible())
        m_paper.redrawGrid();
}

const TMTC& CFlatPicture::image() const {
    return m_paper.compositeImage();
}

TMTC CFlatPicture::copy() const {
    const TMTC& flat = image();
    TMTC copied(flat.size());
    // Without memory, the invalid image is returned before any row is touched.
    if (!copied.isValid()) return copied;
    forEachBand(edgesFromSize(flat.size()), {.rowCost = flat.width()}, [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) std::ranges::copy(flat.row(y), copied.row(y).begin());
    });
    return copied;
}

} // namespace pictarelle
