/*
 * Rebuilds part of a menu each time it is about to show: the callback is asked for the entries,
 * the actions of the last time go, and new numbered ones are inserted before the slot's separator.
 * An owner object, itself a child of the menu, is the parent of what was inserted, which is how
 * fill() tells its own actions from the fixed ones. shortenPath() stands apart and only shortens
 * text.
 */
#include "ui/app/actions/menu_list.h"

#include "ui/controls/hints.h"

#include <QFontMetrics>
#include <QMenu>

namespace pictarelle {
namespace {

// With at most nine, each number is one digit and its own access key; "&10" would share the 1 of
// the first entry.
constexpr size_t kMaxEntries = 9;

void fill(SMenuSlot slot, QObject& owner, std::vector<SMenuEntry> entries) {
    for (QAction* old : owner.findChildren<QAction*>()) {
        slot.menu->removeAction(old);
        // Already out of the menu by now, but destroyed only once the event loop runs again.
        old->deleteLater();
    }
    if (entries.empty()) return;
    slot.menu->insertSeparator(slot.separator)->setParent(&owner);
    for (size_t i = 0; i < std::min(entries.size(), kMaxEntries); ++i) {
        const QString caption = QString("&%1 ").arg(i + 1) + plainCaption(entries[i].text);
        QAction* action = makeAction(owner, caption, {}, std::move(entries[i].choose));
        action->setCheckable(entries[i].ticked);
        action->setChecked(entries[i].ticked);
        slot.menu->insertAction(slot.separator, action);
    }
}

} // namespace

void showListInMenu(SMenuSlot slot, std::function<std::vector<SMenuEntry>()> entries) {
    auto* owner = new QObject(slot.menu);
    QObject::connect(slot.menu, &QMenu::aboutToShow, owner,
                     [slot, owner, list = std::move(entries)] { fill(slot, *owner, list()); });
}

QString shortenPath(const QString& path, const QFontMetrics& metrics, int width) {
    QString shown = path;
    // The search starts at 1 to pass over a leading slash. "/home/art/a.png" becomes
    // ".../art/a.png", then ".../a.png"; after the last slash the loop ends, even if the text is
    // still too wide.
    for (qsizetype cut = path.indexOf(u'/', 1); cut >= 0 && metrics.horizontalAdvance(shown) > width;
         cut = path.indexOf(u'/', cut + 1))
        shown = "..." + path.mid(cut);
    return shown;
}

} // namespace pictarelle
