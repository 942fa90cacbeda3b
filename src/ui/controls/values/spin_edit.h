// A field for a whole number, with arrows. What is typed is never corrected, so that a dialog can refuse it on OK.
#pragma once

#include "engine/core/geometry.h"

#include <QAbstractSpinBox>

#include <optional>

namespace pictarelle {

class CSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    // Only digits can be typed, and a minus sign where the range has room for one.
    CSpinEdit(SRange range, int value, QWidget* parent = nullptr);

    SRange range() const { return m_range; }
    void setStep(int step) { m_step = step; }
    void setMaxLength(int characters);

    // Within the range. While the text holds no number, the last value.
    int value() const { return m_value; }
    void setValue(int value);
    // As it stands in the field; nothing while that is empty.
    std::optional<int> typedValue() const;

    void stepBy(int steps) override { setValue(m_value + steps * m_step); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void textChanged();

protected:
    StepEnabled stepEnabled() const override;

private:
    SRange m_range;
    int m_step = 1;
    int m_value = 0;
};

} // namespace pictarelle
