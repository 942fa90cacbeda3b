// The pages of a dialog that has tabs.
#pragma once

#include "ui/controls/dialog/form_grid.h"

#include <QTabWidget>

namespace pictarelle {

// Gives the rows of the new page.
inline CFormGrid& addTabPage(QTabWidget& tabs, const QString& caption) {
    auto* page = new QWidget;
    tabs.addTab(page, caption);
    return *new CFormGrid(page);
}

} // namespace pictarelle
