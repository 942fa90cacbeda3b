/*
 * Builds one pane around a list view and keeps its buttons and menu entries in step with the
 * model. Commands are actions that can carry a function for their enabled state; updateActions()
 * refreshes them when the model reports a change and when dragging changes in either pane. File
 * commands go through m_files, while the item buttons work on the model directly. Some buttons
 * also take an item dragged from a view, and then a test of their own decides, not the action's
 * state.
 */
#include "ui/sets/list/list_view_frame.h"

#include "ui/controls/look/artwork.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/list/tool_list_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace pictarelle {
namespace {

constexpr QSize kButtonSize{26, 20};

// A button for an action that may also serve as a drop target. Its pressed look doubles as the
// answer to dragOver(), and a button without `takes` refuses each drop, so its empty onDrop is not
// reached.
class CItemButton : public QToolButton, public IItemDropTarget {
public:
    CItemButton(QAction* action, CArt picture) {
        action->setIcon(picture.icon());
        action->setIconVisibleInMenu(false);
        setDefaultAction(action);
        setIconSize(picture.size());
        setFixedSize(kButtonSize);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
    }

    bool dragOver(CToolListView& source, QPoint) override {
        setDown(takes && takes(source));
        return isDown();
    }
    void dragLeft() override { setDown(false); }
    void drop(CToolListView& source, QPoint) override { onDrop(source); }

    // Both or neither.
    std::function<bool(CToolListView& source)> takes;
    std::function<void(CToolListView& source)> onDrop;
};

} // namespace

// The view becomes this widget's child through the layout below, so it and its model live until
// ~QWidget, after the members that refer to them are gone. The subscription is declared last
// because its callback uses the members before it.
TToolListViewFrame::TToolListViewFrame(std::unique_ptr<CToolListView> view)
    : m_view(view.release()), m_files(m_view->model()), m_labelName(new QLabel), m_headerMenu(new QMenu(this)),
      m_subscription(model().subscribe([this](const SChange&) { updateActions(); })) {
    constexpr int kRowGap = 3;
    // The menu is filled by these three calls in turn, so their order is the order of its
    // sections.
    QAction* actFileSave = addFileActions();
    m_view->addStyleActions(m_actions, *m_headerMenu);
    m_view->addOwnActions(m_actions, *m_headerMenu);
    connect(m_headerMenu, &QMenu::triggered, m_view, qOverload<>(&QWidget::setFocus));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](QPoint point) {
        if (!isAnyDragging()) m_headerMenu->popup(m_view->mapToGlobal(point));
    });
    connect(m_view, &CToolListView::draggingChanged, this, &TToolListViewFrame::updateActions);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins({});
    rows->setSpacing(kRowGap);
    rows->addLayout(makeHeader());
    rows->addWidget(m_view, 1);
    rows->addLayout(makeToolBar(actFileSave));
    updateActions();
}

void TToolListViewFrame::setOtherPane(TToolListViewFrame& other) {
    m_otherView = other.m_view;
    m_files.setOtherPane(&other.model());
    connect(other.m_view, &CToolListView::draggingChanged, this, &TToolListViewFrame::updateActions);
}

CSetModel& TToolListViewFrame::model() const {
    return m_view->model();
}

// Answers the action that saves, which also has a button.
QAction* TToolListViewFrame::addFileActions() {
    const auto add = [this](const QString& caption, const QString& hint, std::function<void()> execute,
                            std::function<bool()> enabled) {
        const QString set = model().kind().setName;
        return m_actions.add({caption.arg(set), hint.arg(set), std::move(execute), std::move(enabled)});
    };
    QAction* actFileLoad = add(
        "打开%1...", "打开 %1", [this] { m_files.openFileDialog(eSetLoad::Replace); },
        [this] { return canLoad(eSetLoad::Replace); });
    QAction* actFileAppend = add(
        "%1的添加...", "%1的添加|打开%1 、添加编辑中的%1", [this] { m_files.openFileDialog(eSetLoad::Append); },
        [this] { return canLoad(eSetLoad::Append); });
    // Offered only when overwriting is: with items, unsaved changes and a file path.
    QAction* actFileRevert = add(
        "%1的还原", "%1的还原|还原编辑中的%1", [this] { m_files.revert(); }, [this] { return canSave(); });
    QAction* actFileSave = add(
        "覆盖 %1", "%1覆盖|将编辑中的%1覆盖储存", [this] { m_files.saveFile(model().filePath()); },
        [this] { return canSave(); });
    QAction* actFileSaveAs = add(
        "储存%1...", "储存%1|将编辑中的%1储存", [this] { m_files.saveAsDialog(); }, [this] { return canSaveAs(); });
    m_actions.fill(*m_headerMenu,
                   {actFileLoad, actFileAppend, actFileRevert, nullptr, actFileSave, actFileSaveAs, nullptr});
    return actFileSave;
}

