/*
 * Sets the application-wide look; the QApplication must exist first, because the window icon is
 * rendered into pixmaps.
 */
#include "ui/controls/look/theme.h"

#include "ui/controls/look/artwork.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPalette>

namespace pictarelle {

void applyTheme() {
    QApplication::setStyle("Fusion");

    QPalette palette(theme::kFace, theme::kFace);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // This sets the role for every colour group, so the disabled colour has to follow it.
        palette.setColor(role, theme::kInk);
        palette.setColor(QPalette::Disabled, role, theme::kShadow);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, theme::kFace);
    palette.setColor(QPalette::Highlight, theme::kAccent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);

    QFont font("WenQuanYi Micro Hei");
    // Sized in pixels, so the font matches the line height that drawLabel uses, whatever the
    // desktop's DPI.
    font.setPixelSize(theme::kFontPixels);
    QApplication::setFont(font);
    QApplication::setWindowIcon(art::kProgramIcon.icon());
}

QColor withCoverage(QColor color, int coverage) {
    // Replaces the colour's alpha rather than scaling it.
    color.setAlpha(coverage);
    return color;
}

} // namespace pictarelle
