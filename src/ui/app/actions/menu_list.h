// A numbered list within a menu: the recent files, and the open pictures.
#pragma once

#include "ui/app/actions/main_menu.h"

#include <QString>

#include <functional>
#include <vector>

class QFontMetrics;

namespace pictarelle {

struct SMenuEntry {
    QString text; // Plain.
    std::function<void()> choose;
    bool ticked = false;
};

// The first nine entries are shown, after a separator, as they are each time the menu opens.
void showListInMenu(SMenuSlot slot, std::function<std::vector<SMenuEntry>()> entries);

// Leaves out folders from the front until the path fits the width. The file's name is always kept.
QString shortenPath(const QString& path, const QFontMetrics& metrics, int width);

} // namespace pictarelle