QLayout* TToolListViewFrame::makeHeader() {
    // A file name may look like markup, so it is shown as plain text; the Ignored width below lets
    // a long one be cut off instead of widening the pane.
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* tbtnMenu = new QToolButton;
    tbtnMenu->setIcon(art::kSetMenu.icon());
    tbtnMenu->setIconSize(art::kSetMenu.size());
    tbtnMenu->setFixedSize(kButtonSize.height(), kButtonSize.height());
    tbtnMenu->setAutoRaise(true);
    tbtnMenu->setFocusPolicy(Qt::NoFocus);
    connect(tbtnMenu, &QToolButton::clicked, this,
            [this, tbtnMenu] { m_headerMenu->popup(tbtnMenu->mapToGlobal(tbtnMenu->rect().bottomLeft())); });

    auto* header = new QHBoxLayout;
    header->addWidget(m_labelName, 1);
    header->addWidget(tbtnMenu);
    return header;
}

QLayout* TToolListViewFrame::makeToolBar(QAction* actFileSave) {
    constexpr int kSeparator = 8;
    const auto add = [this](SStateAction action) {
        action.hint = action.hint.arg(model().kind().itemName);
        return m_actions.add(std::move(action));
    };
    const auto addMove = [&](const QString& caption, const QString& hint, int step) {
        // The neighbour's index is worked out afresh whenever the action runs or is updated. With
        // the first item current, a step of -1 can ask isMovable() about index -1; no range check
        // is made here.
        return add({caption, hint, [this, step] { model().swapCurrentWith(model().curIndex() + step); },
                    [this, step] { return canMoveTo(model().curIndex() + step); }});
    };
    const auto deleteCurrent = [this] { model().deleteItem(model().curIndex()); };
    QAction* actItemDuplicate = add({"复制", "复制|复制选取的%1", [this] { model().duplicateCurrent(); },
                                     [this] { return model().isMovable(model().curIndex()); }});
    QAction* actItemDelete = add({"删除", "删除|删除选取的%1", deleteCurrent, [this] { return canDelete(); }});
    QAction* actItemMovePrev = addMove("向前移动", "向前移动|将选取中的%1往前移动一格", -1);
    QAction* actItemMoveNext = addMove("往后移动", "往后移动|将选取中的%1往后移动一格", +1);

    auto* btnDuplicate = new CItemButton(actItemDuplicate, art::kSetDuplicate);
    // The item may come from either pane and goes behind this pane's current one: with index 4
    // current, the copy is meant for 5.
    btnDuplicate->takes = [this](CToolListView& source) {
        return source.model().canCopyCurrentTo(model(), model().curIndex() + 1);
    };
    btnDuplicate->onDrop = [this](CToolListView& source) {
        source.model().copyCurrentTo(model(), model().curIndex() + 1);
    };

    auto* btnDelete = new CItemButton(actItemDelete, art::kSetDelete);
    // Only the pane's own item can be deleted by a drop, since deleteCurrent() acts on this model
    // whatever the source.
    btnDelete->takes = [this](CToolListView& source) { return &source == m_view && canDelete(); };
    btnDelete->onDrop = [deleteCurrent](CToolListView&) { deleteCurrent(); };

    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(new CItemButton(actFileSave, art::kSetSave));
    bar->addSpacing(kSeparator);
    bar->addWidget(btnDuplicate);
    bar->addWidget(btnDelete);
    bar->addSpacing(kSeparator);
    bar->addWidget(new CItemButton(actItemMovePrev, art::kSetMovePrevious));
    bar->addWidget(new CItemButton(actItemMoveNext, art::kSetMoveNext));
    bar->addStretch();
    return bar;
}

bool TToolListViewFrame::isAnyDragging() const {
    return m_view->isDragging() || (m_otherView && m_otherView->isDragging());
}

// An empty set can be replaced but not added to.
bool TToolListViewFrame::canLoad(eSetLoad mode) const {
    return !isAnyDragging() && (mode == eSetLoad::Replace || model().count() > 0);
}

bool TToolListViewFrame::canSaveAs() const {
    return !isAnyDragging() && model().count() > 0;
}

// A set without a file path can only be saved under a chosen name: this stays false while
// canSaveAs() may be true.
bool TToolListViewFrame::canSave() const {
    return canSaveAs() && model().isChanged() && !model().filePath().empty();
}

// Does not use isAnyDragging(): the delete button must stay willing while this pane's own item is
// dragged onto it. A drag from the other view still blocks it.
bool TToolListViewFrame::canDelete() const {
    return model().isMovable(model().curIndex()) && !(m_otherView && m_otherView->isDragging());
}

bool TToolListViewFrame::canMoveTo(int index) const {
    return !isAnyDragging() && model().isMovable(model().curIndex()) && model().isMovable(index);
}

// Runs at the end of the constructor too, so that the first state is right before any signal
// comes.
void TToolListViewFrame::updateActions() {
    m_labelName->setText(toQString(m_files.displayName()) + (model().isChanged() ? " *" : ""));
    m_actions.update();
}

} // namespace pictarelle
