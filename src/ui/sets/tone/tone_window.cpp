/*
 * Joins the program's tone set to its grid window, option panel, menus and dialogs. Making a tone,
 * editing one and renaming a pattern run a dialog first, hand the result to m_tones and pass the
 * index, or a negative number on failure, to finishEdit(), which selects the item and marks the
 * set as changed. If the dialog is cancelled, the set stays as it was. createFromPicture() goes
 * the other way round and adds its pattern before it asks for the name.
 */
#include "ui/sets/tone/tone_window.h"

#include "engine/core/raster.h"
#include "engine/io/paths.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/flat_picture.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/frame.h"
#include "ui/sets/item_marks.h"
#include "ui/sets/list/file_editor.h"
#include "ui/sets/rename_dialog.h"
#include "ui/sets/tone/tone_dialog.h"
#include "ui/sets/tone/tone_list_view.h"
#include "ui/sets/tone/tone_panel.h"
#include "ui/sets/tone/tone_pictures.h"

#include <QPainter>

namespace pictarelle {
namespace {

constexpr QSize kGapToPenWindow{2, 20};

// Dense where the picture is dark. Not valid when there is no memory.
TChannel darknessOf(TPaper& paper) {
    const CFlatPicture picture(paper);
    TChannel tile(picture.image().size());
    if (!tile.isValid() || !lumaToChannel(picture.image(), tile)) return {};
    // Turns brightness into ink: white goes from 255 to 0, black from 0 to 255, and 200 becomes
    // 55.
    tile.xorRect(tile.getBounds(), 0xFF);
    return tile;
}

} // namespace

TToneWindow::TToneWindow(IFrame& frame)
    : TSetGridWindow(frame, eToolWindow::Tone, std::make_unique<CToneSetModel>(frame.workspace(), eSetScope::Program),
                     frame.workspace().profile().toneWin, kGapToPenWindow),
      m_tones(workspace().sets().tones), m_lastToneAttr(defaultToneAttr()) {
    setPanel(std::make_unique<CTonePanel>(static_cast<CToneSetModel&>(model())));
    // Needs the panel in place, because the invert action keeps a reference to it and uses it
    // whenever it is triggered.
    addMenus(static_cast<CTonePanel&>(panel()));
    files().loadStartSet();
}

void TToneWindow::addMenus(CTonePanel& options) {
    CStateActions& actions = stateActions();
    const auto hasCurrent = [this] { return m_tones.hasCur(); };
    QAction* actToneCreate = actions.add({"新建网点(&N)...", "制作新的网点图样", [this] { createTone(); }});
    // Offered only with a document open, on which createFromPicture() relies without a check of
    // its own.
    QAction* actToneCreateImage =
        actions.add({"从图像亮度制作(&P)", "从目前图像的亮度制作新网点", [this] { createFromPicture(); },
                     [this] { return frame().activeDocument() != nullptr; }});
    QAction* actToneDuplicate =
        actions.add({"复制网点(&C)", "复制目前选取的网点", [this] { duplicateCurrent(); }, hasCurrent});
    // The last item cannot be deleted, so this action does not leave the set empty.
    QAction* actToneDelete = actions.add({"删除网点(&D)", "删除目前选取的网点", [this] { deleteCurrent(); },
                                          [this] { return m_tones.hasCur() && m_tones.count() > 1; }});
    QAction* actToneLoad =
        actions.add({"打开网点集(&O)...", "从文件读入网点集", [this] { files().openSet(eSetLoad::Replace); }});
    QAction* actToneSave = actions.add({"储存网点集(&S)...", "储存目前的网点集", [this] { files().saveSetAs(); },
                                        [this] { return model().hasItemsToSave(); }});
    QAction* actToneLoadAppend = actions.add(
        {"加入网点集(&A)...", "将读入的网点集加入目前的网点集", [this] { files().openSet(eSetLoad::Append); }});
    QAction* actToneFileEdit = actions.add(
        {"编辑网点集(&E)...", "编辑排列各个设定的网点集", [this] { editSetFiles<CToneListView>(frame(), *this); }});
    QAction* actToneNega =
        actions.add({"网点反转(&N)", "将选取的网点作负片反转", [&options] { options.toggleInvert(); }, hasCurrent,
                     [&options] { return options.isInverted(); }});

    actions.fill(addMenu("网点(&T)"), {actToneCreate, actToneCreateImage, nullptr, actToneDuplicate, actToneDelete,
                                       nullptr, actToneLoad, actToneSave, actToneLoadAppend, nullptr, actToneFileEdit});
    QMenu& view = addMenu("显示(&V)");
    actions.fill(view, {actToneNega, nullptr});
    addViewActions(view, "显示让使用者自订的网点选项面版");
}

void TToneWindow::drawItemPicture(QPainter& painter, const QRect& rect, int index) const {
    constexpr int kRingSide = 7;
    painter.drawImage(rect.topLeft(), toneThumbnail(*m_tones.getItem(index), rect.size()));
    if (m_tones.getTone(index)) drawRingMark(painter, markRect(rect, kRingSide + 1, kRingSide), kCellMarkColor);
}

void TToneWindow::selectItem(int index) {
    const CBusyCursor busy(workspace().prompts());
    model().selectItem(index);
}

void TToneWindow::editItem(int index) {
    // getTone() gives null for a pattern that was not generated. editTone() uses its result
    // unchecked, so this test has to come first.
    if (m_tones.getTone(index))
        editTone(index);
    else
        renamePattern(index);
}

void TToneWindow::finishEdit(int index) {
    // After a failure the current item is selected again, and the set is not marked as changed.
    if (index < 0) workspace().prompts().showWarning(kOperationFailed);
    selectItem(index < 0 ? currentIndex() : index);
    if (index >= 0) model().markChanged();
}

std::optional<SToneAttr> TToneWindow::runToneDialog(const std::optional<SToneAttr>& tone) {
    TTonePatDlg dialog(&frame().mainWidget(), workspace().prompts(), tone.value_or(m_lastToneAttr));
    if (tone) dialog.setWindowTitle("更改网点图样");
    const bool accepted = frame().showModalForm(dialog);
    // Kept after an edit and after Cancel as well, so opening an existing tone also decides where
    // the next new one starts.
    m_lastToneAttr = dialog.attr();
    return accepted ? std::optional(dialog.attr()) : std::nullopt;
}

void TToneWindow::createTone() {
    // addTone() yields the new index or a negative number, which finishEdit() takes as it is.
    if (const std::optional<SToneAttr> attr = runToneDialog({})) finishEdit(m_tones.addTone(*attr));
}

void TToneWindow::editTone(int index) {
    // The dialog works on a copy, so the tone in the set is not touched before updateTone().
    if (const std::optional<SToneAttr> attr = runToneDialog(m_tones.getTone(index)->attr()))
        finishEdit(m_tones.updateTone(index, *attr) ? index : -1);
}

void TToneWindow::renamePattern(int index) {
    if (const std::optional<std::string> name = askRename(frame(), *this, model().itemName(index)))
        finishEdit(m_tones.renameItem(index, *name) ? index : -1);
}

void TToneWindow::createFromPicture() {
    const std::string proposed = fileNameOf(frame().activeDocument()->fileName());
    // The pattern is added first, so a name is asked for only when there is something to name. By
    // then it is in the set, which is why the dialog has no Cancel; the proposed name is used if
    // none comes back.
    const int index = m_tones.addPatternFromChannel(darknessOf(*frame().activePaper()));
    if (index >= 0)
        m_tones.renameItem(index, askRename(frame(), *this, proposed, {.canCancel = false}).value_or(proposed));
    finishEdit(index);
}

} // namespace pictarelle
