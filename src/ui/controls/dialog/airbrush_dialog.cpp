/*
 * Offers the airbrush profiles as a grid of small graphs and lets a click pick one. The
 * constructor draws each graph once from its falloff table; painting only copies the pictures and
 * frames the one that m_profile names. Painting and hit testing both take their cells from
 * choiceRect, so a grid position, a picture's index and a profile number are the same value.
 */
#include "ui/controls/dialog/airbrush_dialog.h"

#include "engine/core/blend/plots.h"
#include "engine/core/drawing/lines.h"
#include "ui/controls/look/drawing.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr int kColumns = 3, kPositions = 6;
// Cells of 39 by 32 at a pitch of 47 by 40 leave gaps of 8 pixels, where choiceAt finds nothing.
constexpr QRect kFirstCell{5, 5, 39, 32};
constexpr QSize kPitch{47, 40};

constexpr uint32_t kCellGrey = makeGray(238);
constexpr uint32_t kOutlineGrey = makeGray(68);
constexpr uint32_t kInk = makeGray(0);

} // namespace

TAirbrushDlg::TAirbrushDlg(int profile, QWidget* owner) : QDialog(owner, kDialogFrame), m_profile(profile) {
    constexpr int kClientWidth = 143, kButtonTop = 87, kBottomMargin = 8;
    constexpr QSize kButton{53, 21};
    setWindowTitle("浓度分布");
    setFixedSize(kClientWidth, kButtonTop + kButton.height() + kBottomMargin);

    auto* ok = new QPushButton("确定", this);
    ok->setGeometry({{(kClientWidth - kButton.width()) / 2, kButtonTop}, kButton});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    for (int each = 0; each < kAirMapCount; ++each) {
        m_pictures[each].resize(fromQt(kFirstCell.size()));
        drawProfile(m_pictures[each], buildAirFalloffTable(each));
    }
}

QRect TAirbrushDlg::choiceRect(int position) {
    // Position 4 is column 1 of row 1, so its cell starts at 5 + 47 = 52 across and 5 + 40 = 45
    // down.
    return kFirstCell.translated(position % kColumns * kPitch.width(), position / kColumns * kPitch.height());
}

int TAirbrushDlg::choiceAt(QPoint point) {
    for (int position = 0; position < kPositions; ++position)
        if (choiceRect(position).contains(point)) return position;
    return -1;
}

void TAirbrushDlg::drawProfile(TMTC& image, const TFalloffTable& falloff) {
    constexpr int kLeft = 4, kTop = 5, kBand = 10, kFullDensity = kFullLevel >> 8;
    const SSize size = image.size();
    const int plotWidth = size.width - 2 * kLeft, plotHeight = size.height - kTop - kBand;
    // A 39 by 32 cell gives a plot of 31 by 17, a baseline at row 21 and a middle of 15. The plot
    // must be at least 2 wide, because the loop divides by middle.
    const int baseline = kTop + plotHeight - 1, middle = plotWidth / 2;

    image.fillAll(kCellGrey);
    image.blendFillRect({0, baseline, size.width, size.height - baseline}, kInk, 255);
    frameRectFn(image, image.getBounds(), kOutlineGrey, 255, plotColorOver);
    // The edges of the dab at both sides, its centre in the middle column.
    for (int column = 0; column < plotWidth; ++column) {
        // Levels are 8.16 fixed point; the graph works in 8.8.
        const int density = falloff[std::abs(column - middle) * (kCurveEntries - 1) / middle] >> 8;
        // Full density rises plotHeight - 1 rows, here from 21 to 5, which is kTop; zero density
        // stays on the baseline.
        const double top = baseline - static_cast<double>(plotHeight - 1) * density / kFullDensity;
        const auto x = static_cast<float>(kLeft + column);
        drawLineAAFade(image, kInk, true, {{x, static_cast<float>(baseline)}}, {{x, static_cast<float>(top)}});
    }
}

void TAirbrushDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int each = 0; each < kAirMapCount; ++each) {
        drawRaster(painter, choiceRect(each).topLeft(), m_pictures[each]);
        // One pixel inside the cell, so that the picture's grey outline stays visible.
        if (each == m_profile) frameRect(painter, choiceRect(each).adjusted(1, 1, -1, -1), Qt::red);
    }
}

void TAirbrushDlg::mousePressEvent(QMouseEvent* event) {
    const int position = choiceAt(event->position().toPoint());
    // The grid has room for more positions than there are profiles, so an empty one must not
    // become an index into m_pictures.
    if (position < 0 || position >= kAirMapCount || position == m_profile) return;
    m_profile = position;
    update();
}

} // namespace pictarelle
