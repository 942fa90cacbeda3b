/*
 * Lays out the menu bar from lists of action names and looks up each name in the action list, so
 * captions, keys and commands are settled elsewhere. buildMainMenu appends one top-level menu at a
 * time and hands a builder for it to the function that fills it. Two of those functions return a
 * slot, the separator before which a list that changes is put in later. Every name used here must
 * already be in the action list, since an unknown one throws std::out_of_range while the menus are
 * built.
 */
#include "ui/app/actions/main_menu.h"

#include "ui/app/actions/action_list.h"

#include <QMenu>
#include <QMenuBar>

namespace pictarelle {
namespace {

// Holds only references, so a copy is another handle on the same menu and can be passed by value.
// It owns neither the menu nor the actions.
class CMenuBuilder {
public:
    CMenuBuilder(QMenu& menu, const CActionList& actions) : m_menu(menu), m_actions(actions) {}

    // The names of actions, with "-" for a separator.
    CMenuBuilder& add(std::initializer_list<std::string_view> names) {
        // A menu does not own the actions added to it, so one action may stand in several menus:
        // actFilterNoise4 is in the filter menu and in one of its submenus, and is enabled or
        // ticked in both at once.
        for (const std::string_view name : names) {
            if (name == "-")
                m_menu.addSeparator();
            else
                m_menu.addAction(&m_actions.action(name));
        }
        // Lets calls be chained, also on the temporary that submenu() returns, which lives until
        // the end of the whole statement.
        return *this;
    }

    // The submenu is appended at the parent's present end, and the builder returned is the
    // submenu's: a chained add() fills the submenu, not the parent.
    CMenuBuilder submenu(const QString& title) { return {*m_menu.addMenu(title), m_actions}; }
    // The separator marks the present end of the menu. What add() appends afterwards comes below
    // it, and the list is later inserted above it.
    SMenuSlot addSlot() { return {&m_menu, m_menu.addSeparator()}; }

