// What a dialog checks before it accepts typed numbers, and the warnings that it gives.
#pragma once

#include "engine/core/geometry.h"

#include <QString>

#include <initializer_list>

class QWidget;

namespace pictarelle {

class CSpinEdit;

// `word` names the field.
QString requiredText(const QString& word);
QString outOfRangeText(const QString& word, SRange range);
QString outOfRangeText(const QString& word, const QString& low, const QString& high);
QString notANumberText();
QString blankFieldText();

// Shows the warning and gives the field the keyboard. Always false.
bool refuseField(QWidget& field, const QString& warning);

// These refuse the first field that fails.
bool checkFilled(std::initializer_list<CSpinEdit*> fields);
bool checkRequired(CSpinEdit& field, const QString& word);
// An empty field fails too.
bool checkRange(CSpinEdit& field, const QString& word);

} // namespace pictarelle
