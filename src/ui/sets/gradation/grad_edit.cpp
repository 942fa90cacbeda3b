/*
 * Edits a copy of a gradation's stops in a dialog. One CStopEditor holds the stops and the
 * selection; the track is built on it and the menu commands change it. After a command or a change
 * in the track, refresh() brings the range label, the track, the stop panel and the state of the
 * commands up to date. New colours come from the colour dialog or from the workspace's foreground,
 * and both ways meet in recolorStop(). The caller gets the edited stops only when the run of the
 * dialog succeeds.
 */
#include "ui/sets/gradation/grad_edit.h"

#include "engine/paint/gradation/grad_obj.h"
#include "engine/paint/plot/plot_tables.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/sets/set_kind.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/gradation/stop_track.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr SRange kParts{CStopEditor::kFewestParts, CStopEditor::kMostParts};

// It only shows the stop's colour, and leaves the choosing to the editor.
class CStopSwatch : public TColorBox {
public:
    explicit CStopSwatch(std::function<void()> choose) : TColorBox(0, {20, 20}), m_choose(std::move(choose)) {
        setOpensOnClick(true);
    }

    void chooseColor() override { m_choose(); }

private:
    std::function<void()> m_choose;
};

// One decimal, padded to at least four characters: position 0 gives " 0.0", half of the full span
// "50.0" and the full span "100.0".
QString percentText(int position) {
    return QString::asprintf("%4.1f", position * 100.0 / CColorSlotGroup::kFullSpan);
}

CColorSlotGroup stopsOfCurrentColors(const CColorMngr& colors) {
    CGradObj gradation;
    gradation.setTwoColors(pixelToColor(colors.foreground() & kRgbMask), pixelToColor(colors.background() & kRgbMask));
    return gradation.stops();
}

} // namespace

TFmGradEditDiv::TFmGradEditDiv(QWidget* owner)
    : TDialog("平均分割", owner), m_editDiv(form().addSpinEdit("分割数(&D)", kParts, kParts.low,
                                                               QString("[%1-%2]").arg(kParts.low).arg(kParts.high))) {
    m_editDiv.setMaxLength(2);
}

// While the field gives no typed value, the fewest parts are used, so the caller need not handle
// an empty answer.
int TFmGradEditDiv::parts() const {
    return m_editDiv.typedValue() ? m_editDiv.value() : kParts.low;
}

TGradEdit::TGradEdit(IFrame& frame, const CColorSlotGroup& stops)
    : TDialog("渐层编辑器", &frame.mainWidget()), m_editor(stops), m_divideDialog(new TFmGradEditDiv(this)) {
    okButton().setText("制作(&B)");
    cancelButton().setText("取消(&C)");
    // The order matters: addCommands() connects the popup menu to the track that addTrack() makes,
    // and refresh() uses the widgets of all three steps.
    addTrack();
    addStopPanel();
    m_editName = &form().addText("名称(&N)", toQString(stops.name()));
    addCommands();
    refresh();

    // Subscribing comes last, because the handler may refresh the whole dialog and every widget
    // must exist by then.
    CWorkspace& workspace = frame.workspace();
    m_subscription = workspace.changes().subscribe(
        {eChange::Foreground}, [this, &workspace](const SChange&) { recolorStop(workspace.colors().foreground()); });
}

void TGradEdit::addTrack() {
    auto* zoomList = new QComboBox;
    zoomList->addItems({"x 1", "x 2", "x 4", "x 8"});
    m_valueRange = new QLabel;
    auto& row = *new QHBoxLayout;
    form().addWide(row);
    addLabelled(row, "显示范围", *m_valueRange);
    row.addStretch();
    addLabelled(row, "倍率(&Z)", *zoomList);

    m_track = new CStopTrack(m_editor);
    form().addWide(*m_track, Qt::AlignHCenter);
    // The zoom is a power of two taken from the place in the list, so the entries must keep their
    // order: index 3, "x 8", gives 1 << 3 = 8.
    connect(zoomList, &QComboBox::currentIndexChanged, this, [this](int index) { m_track->setZoom(1 << index); });
    connect(m_track, &CStopTrack::changed, this, &TGradEdit::refresh);
    connect(m_track, &CStopTrack::stopDoubleClicked, this, &TGradEdit::chooseStopColor);
}

