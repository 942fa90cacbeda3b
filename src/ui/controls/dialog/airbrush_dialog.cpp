#include "ui/controls/dialog/airbrush_dialog.h"

#include "engine/core/fixed.h"
#include "engine/paint/plot/plot_tables.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr int kColumns = 3;

// The cross-section of a dab, standing on a dark band.
void drawProfile(QPainter& painter, const QRect& cell, const TFalloffTable& falloff) {
    constexpr QMargins kPlotMargins{4, 5, 4, 11};
    const QRectF plot = cell.marginsRemoved(kPlotMargins);
    const int columns = static_cast<int>(plot.width()), middle = columns / 2;

    QPolygonF outline({plot.bottomRight(), plot.bottomLeft()});
    for (int column = 0; column < columns; ++column) {
        const double density = fixToFloat(falloff[std::abs(column - middle) * (falloff.size() - 1) / middle]) / 255;
        outline << QPointF(plot.left() + column + 0.5, plot.bottom() - density * plot.height());
    }
    painter.fillRect(cell, Qt::white);
    painter.fillRect(cell.adjusted(0, cell.height() - kPlotMargins.bottom(), 0, 0), theme::kInk);
    painter.drawPolygon(outline);
    frameRect(painter, cell, theme::kInk);
}

} // namespace

TAirbrushDlg::TAirbrushDlg(int profile, QWidget* owner) : QDialog(owner), m_profile(profile) {
    constexpr QSize kClientSize{143, 116};
    constexpr QRect kButton{45, 87, 53, 21};
    setWindowTitle("浓度分布");
    setFixedSize(kClientSize);

    auto* ok = new QPushButton("确定", this);
    ok->setGeometry(kButton);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QRect TAirbrushDlg::choiceRect(int profile) {
    constexpr QRect kFirstCell{5, 5, 39, 32};
    constexpr QSize kPitch{47, 40};
    return kFirstCell.translated(profile % kColumns * kPitch.width(), profile / kColumns * kPitch.height());
}

void TAirbrushDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::kInk);
    for (int profile = 0; profile < kAirMapCount; ++profile) {
        drawProfile(painter, choiceRect(profile), airFalloff(profile));
        if (profile == m_profile) frameRect(painter, choiceRect(profile).adjusted(1, 1, -1, -1), Qt::red);
    }
}

void TAirbrushDlg::mousePressEvent(QMouseEvent* event) {
    for (int profile = 0; profile < kAirMapCount; ++profile)
        if (choiceRect(profile).contains(event->pos())) m_profile = profile;
    update();
}

} // namespace pictarelle
