// The base of the layer and selection windows: a list of rows over a status line, and menus of the main window's
// actions.
#pragma once

#include "ui/controls/windows/tool_window.h"

#include <initializer_list>
#include <string_view>

class QLabel;

namespace pictarelle {

class CRowList;
class IFrame;

class TRowListWindow : public TToolWindow {
public:
    CRowList& list() const { return *m_list; }
    QLabel& statusLine() const { return *m_status; }

    // Escape ends a drag.
    bool handleKey(const QKeyEvent& event, const QWidget& receiver) override;

protected:
    static constexpr std::string_view kSeparator{};

    TRowListWindow(eToolWindow id, IFrame& frame);

    IFrame& frame() const { return m_frame; }
    void fillMenu(QMenu& menu, std::initializer_list<std::string_view> actions) const;
    // Takes both widgets, and comes after the menus are made. The header, if any, has a fixed height.
    void setParts(QWidget* header, CRowList& list, int leastListWidth);
    virtual bool cancelDrag();

    void wheelEvent(QWheelEvent* event) override;

private:
    IFrame& m_frame;
    CRowList* m_list = nullptr;
    QLabel* m_status;
};

} // namespace pictarelle