void TGradEdit::addStopPanel() {
    constexpr int kOpacityStep = 5;
    m_groupActSlot = new QGroupBox("选取时的控制点");
    form().addWide(*m_groupActSlot);
    m_valuePos = new QLabel;
    m_valuePos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for "100.0", the text of the full span, is reserved, so the row does not shift when a
    // shorter position is shown.
    m_valuePos->setFixedWidth(fontMetrics().horizontalAdvance(percentText(CColorSlotGroup::kFullSpan)) + 2);
    m_boxSlotColor = new CStopSwatch([this] { chooseStopColor(); });
    m_editOpacity = new CSpinEdit({0, 100}, 100);
    m_editOpacity->setStep(kOpacityStep);
    m_editOpacity->setMaxLength(3);
    connect(m_editOpacity, &CSpinEdit::textChanged, this, &TGradEdit::takeOpacity);

    auto& row = *new QHBoxLayout(m_groupActSlot);
    addLabelled(row, "位置", *m_valuePos);
    row.addWidget(new QLabel("%"));
    row.addStretch();
    addLabelled(row, "色(&C)", *m_boxSlotColor);
    row.addStretch();
    addLabelled(row, "不透明度(&A)", *m_editOpacity);
    row.addWidget(new QLabel("%"));
}

void TGradEdit::addCommands() {
    using enum eSide;
    // This refers to the member, not to a copy, because the actions made below use it long after
    // this function has returned.
    CStopEditor& stops = m_editor;
    // Wraps each edit so that refresh() follows it; an edit therefore only has to change the
    // stops. The wrapper ignores what the edit returns, so an edit that wants to report a failure
    // does so itself, as separate and divide() do.
    const auto add = [this](const char* caption, const char* hint, std::function<bool()> enabled, auto edit) {
        const auto execute = [this, edit] {
            edit();
            refresh();
        };
        return m_actions.add({caption, hint, execute, std::move(enabled)});
    };
    // Binds one test and one edit of the stop editor to a side, so a left and a right command
    // differ only in the last argument. The editor is bound by its address, and the test is
    // evaluated anew at each call.
    const auto addSided = [&](const char* caption, const char* hint, auto enabled, auto edit, eSide side) {
        return add(caption, hint, std::bind(enabled, &stops, side), std::bind(edit, &stops, side));
    };
    const auto separate = [this] {
        if (!m_editor.separate()) warningBox(kOperationFailed, this);
    };

    QAction* actDiv = add(
        "将右侧区间平均分割(&Q)...", "将选取时的控制点和右侧控制点的区间平均分割", [&] { return stops.canDivide(); },
        [this] { divide(); });
    QAction* actCenter = add(
        "往左右侧的中心点移动(&R)", "将选取时的控制点往两侧的控制点中间移动", [&] { return stops.canCenter(); },
        [&] { stops.center(); });
    QAction* actCopyR = addSided("从右侧复制(&S)", "将右侧控制点颜色和不透明度复制给选取的控制点",
                                 &CStopEditor::hasNeighbour, &CStopEditor::copyFrom, Right);
    QAction* actCopyL = addSided("从左侧复制(&T)", "将左侧控制点颜色和不透明度复制给选取的控制点",
                                 &CStopEditor::hasNeighbour, &CStopEditor::copyFrom, Left);
    QAction* actJoinR = addSided("与右侧合并(&U)", "将选取时的控制点和右侧控制点合并", &CStopEditor::canJoin,
                                 &CStopEditor::join, Right);
    QAction* actJoinL = addSided("与左侧合并(&V)", "将选取时的控制点和左侧的控制点合并", &CStopEditor::canJoin,
                                 &CStopEditor::join, Left);
    QAction* actSeparate = add(
        "解除合并(&W)", "解除合并", [&] { return stops.selection().joined; }, separate);
    QAction* actChangeR = addSided("与右侧替换(&X)", "将选取的控制点和右侧控制点替换", &CStopEditor::hasNeighbour,
                                   &CStopEditor::exchangeWith, Right);
    QAction* actChangeL = addSided("与左侧替换(&Y)", "将选取的控制点和左侧控制点替换", &CStopEditor::hasNeighbour,
                                   &CStopEditor::exchangeWith, Left);
    QAction* actReverse = add("全部水平反转(&Z)", "将渐层全部水平反转", {}, [&] { stops.reverseStops(); });

    auto* bar = new QMenuBar;
    layout()->setMenuBar(bar);
    QMenu* menu = bar->addMenu("指令(&R)");
    m_actions.fill(*menu, {actDiv, actCenter, nullptr, actCopyR, actCopyL, nullptr, actJoinR, actJoinL, actSeparate,
                           nullptr, actChangeR, actChangeL, actReverse});

    // A menu of its own, because the bar's would open with its title pressed.
    auto* popup = new QMenu(this);
    // Both menus hold the same action objects, so one update of their state in refresh() shows in
    // both.
    popup->addActions(menu->actions());
    connect(m_track, &CStopTrack::menuRequested, popup, [popup](QPoint point) { popup->popup(point); });
}

