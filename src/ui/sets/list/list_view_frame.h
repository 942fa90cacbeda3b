// One pane of the set file editor: the file's name and a menu above a list view, and buttons for its items below.
#pragma once

#include "engine/workspace/sets/set_file_flow.h"
#include "ui/controls/state_actions.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMenu;

namespace pictarelle {

class CToolListView;

class TToolListViewFrame : public QWidget {
public:
    explicit TToolListViewFrame(std::unique_ptr<CToolListView> view);

    CToolListView& view() const { return *m_view; }
    CEditorSetFiles& files() { return m_files; }
    QMenu& headerMenu() const { return *m_headerMenu; }

    // The two panes cannot hold the same file, and most commands of one wait while the other's item is dragged.
    void setOtherPane(TToolListViewFrame& other);

private:
    CSetModel& model() const;
    QAction* addFileActions();
    QLayout* makeHeader();
    QLayout* makeToolBar(QAction* actFileSave);

    bool isAnyDragging() const;
    bool canLoad(eSetLoad mode) const;
    bool canSaveAs() const;
    bool canSave() const;
    bool canDelete() const;
    bool canMoveTo(int index) const;
    void updateActions();

    CToolListView* m_view;
    const CToolListView* m_otherView = nullptr;
    CEditorSetFiles m_files;
    CStateActions m_actions;
    QLabel* m_labelName;
    QMenu* m_headerMenu;
    CSubscription m_subscription;
};

} // namespace pictarelle
