// The rows of a dialog, declared one to a line. Labels, fields, units and sliders stand in common columns.
#pragma once

#include "ui/controls/values/num_edit.h"
#include "ui/controls/values/track_bar.h"

#include <QGridLayout>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace pictarelle {

class CRadioGroup;
class CSpinEdit;
class TColorBox;
class TMyTrackBar;
struct SRange;

struct SSliderStyle {
    QString unit;
    // The field's default value lies at the middle of the bar.
    bool centered = false;
    int partition = 1;
    eTrackBarType type = eTrackBarType::Inner;
};

// Every add makes a row, owns what it makes, and gives the label's access key to the control.
class CFormGrid : public QGridLayout {
    Q_OBJECT

public:
    explicit CFormGrid(QWidget* parent = nullptr);

    CNumEdit& addNumber(const QString& label, const SNumberRange& range, const QString& unit = {});
    // A field with a slider, or a dial, bound to it.
    CNumEdit& addSlider(const QString& label, const SNumberRange& range, const SSliderStyle& style = {});
    CNumEdit& addAngle(const QString& label, const SNumberRange& range);
    // A bar that holds its own value, shown beside it in the given words.
    TMyTrackBar& addTrack(const QString& label, int min, int max, std::function<QString(int)> valueText = {});
    QSpinBox& addSpin(const QString& label, int min, int max, const QString& unit = {});
    // For a dialog that refuses a wrong number instead of correcting it; see number_checks.h.
    CSpinEdit& addSpinEdit(const QString& label, const SRange& range, int value, const QString& unit = {});
    QLineEdit& addText(const QString& label, const QString& text = {});
    QComboBox& addCombo(const QString& label, const QStringList& items);
    TColorBox& addColor(const QString& label, uint32_t color);
    QCheckBox& addCheck(const QString& caption, bool checked = false);
    CRadioGroup& addChoice(const QString& title, const QStringList& captions, int columns = 1);
    // Plain text that the user cannot change.
    QLabel& addInfo(const QString& label, const QString& text = {});
    // A value in the column of the fields, with room for a text as long as `widest`.
    QLabel& addReadout(const QString& label, const QString& widest);
    // A titled box with rows of its own, whose changes count as this grid's.
    CFormGrid& addGroup(const QString& title);

    // Puts a further control at the end of the last row, where a slider would stand.
    void addBeside(QWidget& widget, Qt::Alignment alignment = {});

    // For what the above do not make.
    void addField(const QString& label, QWidget& field, const QString& unit = {});
    void addRow(const QString& label, QWidget& control);
    void addWide(QWidget& widget, Qt::Alignment alignment = {});
    void addWide(QLayout& layout);

    std::vector<QWidget*> rowOf(QWidget& control) const;
    // Enables or disables the control together with the rest of its row.
    void setRowEnabled(QWidget& control, bool enabled);

signals:
    // The value of a control that this grid made has changed.
    void changed();

private:
    int addLabel(const QString& label, QWidget& control);

    int m_rows = 0;
};

// For a line of several controls: adds the control after a label that gives it its access key.
void addLabelled(QBoxLayout& line, const QString& label, QWidget& control);

} // namespace pictarelle
