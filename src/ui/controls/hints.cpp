/*
 * Cuts a hint at its first bar and gives the parts to Qt as tooltip and status tip. Both setHint
 * overloads use the same split, and the one for widgets also refreshes what is on show.
 */
#include "ui/controls/hints.h"

#include <QAction>
#include <QApplication>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace pictarelle {
namespace {

// Hints can hold the names of items and files, which a tooltip must not take for markup.
QString toolTipOf(const QString& hint) {
    const QString text = shortHint(hint);
    return text.contains(u'<') || text.contains("&lt;") ? Qt::convertFromPlainText(text) : text;
}

} // namespace

QString shortHint(const QString& hint) {
    return hint.section(u'|', 0, 0);
}

QString longHint(const QString& hint) {
    // Without a bar indexOf gives -1, so the whole text is taken from 0.
    return hint.mid(hint.indexOf(u'|') + 1);
}

QString toolTipOnly(QString text) {
    // The closing bar leaves the long part empty: "a|b" becomes "a｜b|".
    return text.replace(u'|', u'｜') + u'|';
}

void setHint(QAction& action, const QString& hint) {
    action.setToolTip(toolTipOf(hint));
    action.setStatusTip(longHint(hint));
}

void setHint(QWidget& widget, const QString& hint) {
    // Setting the same hint again must not hide a tooltip on show.
    if (widget.toolTip() == toolTipOf(hint) && widget.statusTip() == longHint(hint)) return;
    widget.setToolTip(toolTipOf(hint));
    widget.setStatusTip(longHint(hint));
    if (!widget.underMouse()) return;
    QToolTip::hideText();
    // Qt sends a status tip when the pointer enters, so a change under it is sent by hand.
    QStatusTipEvent tip(widget.statusTip());
    QApplication::sendEvent(&widget, &tip);
}

QAction* makeAction(QObject& owner, const QString& caption, const QString& hint, std::function<void()> execute) {
    auto* action = new QAction(caption, &owner);
    setHint(*action, hint);
    QObject::connect(action, &QAction::triggered, &owner, std::move(execute));
    return action;
}

QString plainCaption(QString name) {
    // A single & would mark a shortcut letter, and a tab would start the shortcut column.
    return name.replace(u'&', "&&").replace(u'\t', u' ');
}

} // namespace pictarelle
