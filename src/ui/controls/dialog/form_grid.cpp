/*
 * Builds dialog rows in a grid with columns for label, field, unit and slider. The add methods
 * make a control, place it through addField, addRow or addWide, and relay its change signal to
 * changed, mostly after the starting value is set so that setting up does not count as a change.
 * m_rows is the next free row; addBeside works on the one before it and so must follow the add it
 * belongs to. The layout's parent widget owns the controls, so the returned references last no
 * longer than that widget.
 */
#include "ui/controls/dialog/form_grid.h"

#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/controls/values/track_circle.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace pictarelle {
namespace {

constexpr int kLabelColumn = 0, kFieldColumn = 1, kUnitColumn = 2, kSliderColumn = 3, kColumns = 4;

// A label's access key does nothing for a buddy that takes no focus itself, such as a box that holds a field and its
// unit and hands the focus on to the field.
QWidget* focusTarget(QWidget& control) {
    // A proxy may have a proxy of its own, so the chain is followed to its end.
    QWidget* target = &control;
    while (target->focusProxy()) target = target->focusProxy();
    return target;
}

} // namespace

CFormGrid::CFormGrid(QWidget* parent) : QGridLayout(parent) {
    // Only the slider column takes up spare width; the others keep to what their contents need.
    setColumnStretch(kSliderColumn, 1);
    setAlignment(Qt::AlignTop);
}

int CFormGrid::addLabel(const QString& label, QWidget& control) {
    if (!label.isEmpty()) {
        auto* text = new QLabel(label);
        addWidget(text, m_rows, kLabelColumn);
        // The proxy is looked up now, so a control must have its focus proxy set before it is
        // added.
        text->setBuddy(focusTarget(control));
    }
    // Returns the row just used and moves on, with or without a label.
    return m_rows++;
}

void CFormGrid::addField(const QString& label, QWidget& field, const QString& unit) {
    const int row = addLabel(label, field);
    addWidget(&field, row, kFieldColumn);
    if (!unit.isEmpty()) addWidget(new QLabel(unit), row, kUnitColumn);
}

void CFormGrid::addBeside(QWidget& widget, Qt::Alignment alignment) {
    addWidget(&widget, m_rows - 1, kSliderColumn, alignment);
}

void CFormGrid::addRow(const QString& label, QWidget& control) {
    // Spans the field, unit and slider columns, which leaves no free cell for addBeside.
    addWidget(&control, addLabel(label, control), kFieldColumn, 1, kColumns - kFieldColumn);
}

void CFormGrid::addWide(QWidget& widget, Qt::Alignment alignment) {
    addWidget(&widget, m_rows++, kLabelColumn, 1, kColumns, alignment);
}

void CFormGrid::addWide(QLayout& layout) {
    addLayout(&layout, m_rows++, kLabelColumn, 1, kColumns);
}

std::vector<QWidget*> CFormGrid::rowOf(QWidget& control) const {
    // The control must stand directly in this grid; one inside a group has to be looked up in the
    // group's grid.
    int row = 0, unused = 0;
    getItemPosition(indexOf(&control), &row, &unused, &unused, &unused);
    std::vector<QWidget*> widgets;
    // A control that spans columns is found once for each of them, so one from addRow appears
    // three times in the list. Cells that are empty or hold a layout are skipped.
    for (int column = 0; column < kColumns; ++column)
        if (const QLayoutItem* item = itemAtPosition(row, column); item && item->widget())
            widgets.push_back(item->widget());
    return widgets;
}

void CFormGrid::setRowEnabled(QWidget& control, bool enabled) {
    // Setting the same state twice does no harm, so the repeats from rowOf do not matter.
    for (QWidget* widget : rowOf(control)) widget->setEnabled(enabled);
}

CNumEdit& CFormGrid::addNumber(const QString& label, const SNumberRange& range, const QString& unit) {
    auto& edit = *new CNumEdit(range);
    addField(label, edit, unit);
    // The field is the only source of changed for addSlider and addAngle too; they connect nothing
    // of their own for the bar or dial.
    connect(&edit, &CNumEdit::textChanged, this, &CFormGrid::changed);
    return edit;
}

CNumEdit& CFormGrid::addSlider(const QString& label, const SNumberRange& range, const SSliderStyle& style) {
    CNumEdit& edit = addNumber(label, range, style.unit);
    auto* slider = new CTrackBar(style.type);
    addBeside(*slider);
    slider->setPartition(style.partition);
    slider->bindEdit(edit, 0, style.centered ? std::optional(range.defaultValue) : std::nullopt);
    return edit;
}

CNumEdit& CFormGrid::addAngle(const QString& label, const SNumberRange& range) {
    CNumEdit& edit = addNumber(label, range, "°");
    auto* dial = new CTrackCircle;
    addBeside(*dial, Qt::AlignLeft);
    dial->bindEdit(edit);
    return edit;
}