// The typed name stays in the text field during the edit and is put on the returned copy only
// here.
CColorSlotGroup TGradEdit::editedStops() const {
    CColorSlotGroup stops = m_editor.stops();
    stops.setName(m_editName->text().toStdString());
    return stops;
}

void TGradEdit::divide() {
    // The division is tried only after the small dialog is accepted, so cancelling gives no
    // warning. The refresh comes from the wrapper in addCommands().
    if (m_divideDialog->exec() == Accepted && !m_editor.divideInterval(m_divideDialog->parts()))
        warningBox(kOperationFailed, this);
}

void TGradEdit::chooseStopColor() {
    if (const std::optional<uint32_t> color = askColor(this, m_lastChosenColor))
        recolorStop(m_lastChosenColor = *color);
}

void TGradEdit::recolorStop(uint32_t color) {
    if (!m_editor.hasSelection()) return;
    // The new value starts from the stop's present colour, so that its opacity survives a change
    // of the drawing colour.
    m_editor.setStopColor(withRgb(m_editor.colorOf(m_editor.selection().stop()), color));
    refresh();
}

void TGradEdit::takeOpacity() {
    // While the field gives no typed value, or no stop is selected, nothing is written to the
    // stops.
    if (!m_editOpacity->typedValue() || !m_editor.hasSelection()) return;
    const int percent = m_editOpacity->value();
    // When the typed number is not the value that the field accepts, the accepted one is written
    // back. Should that call this method again, the two agree and the rewriting ends there.
    if (m_editOpacity->typedValue() != percent) m_editOpacity->setValue(percent);
    m_editor.setStopColor(withAlpha(m_editor.colorOf(m_editor.selection().stop()), percentToByte(percent)));
    // Only the track is redrawn. A full refresh() would set the opacity field again from the
    // stored byte while the user is still typing in it.
    m_track->update();
}

void TGradEdit::refresh() {
    const SRange range = m_track->range();
    m_valueRange->setText(percentText(range.low) + "% - " + percentText(range.high) + "%");
    m_track->update();
    updateStopPanel();
    m_actions.update();
}

void TGradEdit::updateStopPanel() {
    m_groupActSlot->setEnabled(m_editor.hasSelection());
    // Without a selection the panel is only disabled: it keeps its last contents, and the stop
    // editor is not asked for a stop that does not exist.
    if (!m_editor.hasSelection()) return;
    const int stop = m_editor.selection().stop();
    m_valuePos->setText(percentText(m_editor.positionOf(stop)));
    m_boxSlotColor->setColor(m_editor.colorOf(stop));
    // A percentage is coarser than the stop's opacity, so showing one must not write it back.
    const QSignalBlocker onlyShow(m_editOpacity);
    m_editOpacity->setValue(byteToPercent(alphaOf(m_editor.colorOf(stop))));
}

std::optional<CColorSlotGroup> runGradEditor(IFrame& frame, const CColorSlotGroup* source) {
    TGradEdit editor(frame, source ? *source : stopsOfCurrentColors(frame.workspace().colors()));
    // A cancelled run drops the editor with its copy; the source was never written to. After
    // success the caller receives the stops by value and has to store them itself.
    if (!frame.runSemiModal(editor, filterColourRun())) return std::nullopt;
    return editor.editedStops();
}

} // namespace pictarelle
