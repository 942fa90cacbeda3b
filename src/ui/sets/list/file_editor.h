// The set file editor: two files of one kind side by side, between which items are dragged. It works on files alone,
// never on the set that the user paints from.
#pragma once

#include "ui/sets/list/tool_list_view.h"

#include <QDialog>

namespace pictarelle {

class TToolListViewFrame;

class TToolFileEdit : public QDialog {
public:
    TToolFileEdit(QWidget* owner, std::unique_ptr<CToolListView> left, std::unique_ptr<CToolListView> right);

    TToolListViewFrame& leftFrame() const { return *m_left; }
    TToolListViewFrame& rightFrame() const { return *m_right; }

    // Loads the default file into the left pane and runs. False, without showing, when there is no such file.
    bool run(IFrame& frame);
    void done(int result) override;

private:
    TToolListViewFrame* m_left;
    TToolListViewFrame* m_right;
};

// View is made from the IFrame alone, with a private model.
template <class View> bool editSetFiles(IFrame& frame, QWidget& owner) {
    return TToolFileEdit(&owner, std::make_unique<View>(frame), std::make_unique<View>(frame)).run(frame);
}

} // namespace pictarelle
