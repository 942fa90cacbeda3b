// The dialog in which the user picks how a dab's density falls from its centre to its edge.
#pragma once

#include "engine/core/raster.h"
#include "engine/paint/plot/plot_tables.h"

#include <QDialog>

#include <array>

namespace pictarelle {

// A click changes the profile at once, so it counts however the dialog is closed.
class TAirbrushDlg : public QDialog {
public:
    TAirbrushDlg(int profile, QWidget* owner);

    int profile() const { return m_profile; }
    static QRect choiceRect(int position);
    // The grid position under the point, counted row by row; the sixth holds no profile. -1 between them.
    static int choiceAt(QPoint point);
    // The dab's cross-section in black, its edges at the sides, standing on a black band in a grey cell.
    static void drawProfile(TMTC& image, const TFalloffTable& falloff);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<TMTC, kAirMapCount> m_pictures;
    int m_profile;
};

} // namespace pictarelle