    // Disables this menu and takes its entry out of the parent. The actions themselves are left as
    // they are, so one that also stands in a visible menu still works there.
    void hide() {
        m_menu.setEnabled(false);
        m_menu.menuAction()->setVisible(false);
    }

private:
    QMenu& m_menu;
    const CActionList& m_actions;
};

SMenuSlot buildFileMenu(CMenuBuilder menu) {
    menu.add({"actFileNew", "actFileOpen", "actFileReopen", "-", "actFileSave", "actFileSaveAs", "actFileClose", "-"});
    menu.add({"actSaveAutoBmp", "-", "actScanner", "-", "actPrinterSetup", "actPrintOut", "-", "actShowEnvWindow"});
    // Has to be taken between the two add() calls: this keeps the recent files above actCloseApp.
    const SMenuSlot recentFiles = menu.addSlot();
    menu.add({"actCloseApp"});
    return recentFiles;
}

void buildEditMenu(CMenuBuilder menu) {
    menu.add({"actEditUndo", "actEditRedo", "actEditUndoClear", "-"});
    menu.add({"actEditCopyLayer", "actEditCopy", "actEditCut", "actLayerPasteNew", "actPasteNew", "-"});
    menu.add({"actEditResizePaper", "actEditChgResoPaper", "-", "actEditChgDPI"});
    menu.submenu("纸张颜色(&B)").add({"actEditVisCanvasColor", "actEditChgPaperColor", "actEditVisBGPattern"});
    menu.add({"-", "actVisFlipLR", "actVisFlipTB", "actVisRot180", "actVisNeg", "-", "actAllRot90", "actAllRot270"});
}

void buildSelectionMenu(CMenuBuilder menu) {
    menu.add({"actSelectAll", "actSelectDelete", "actSelectInvert", "-", "actSelectImgFill", "actSelectImgDelete"});
    menu.add({"-", "actSelectColorRange", "actSelectSplitLayer", "actSelectNewLayer", "-"});
    menu.add({"actSelectInflate", "actSelectDeflate", "-", "actSelectInflate2", "actSelectDeflate2", "-"});
    menu.add({"actSelectEnable", "actSelectVisible"});
}

void buildFilterMenu(CMenuBuilder menu) {
    menu.submenu("色调(&A)")
        .add({"actFilterLevels4", "actFilterGamma4", "actFilterContrast4", "actFilterHLS4", "-"})
        .add({"actFilterMono", "actFilterMonotone", "actFilterGradateMap"});
    menu.submenu("模糊(&B)")
        .add({"actFilterBlur", "actFilterBlurStrong", "actFilterBlurMove4", "actFilterBlurZoom", "actFilterGauss"});
    menu.submenu("锐利化(&H)").add({"actFilterSharp4", "actFilterSharpStrong4", "actFilterSharpCustom4"});
    menu.submenu("材质(&X)").add({"actFilterFloor", "actFilterTile", "actFilterCloud", "actFilterRock"});
    // The names of a hidden submenu are looked up all the same, so they must exist too. hide()
    // returns nothing and therefore ends the chain.
    menu.submenu("旧式滤镜")
        .add({"actFilterLevel", "actFilterGamma4", "actFilterContrast", "actFilterHLS", "-"})
        .add({"actFilterSharp", "actFilterSharpStrong", "actFilterSharpCustom", "actFilterBlurMove", "-"})
        .add({"actFilterEmboss", "actFilterNoise4", "actFilterMosaic4", "actFilterPoster"})
        .hide();
    menu.add({"-", "actFilterEmboss4", "actFilterFindEdge", "actFilterHalftone", "actFilterDensity2Alpha", "-"});
    menu.add({"actFilterTwist", "actFilterWave", "actFilterPolar", "actFilterLighting", "actFilterCustom55", "-"});
    menu.add({"actFilterNoise4", "actFilterDifuse", "actFilterMosaic4", "actFilterPoster4"});
    menu.add({"actFilterSolarization", "actFilterNega", "-"});
    menu.submenu("旋转/翻转(&R)")
        .add({"actFilterFlipLR", "actFilterFlipTB", "actFilterRot180", "-", "actFilterRotate4", "actFilterZoom4"});
}

void buildEventMenu(CMenuBuilder menu) {
    menu.add({"actFileOpenEvent", "actFileSaveEvent", "-", "actWebRegEvent", "-", "actEventRecStop", "-"});
    menu.add({"actEventPlayPause", "actEventPlayResume", "-", "actEventPlayStop", "actEventWait"});
}

void buildViewMenu(CMenuBuilder menu) {
    menu.add({"actViewZoomIn", "actViewZoomOut", "-", "actViewZoomCancel", "actWindowSizeFit", "-"});
    menu.add({"actViewAntiAlias", "actShowGrid", "-"});
    menu.add({"actShowPenMethodWin", "actShowPenMtdList", "actShowPenShapeWin", "actShowPenShpList"});
    menu.add({"actShowPenWindow", "-", "actShowCtrlWindow", "actShowPreviewWindow", "-"});
    menu.add({"actShowLayerWindow", "actShowSelectWindow", "-"});
    menu.add({"actShowColorWindow", "actShowRgbWindow", "actShowHsvWindow", "-"});
    menu.add({"actShowPalWindow", "actShowGradWindow", "actShowToneWindow"});
}

SMenuSlot buildWindowMenu(CMenuBuilder menu) {
    menu.add({"actWindowCascade", "actWindowTileVertical", "actWindowTileHorizontal", "actWindowArrange"});
    // The slot comes last, so the open pictures are listed at the bottom, below all fixed entries.
    return menu.add({"actWindowMinimizeAll", "-", "actWindowInitAllPos"}).addSlot();
}

} // namespace

SMenuSlots buildMainMenu(QMenuBar& bar, const CActionList& actions) {
    // addMenu appends to the bar, which owns the new menu, so the order of the calls below is the
    // order on screen, and the slots returned hold pointers that are valid only as long as the bar
    // keeps its menus.
    const auto menu = [&](const QString& title) { return CMenuBuilder(*bar.addMenu(title), actions); };
    SMenuSlots lists;
    lists.recentFiles = buildFileMenu(menu("文件(&F)"));
    buildEditMenu(menu("编辑(&E)"));
    buildSelectionMenu(menu("选取范围(&S)"));
    buildFilterMenu(menu("滤镜(&T)"));
    buildEventMenu(menu("事件(&N)"));
    buildViewMenu(menu("显示(&V)"));
    lists.windows = buildWindowMenu(menu("窗口(&W)"));
    menu("帮助(&H)").add({"actOpenHtmlHelp", "actWebHomePage", "-", "actAboutBox"});
    return lists;
}

} // namespace pictarelle
