// Hints, and actions that carry one. A hint is "short|long": the short text is the tooltip and the long one goes to
// the status bar. A hint without the bar is both.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QObject;
class QWidget;

namespace pictarelle {

QString shortHint(const QString& hint);
QString longHint(const QString& hint);

// A hint that is a tooltip and nothing else, made of any text, such as a name from the user.
QString toolTipOnly(QString text);

void setHint(QAction& action, const QString& hint);
// While the pointer is over the widget a new hint replaces the shown one at once, so that a custom-drawn panel can
// have a hint for each of its parts.
void setHint(QWidget& widget, const QString& hint);

QAction* makeAction(QObject& owner, const QString& caption, const QString& hint, std::function<void()> execute);

// A name from a file or the user, made safe to show as the caption of a menu entry.
QString plainCaption(QString name);

} // namespace pictarelle
