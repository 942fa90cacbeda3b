#include "engine/workspace/documents/flat_picture.h"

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
    if (!m_wasOpaque)
        m_paper.updateAll();
    else if (m_paper.getGridVisible())
        m_paper.redrawGrid();
}

const TMTC& CFlatPicture::image() const {
    return m_paper.compositeImage();
}

} // namespace pictarelle
