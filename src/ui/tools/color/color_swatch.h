// The two overlapping boxes that show the drawing colour and the background colour in every colour window.
#pragma once

#include "engine/workspace/changes.h"

#include <QWidget>

namespace pictarelle {

class CColorMngr;
class CWorkspace;

// Every colour window has this client size, and its swatch in the same corner.
inline constexpr QSize kColorWindowSize{180, 115};

// A click exchanges the colours. On the background's box it brings that box to the front instead of moving them.
class CColorSwatch : public QWidget {
public:
    CColorSwatch(CWorkspace& workspace, QWidget& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CColorMngr& m_colors;
    CSubscription m_subscription;
};

} // namespace pictarelle
