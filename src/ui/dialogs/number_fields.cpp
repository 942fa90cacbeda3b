/*
 * Builds the number fields of the dialogs, reads whole numbers back out of their text, and puts a
 * field in one grid row with its unit or note.
 */
#include "ui/dialogs/number_fields.h"

#include "ui/controls/dialog/form_grid.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace pictarelle {
namespace {

class CNumberField : public QLineEdit {
public:
    explicit CNumberField(SNumberKeys keys) : m_keys(keys) {
        constexpr int kWidth = 60;
        setFixedWidth(kWidth);
        // An input method can insert text without a key press, which would pass by the filter in
        // keyPressEvent.
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Keys without text, such as the arrows, go through unfiltered; otherwise the first
        // character decides.
        if (event->text().isEmpty() || filterNumberKey(event->text().front().unicode(), m_keys))
            QLineEdit::keyPressEvent(event);
    }

private:
    SNumberKeys m_keys;
};

} // namespace

QLineEdit* makeNumberField(SNumberKeys keys) {
    return new CNumberField(keys);
}

std::optional<int> numberIn(const QLineEdit& field) {
    const std::optional<SParsedInt> number = parseUInt(field.text().toStdString());
    return number ? std::optional(number->value) : std::nullopt;
}

void addFieldRow(CFormGrid& rows, const QString& label, QLineEdit& field, QWidget& after) {
    auto* cell = new QWidget;
    // Focus given to the cell goes on to the field.
    cell->setFocusProxy(&field);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins({});
    line->addWidget(&field);
    line->addWidget(&after, 1);
    rows.addRow(label, *cell);
}

} // namespace pictarelle
