// The plain number fields of the document dialogs, whose text the dialog reads for itself.
#pragma once

#include "engine/core/parse.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace pictarelle {

class CFormGrid;

// Only what filterNumberKey allows can be typed into it. Anything can be pasted.
QLineEdit* makeNumberField(SNumberKeys keys = {});
// The digits that the text begins with, after any spaces.
std::optional<int> numberIn(const QLineEdit& field);
// A row of the field and, after it, its unit or a note. The grid takes both.
void addFieldRow(CFormGrid& rows, const QString& label, QLineEdit& field, QWidget& after);

} // namespace pictarelle