TMyTrackBar& CFormGrid::addTrack(const QString& label, int min, int max, std::function<QString(int)> valueText) {
    if (!valueText) valueText = [](int value) { return QString::number(value); };
    auto& bar = *new TMyTrackBar;
    // The label's buddy is the readout, not the bar, so the bar needs its name set separately.
    bar.setAccessibleName(label);
    // Wide enough for either end, so that the bar keeps its length while it is dragged.
    QLabel& shown = addReadout(label, std::ranges::max(valueText(min), valueText(max), {}, &QString::size));
    // The readout has just taken a new row, and the bar joins it there.
    addBeside(bar);
    connect(&bar, &TMyTrackBar::valueSet, &shown,
            [&bar, &shown, valueText] { shown.setText(valueText(bar.getKnobValue())); });
    // Placed between the two connections: a valueSet emitted while the range is set reaches the
    // readout but does not count as a change.
    bar.setMapRange(min, max);
    connect(&bar, &TMyTrackBar::valueSet, this, &CFormGrid::changed);
    return bar;
}

QSpinBox& CFormGrid::addSpin(const QString& label, int min, int max, const QString& unit) {
    auto& spin = *new QSpinBox;
    // Comes before the connection, because a minimum above 0 moves the spin box off its initial 0
    // and emits valueChanged.
    spin.setRange(min, max);
    spin.setAlignment(Qt::AlignRight);
    addField(label, spin, unit);
    connect(&spin, &QSpinBox::valueChanged, this, &CFormGrid::changed);
    return spin;
}

CSpinEdit& CFormGrid::addSpinEdit(const QString& label, const SRange& range, int value, const QString& unit) {
    auto& edit = *new CSpinEdit(range, value);
    addField(label, edit, unit);
    connect(&edit, &CSpinEdit::textChanged, this, &CFormGrid::changed);
    return edit;
}

QLineEdit& CFormGrid::addText(const QString& label, const QString& text) {
    auto& edit = *new QLineEdit(text);
    addRow(label, edit);
    connect(&edit, &QLineEdit::textChanged, this, &CFormGrid::changed);
    return edit;
}

QComboBox& CFormGrid::addCombo(const QString& label, const QStringList& items) {
    auto& combo = *new QComboBox;
    // Filling an empty combo box selects item 0 and emits currentIndexChanged, so this too
    // precedes the connection.
    combo.addItems(items);
    addRow(label, combo);
    connect(&combo, &QComboBox::currentIndexChanged, this, &CFormGrid::changed);
    return combo;
}

TColorBox& CFormGrid::addColor(const QString& label, uint32_t color) {
    auto& box = *new TColorBox(color);
    addField(label, box);
    connect(&box, &TColorBox::colorChanged, this, &CFormGrid::changed);
    return box;
}

QCheckBox& CFormGrid::addCheck(const QString& caption, bool checked) {
    auto& check = *new QCheckBox(caption);
    check.setChecked(checked);
    // The caption carries its own access key, so the check box needs no label and takes the whole
    // row.
    addWide(check);
    connect(&check, &QCheckBox::toggled, this, &CFormGrid::changed);
    return check;
}

CRadioGroup& CFormGrid::addChoice(const QString& title, const QStringList& captions, int columns) {
    auto& group = *new CRadioGroup(title, captions, columns);
    addWide(group);
    connect(&group, &CRadioGroup::indexChanged, this, &CFormGrid::changed);
    return group;
}

QLabel& CFormGrid::addInfo(const QString& label, const QString& text) {
    auto& info = *new QLabel;
    // Without this, QLabel would guess the format and could render a text that contains tags as
    // markup.
    info.setTextFormat(Qt::PlainText);
    info.setText(text);
    addRow(label, info);
    return info;
}

QLabel& CFormGrid::addReadout(const QString& label, const QString& widest) {
    constexpr int kRowHeight = 20; // Nearly that of a row with a field.
    auto& shown = *new QLabel;
    // The extra digit leaves some air: for a widest text of "100" the room is that of "1000".
    shown.setMinimumSize(shown.fontMetrics().horizontalAdvance(widest + u'0'), kRowHeight);
    shown.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addField(label, shown);
    return shown;
}

CFormGrid& CFormGrid::addGroup(const QString& title) {
    auto& box = *new QGroupBox(title);
    addWide(box);
    // Becomes the box's layout and counts its own rows from 0. Changes in nested groups pass up
    // grid by grid to the outermost.
    auto& grid = *new CFormGrid(&box);
    connect(&grid, &CFormGrid::changed, this, &CFormGrid::changed);
    return grid;
}

void addLabelled(QBoxLayout& line, const QString& label, QWidget& control) {
    auto* text = new QLabel(label);
    line.addWidget(text);
    line.addWidget(&control);
    // The control itself is the buddy, so it has to accept focus for the access key to work.
    text->setBuddy(&control);
}

} // namespace pictarelle
