/*
 * Shows where a layer's or mask's image lies relative to the canvas, and reads a new position. The
 * preview works in image coordinates, with the canvas as a frame within or across the image, while
 * the fields work in canvas coordinates, so the offset changes sign between them. Typed text
 * becomes the position only through validatePosition, and moveVector then gives the difference
 * from the start.
 */
#include "ui/dialogs/document/placement.h"

#include "ui/controls/dialog/form_grid.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/qt_bridge.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kBoxSide = 100;
constexpr SRange kPositions{-2000, 2000};

QLabel& sizeLabel(const char* word, SSize size) {
    return *new QLabel(size.isEmpty() ? QString("%1: --- x ---").arg(word)
                                      : QString::asprintf("%s: %4d x %4d", word, size.width, size.height));
}

QLineEdit* addPositionField(QHBoxLayout& line, const QString& label, int value) {
    QLineEdit* field = makeNumberField({.allowMinus = true});
    field->setText(QString::number(value));
    addLabelled(line, label, *field);
    return field;
}

// Nothing after a warning.
std::optional<int> readCoordinate(QLineEdit& field, const QString& axis, int present) {
    // An emptied field means no change on this axis.
    if (field.text().isEmpty()) return present;
    if (const std::optional<SParsedInt> typed = parseInt(field.text().toStdString())) return typed->value;
    refuseField(field, QString("显示位置(%1)的数值不正确!  (%1=%2)").arg(axis, field.text()));
    return std::nullopt;
}

// On a large canvas an image can be dragged beyond the limits, and may stay there.
bool checkCoordinate(QLineEdit& field, int value, int present) {
    // An image that starts at -2500 may be left there, but a newly typed -2400 is refused.
    return value == present || rangeContains(kPositions, value) ||
           refuseField(field, outOfRangeText("显示位置", kPositions));
}

} // namespace

CPlacementPreview::CPlacementPreview(const SPlacement& placement) : m_image(kBoxSide, kBoxSide) {
    // One pixel more on each side leaves room for the border around an image that fills the box.
    setFixedSize(kBoxSide + 2, kBoxSide + 2);
    // Without an image there is no side to divide by. The raster keeps the full box size and the
    // canvas frame stays empty.
    if (placement.imageSize.isEmpty()) return;
    const int longer = std::max(placement.imageSize.width, placement.imageSize.height);
    // The longer side fills the box: an image of 400 x 200 becomes 100 x 50, and a canvas offset
    // of (40, 20) becomes (10, 5).
    const auto scaled = [longer](int length) { return length * kBoxSide / longer; };
    const auto scaledSize = [&](SSize size) {
        // A very thin image would vanish: 1000 x 5 scales to 100 x 0, which is raised to 100 x 1.
        return QSize(scaled(size.width), scaled(size.height)).expandedTo({1, 1});
    };
    m_image.resize(fromQt(scaledSize(placement.imageSize)));
    m_canvasFrame = {QPoint(scaled(placement.offset.x), scaled(placement.offset.y)), scaledSize(placement.canvasSize)};
}

void CPlacementPreview::paintEvent(QPaintEvent*) {
    const QRect shown(QPoint((width() - m_image.width()) / 2, (height() - m_image.height()) / 2), toQt(m_image.size()));
    QPainter painter(this);
    drawRaster(painter, shown.topLeft(), m_image);
    frameRect(painter, shown.adjusted(-1, -1, 1, 1), theme::kInk);
    // Set only after the border, which lies just outside `shown`. The canvas frame can reach
    // beyond the image and is cut off there.
    painter.setClipRect(shown);
    frameRect(painter, m_canvasFrame.translated(shown.topLeft()), Qt::red);
}

// The offset is that of the canvas in the image, so an offset of (30, 10) shows as the position
// (-30, -10).
CPlacementFields::CPlacementFields(CFormGrid& form, CPlacementPreview& preview, const SPlacement& placement)
    : m_startPosition(-placement.offset), m_position(m_startPosition) {
    const bool hasImage = !placement.imageSize.isEmpty();
    auto& beside = *new CFormGrid;
    auto& top = *new QHBoxLayout;
    form.addWide(top);
    top.addWidget(&preview);
    top.addLayout(&beside);

    beside.addWide(sizeLabel("显示尺寸", hasImage ? placement.canvasSize : SSize{}));
    beside.addWide(sizeLabel("固定尺寸", placement.imageSize));
    beside.addWide(*new QLabel(QString::asprintf("显示位置: (%4d, %4d)", m_position.x, m_position.y)));
    auto& fields = *new QHBoxLayout;
    beside.addWide(fields);
    m_editViewPosX = addPositionField(fields, "&X", m_position.x);
    m_editViewPosY = addPositionField(fields, "&Y", m_position.y);
    fields.addStretch();
    m_checkTrim = &beside.addCheck("去除非显示区域(&D)");

    m_editViewPosX->setEnabled(hasImage);
    m_editViewPosY->setEnabled(hasImage);
    m_checkTrim->setEnabled(!sizeCovers(placement.canvasSize, placement.imageSize));
}

bool CPlacementFields::validatePosition() {
    const std::optional<int> x = readCoordinate(*m_editViewPosX, "X", m_startPosition.x);
    // Y is read only if X was readable, so that one attempt brings one warning.
    const std::optional<int> y = x ? readCoordinate(*m_editViewPosY, "Y", m_startPosition.y) : std::nullopt;
    if (!y || !checkCoordinate(*m_editViewPosX, *x, m_startPosition.x) ||
        !checkCoordinate(*m_editViewPosY, *y, m_startPosition.y))
        return false;
    // Both axes are stored together after all checks, so a refused attempt leaves moveVector as it
    // was.
    m_position = {*x, *y};
    return true;
}

bool CPlacementFields::trimToCanvas() const {
    return m_checkTrim->isChecked();
}

} // namespace pictarelle
