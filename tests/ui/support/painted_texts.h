// What a window writes when it paints itself: for windows that draw their texts and have no labels to read.
#pragma once

#include <QStringList>

class QWidget;

namespace pictarelle {

// Each line of text, in the order drawn, with the widget's children.
QStringList paintedTexts(QWidget& widget);

} // namespace pictarelle
