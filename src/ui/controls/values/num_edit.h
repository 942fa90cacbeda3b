// The numeric field of the dialogs. Its text is its value: read leniently, written with a fixed number of decimals,
// and stepped with the arrow keys and the wheel.
#pragma once

#include <QLineEdit>

#include <optional>

namespace pictarelle {

struct SWrapRange {
    float min, max;
};

inline constexpr SWrapRange kWrapAngle{-180, 180};

struct SNumberRange {
    float min = 0;
    float max = 255;
    float defaultValue = 0;
    int decimalPlace = 0;
    float changeAmount = 1;
    // Limits typing only; 0 is no limit.
    int maxLength = 0;
    // A value that is written wraps into this range instead of being clamped.
    std::optional<SWrapRange> wrapAround;
};

bool isNumEditChar(QChar character, bool minusAllowed, bool separatorAllowed);

// Halves are rounded away from zero, and the text is never "-0".
QString formatNumber(double value, int decimals);

class CNumEdit : public QLineEdit {
    Q_OBJECT

public:
    // Shows the default value. Listen to textChanged for changes.
    explicit CNumEdit(const SNumberRange& range = {}, QWidget* parent = nullptr);

    const SNumberRange& range() const { return m_range; }
    // These leave the text as it is.
    void setLimits(float min, float max);
    void setDefaultValue(float value);

    float value() const;
    // The value, cut toward zero.
    int intValue() const { return static_cast<int>(value()); }
    void setValue(float value);
    void reset() { setValue(m_range.defaultValue); }

    void stepUp(bool tenfold) { step(tenfold ? 10 : 1); }
    void stepDown(bool tenfold) { step(tenfold ? -10 : -1); }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool allowsNegative() const { return m_range.min < 0; }
    bool acceptsTyping(QChar character) const;
    float parseText() const;
    void normalize() { setValue(parseText()); }
    void step(int count);
    void cutAndReset();
    void pasteAndNormalize();

    SNumberRange m_range;
    // What a text without a number reads as.
    float m_lastWritten = 0;
};

} // namespace pictarelle
