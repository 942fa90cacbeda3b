/*
 * Shows the program's gradations as a grid of cells beside an option panel, and carries out the
 * menu commands on them. New and edited stops come from the gradation editor, which runEditor
 * starts and whose result is empty when there is nothing to take over. Each change then goes into
 * m_gradations first and is reported to the model with markChanged afterwards. A change of the
 * foreground or background colour comes in through a subscription and redraws the fixed entry.
 */
#include "ui/sets/gradation/gradate_window.h"

#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/frame.h"
#include "ui/sets/gradation/grad_edit.h"
#include "ui/sets/gradation/grad_list_view.h"
#include "ui/sets/gradation/grad_panel.h"
#include "ui/sets/gradation/grad_pictures.h"
#include "ui/sets/item_marks.h"
#include "ui/sets/list/file_editor.h"

#include <QPainter>

namespace pictarelle {
namespace {

constexpr QSize kGapToPenWindow{22, 0};
constexpr int kFixedIndex = 0;

} // namespace

TGradateWindow::TGradateWindow(IFrame& frame)
    : TSetGridWindow(frame, eToolWindow::Gradation,
                     std::make_unique<CGradSetModel>(frame.workspace(), eSetScope::Program),
                     frame.workspace().profile().gradWin, kGapToPenWindow),
      m_gradations(workspace().sets().gradations) {
    // The cast holds because the base class was given a CGradSetModel just above. The panel has to
    // be set before the subscription below, whose callback refreshes it.
    setPanel(std::make_unique<CGradPanel>(static_cast<CGradSetModel&>(model())));
    addMenus();
    m_colorSubscription = workspace().changes().subscribe({eChange::Foreground, eChange::Background},
                                                          [this](const SChange&) { showFixedColors(); });
    files().loadStartSet();
}

void TGradateWindow::addMenus() {
    CStateActions& actions = stateActions();
    // Duplicating and deleting share this condition. It asks for the current index each time it is
    // called, so it follows the selection.
    const auto isOrdinary = [this] { return model().isMovable(currentIndex()); };
    QAction* actGradCreate = actions.add({"新建渐层(&N)...", "制作新的渐层", [this] { createItem(); }});
    QAction* actGradDuplicate =
        actions.add({"复制渐层(&C)", "将目前选取的渐层复制", [this] { duplicateCurrent(); }, isOrdinary});
    QAction* actGradDelete =
        actions.add({"删除渐层(&D)", "将目前选取的渐层删除", [this] { deleteCurrent(); }, isOrdinary});
    QAction* actGradLoad =
        actions.add({"打开渐层集(&O)...", "从文件读取渐层集", [this] { openSet(eSetLoad::Replace); }});
    QAction* actGradSave = actions.add({"储存渐层集(&S)...", "将目前的渐层集储存为档案",
                                        [this] { files().saveSetAs(); }, [this] { return model().hasItemsToSave(); }});
    QAction* actGradLoadAppend =
        actions.add({"添加渐层集(&A)...", "将其它的渐层集加入到目前的渐层集", [this] { openSet(eSetLoad::Append); }});
    QAction* actGradFileEdit = actions.add(
        {"编辑渐层集(&E)...", "编辑排列的各项渐层集", [this] { editSetFiles<CGradListView>(frame(), *this); }});

    actions.fill(addMenu("渐层(&G)"), {actGradCreate, nullptr, actGradDuplicate, actGradDelete, nullptr, actGradLoad,
                                       actGradSave, actGradLoadAppend, nullptr, actGradFileEdit});
    addViewActions(addMenu("显示(&V)"), "为了自订渐层而显示的选项面板");
}

void TGradateWindow::drawItemPicture(QPainter& painter, const QRect& rect, int index) const {
    constexpr int kSquaresSide = 12, kSquareShift = 4, kRingSide = 8;
    const CGradObj& gradation = *m_gradations.getItem(index);
    const bool isFixed = m_gradations.isFixedIndex(index), hasOwnForm = gradation.repeat().ownSettings;
    // A gradation without settings of its own appears as a plain strip, because its form is shared
    // and says nothing about this item. The fixed entry is drawn in its form even without own
    // settings.
    painter.drawImage(rect.topLeft(), isFixed || hasOwnForm ? gradationThumbnail(gradation, rect.size())
                                                            : gradationStrip(gradation.stops(), rect.size()));
    if (isFixed)
        drawTwoColorsMark(painter, markRect(rect, kSquaresSide + 1, kSquaresSide), kSquareShift);
    else if (hasOwnForm)
        drawRingMark(painter, markRect(rect, kRingSide + 1, kRingSide), kCellMarkColor);
}

// The workspace has given the fixed entry the colours already.
void TGradateWindow::showFixedColors() {
    cells().refresh(kFixedIndex);
    // The panel shows the current gradation, so it is out of date only if that is the fixed one.
    if (m_gradations.isCurFixed()) panel().refresh();
}

std::optional<CColorSlotGroup> TGradateWindow::runEditor(const CColorSlotGroup* source) {
    // While another semi-modal window is active no editor starts, and callers treat this like an
    // edit without a result. The panel is disabled for as long as the editor runs, so that the
    // form cannot be changed through it meanwhile.
    if (frame().isSemiModalActive()) return std::nullopt;
    panel().setEnabled(false);
    std::optional<CColorSlotGroup> stops = runGradEditor(frame(), source);
    panel().setEnabled(true);
    return stops;
}

void TGradateWindow::createItem() {
    const std::optional<CColorSlotGroup> stops = runEditor(nullptr);
    auto gradation = std::make_unique<CGradObj>();
    // Nothing has been added to the set yet, so leaving here simply drops the new gradation.
    if (!stops || !stops->copyTo(gradation->stops())) return;
    m_gradations.select(m_gradations.addItem(std::move(gradation)));
    model().markChanged();
}

void TGradateWindow::editItem(int index) {
    if (!model().isMovable(index)) return;
    const std::optional<CColorSlotGroup> stops = runEditor(&m_gradations.getItem(index)->stops());
    if (!stops) return;
    // The stops must be in the set before getCurCopy and markChanged run. When they are refused,
    // the user is warned and neither is called.
    if (!m_gradations.setItemStops(index, *stops)) return workspace().prompts().showWarning(kOperationFailed);
    m_gradations.getCurCopy();
    model().markChanged();
}

void TGradateWindow::openSet(eSetLoad mode) {
    // After a failed load the fixed entry becomes the current one.
    if (files().openSet(mode) == eFileOutcome::Failed) model().selectItem(kFixedIndex);
}

} // namespace pictarelle
