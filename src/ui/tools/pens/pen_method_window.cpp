/*
 * Builds the panel that shows and edits the current pen method with boxes, toggles, bars and a
 * pressure curve. Its elements hold lambdas that fetch their values when needed, so no copy of the
 * method is kept here. Values are read through shownMethod(), which describes the replayed stroke
 * during a replay, while edits go to pen() and so change the user's own method. Choosing, renaming
 * and shortcuts go through methods(). The menus stay empty until the set window attaches itself
 * and the base class calls fillMenus().
 */
#include "ui/tools/pens/pen_method_window.h"

#include "engine/document/paper.h"
#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/pens/old_editions.h"
#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/dialogs/files/preview_dialog.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/pens/pen_pictures.h"
#include "ui/sets/rename_dialog.h"
#include "ui/sets/windows/item_list_window.h"
#include "ui/tools/pens/pressure_curve.h"
#include "ui/tools/shown_pen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr QSize kOwnSize{186, 197};
// These places are relative to the panel's origin, which the base class moves down to make room
// for a list inside.
constexpr QRect kIconBox{10, 12, 32, 32}, kNameBox{50, 8, 120, 18}, kModeBox{58, 30, 102, 16};
constexpr QRect kCurve{138, 155, 40, 40};
constexpr int kParamBarCount = 3;
constexpr int kLongValueWidth = 36, kShortValueWidth = 24;

// These index menus(), so they must follow the order of the addMenu() calls in the constructor.
enum eMenu { kBrushMenu, kViewMenu };

struct SConversion {
    int edition;
    const char* caption;
    const char* hint;
};

// Each row becomes one entry of the conversion menu, in this order.
constexpr SConversion kConversions[] = {
    {6, "从pT3 Lumo 笔刷工具制作(&3)...", "从Pictarelle3 Lumo 的笔刷设置制作笔刷集"},
    {5, "从pT3 笔刷设置制作(&2)...", "从Pictarelle3 的笔刷设置制作笔刷集"},
    {0, "从pT2 笔刷设置制作(&1)...", "从Pictarelle2 的笔刷设置制作笔刷集"},
};

void drawTextBox(QPainter& painter, const QRect& box, std::string_view text) {
    painter.fillRect(box, Qt::white);
    frameRect(painter, box, theme::kShadow);
    // The inset of two pixels keeps the text off the frame; a longer name is cut to what remains.
    drawBoxText(painter, box.adjusted(2, 0, -2, 0), toQString(text), Qt::AlignHCenter);
}

} // namespace

// The conversion menu is a child of this window and is deleted with it. It outlives each refilling
// of the menu bar, and the set window hangs it in its own menu as well.
TPenMethodWin::TPenMethodWin(IFrame& frame)
    : TBrushPanel(frame, eToolWindow::PenMethod, kOwnSize), m_conversions(new QMenu("转换(&X)", this)) {
    setCaption("笔刷设置", "笔刷");
    addMenu("笔刷(&B)");
    addMenu("显示(&V)");
    addActions();

    addBoxes();
    addToggles();
    addPressureCurve();
    addStrokeBars();
    for (int index = 0; index < kParamBarCount; ++index) addParamBar(index);
}

void TPenMethodWin::placeDefault() {
    // Twenty pixels to the right of the shape window and twenty up, so that window has to be
    // placed first.
    constexpr QPoint kFromShapeWindow{20, -20};
    moveFrame(frame().toolWindow(eToolWindow::PenShape)->floatingFrame().pos() + kFromShapeWindow);
}

CMethodChoice& TPenMethodWin::methods() const {
    return workspace().pens().methods();
}

bool TPenMethodWin::showsReplay() const {
    // Compares addresses, not contents: a replay with the same settings as the pen still counts as
    // a replay.
    return shownPen(frame()).render != &pen().render();
}

SPenMethodRec TPenMethodWin::shownMethod() const {
    // The result is a copy, so changing it does not touch the pen.
    if (!showsReplay()) return pen().method();
    const SPaintContext replay = shownPen(frame());
    // Reached during a replay alone, which is why an active picture is taken for granted.
    const CStrokeMngr* strokeMngr = frame().activePaper()->getStrokeMngr();
    // The mode comes from the replayed render settings, the stroke values from the picture's
    // stroke manager, or defaults if it has none.
    SPenMethodRec method{.mode = replay.render->getMode(),
                         .stroke = strokeMngr ? strokeMngr->getParams() : SStrokeParam{}};
    method.takeStrokeSwitches(*replay.stroke);
    return method;
}

void TPenMethodWin::addActions() {
    CStateActions& actions = stateActions();
    m_actPenRename = actions.add({"重新命名(&R)", "更改目前的笔刷名称", [this] { renameCurrent(); }});
    m_actPenLoadIcon = actions.add({"读入图示(&L)...", "将图示设为笔刷", [this] { loadIcon(); }});
    // Setting an empty icon removes the current one, so the entry is enabled while there is an
    // icon to remove.
    m_actPenIconFree = actions.add({"删除图示(&D)", "将笔刷里设置的图示删除", [this] { methods().setCurrentIcon({}); },
                                    [this] { return pen().methodIcon().isValid(); }});
    for (const SConversion& from : kConversions) {
        const auto convert = [this, from] { convertOldPenSettings(workspace(), from.edition); };
        // An edition whose settings are not in the store has its entry disabled.
        const auto hasPens = [this, from] { return oldEditionKeyCount(workspace().store(), from.edition) > 0; };
        actions.fill(*m_conversions, {actions.add({from.caption, from.hint, convert, hasPens})});
    }
}

void TPenMethodWin::fillMenus(TItemListWin* inside) {
    QMenu &brush = *menus()[kBrushMenu], &view = *menus()[kViewMenu];
    stateActions().fill(view, {m_actPenLoadIcon, m_actPenIconFree});
    // Without the list inside, its commands stay in its own window and renaming is all that is
    // left here.
    if (!inside) return stateActions().fill(brush, {m_actPenRename});

    using enum eItemAction;
    const auto of = [inside](eItemAction id) { return inside->action(id); };
    inside->stateActions().fill(brush,
                                {of(ActItemSave), m_actPenRename, nullptr, of(ActItemAppend), of(ActItemDuplicate),
                                 nullptr, of(ActItemDelete), nullptr, of(ActFileLoad), of(ActFileSaveAs),
                                 of(ActFileAppend), nullptr, of(ActFileSaveOvwt), nullptr, of(ActFileEdit)});
    // Clearing the menus in followList() detaches this submenu without deleting it, since it
    // belongs to the window, so it can be added again.
    brush.addMenu(m_conversions);
    inside->stateActions().fill(view, {nullptr, of(ActViewChild)});
}

void TPenMethodWin::renameCurrent() {
    // A cancelled dialog yields no name and changes nothing.
    if (const auto name = askRename(frame(), *this, pen().methodName())) methods().renameCurrent(*name);
}

void TPenMethodWin::loadIcon() {
    CAppProfile& profile = workspace().profile();
    const SFileRequest request{.filters = {makeFileFilter("image files", {".bmp", ".jpg", ".png"}), bmpFileFilter(),
                                           jpegFileFilter(), pngFileFilter(), allFilesFilter()},
                               .folder = profile.loadPath,
                               .title = "打开图像"};
    const std::optional<SChosenFile> file = CPrevOpenDialog(this, request, profile.useFilePreview).execute();
    if (!file) return;
    // Remembered as soon as a file is chosen, even if it then cannot be opened, so the next dialog
    // starts in the same folder.
    profile.loadPath = folderOf(file->path);
    if (const std::optional<SDecodedImage> image = loadImageFile(file->path))
        methods().setCurrentIcon(image->pixels);
    else
        workspace().prompts().showWarning(imageNotOpenedWarning(file->path));
}

void TPenMethodWin::addBoxes() {
    // This element only paints and has no rectangle of its own; the two after it take the presses
    // on the name and mode boxes.
    addElement({.draw = [this](QPainter& painter) {
        frameRect(painter, kIconBox.adjusted(-1, -1, 1, 1), theme::kInk);
        // A replay supplies a mode but no method with a name or icon, so it passes no icon and a
        // fixed text takes the name's place.
        drawMethodIcon(painter, kIconBox, showsReplay() ? nullptr : &pen().methodIcon(), shownMethod().mode);
        drawTextBox(painter, kNameBox, showsReplay() ? "(event pen setting)" : pen().methodName());
        drawTextBox(painter, kModeBox, getPenMethodModeName(shownMethod().mode));
    }});
    addElement({.rect = kNameBox, .press = [this](const SPanelPress& press) {
                    if (press.button == Qt::LeftButton) popupMethodMenu();
                    if (press.button == Qt::RightButton) renameCurrent();
                }});
    addElement({.rect = kModeBox, .press = [this](const SPanelPress&) { popupModeMenu(); }});
}

// Returns the index of a newly chosen entry, and nothing if the menu was dismissed or the ticked
// entry was picked again. Callers can therefore apply any result without testing for a change.
std::optional<int> TPenMethodWin::popupChoices(const QRect& box, const QStringList& captions, int current) {
    QMenu menu(this);
    for (int index = 0; index < captions.size(); ++index) {
        QAction* entry = menu.addAction(plainCaption(captions[index]));
        entry->setCheckable(true);
        entry->setChecked(index == current);
    }
    // Centred on the box: the name box has its centre at x 109, so a menu 80 wide starts at 69.
    // The origin is added below because boxes are in panel coordinates.
    const QPoint corner(box.center().x() - menu.sizeHint().width() / 2, box.top());
    // exec() returns null when the menu is dismissed, and indexOf() turns that into -1.
    const auto chosen = static_cast<int>(menu.actions().indexOf(menu.exec(mapToGlobal(origin() + corner))));
    return chosen < 0 || chosen == current ? std::nullopt : std::optional(chosen);
}

void TPenMethodWin::popupMethodMenu() {
    const CPenMethodMngr& list = workspace().sets().methods;
    QStringList names;
    for (int index = 0; index < list.count(); ++index) names << toQString(list.getItem(index)->name());
    // Entries are added in the order of the set, so the menu's index is also the method's.
    if (const auto chosen = popupChoices(kNameBox, names, list.curIndex())) methods().selectIndex(*chosen);
}

void TPenMethodWin::popupModeMenu() {
    // The pen's own mode, even during a replay, because that is what the choice will change.
    const SPenMode own = pen().method().mode;
    QStringList names;
    int current = -1;
    for (int index = 0; index < kDefaultMethodCount; ++index) {
        const SPenMode mode = getDefaultPenMethod(index)->mode;
        names << toQString(getPenMethodModeName(mode));
        // The parameters are left out of the comparison, so a mode stays ticked after its bars
        // were moved. With no match current stays -1 and no entry is ticked.
        if (mode.kind == own.kind && mode.subKind == own.subKind && mode.pencil == own.pencil) current = index;
    }
    const std::optional<int> chosen = popupChoices(kModeBox, names, current);
    if (!chosen) return;
    // Mode and stroke are replaced as a whole, including the mode's parameters. The name, icon,
    // tone and gradation switches are not assigned here.
    pen().editMethod([builtIn = *getDefaultPenMethod(*chosen)](SPenMethodRec& method) {
        method.mode = builtIn.mode;
        method.stroke = builtIn.stroke;
    });
}

void TPenMethodWin::addToggles() {
    // flagOf returns a reference, so one small function per toggle serves both to read the flag
    // and to flip it.
    const auto add = [this](CArt image, QPoint position, const char* hint, bool& (*flagOf)(SPenMethodRec&)) {
        const auto isOn = [this, flagOf] {
            // A named copy is needed because flagOf takes a reference that can be written to, and
            // shownMethod() returns a temporary.
            SPenMethodRec method = shownMethod();
            return flagOf(method);
        };
        const auto invert = [this, flagOf] {
            // Flips the pen's own flag, which during a replay may differ from the state the toggle
            // shows.
            pen().editMethod([&](SPenMethodRec& method) { flagOf(method) ^= true; });
        };
        addToggle({image, position, isOn, invert, hint});
    };
    add(art::kSizeByPressure, {10, 97}, kSizeByPressureHint,
        [](SPenMethodRec& method) -> bool& { return method.stroke.sizeByPressure; });
    add(art::kOpacityByPressure, {10, 115}, kOpacityByPressureHint,
        [](SPenMethodRec& method) -> bool& { return method.stroke.opacityByPressure; });
    add(art::kUseGradation, {34, 165}, kUseGradationHint,
        [](SPenMethodRec& method) -> bool& { return method.useGradation; });
    add(art::kUseTone, {10, 165}, kUseToneHint, [](SPenMethodRec& method) -> bool& { return method.useTone; });
}

void TPenMethodWin::addStrokeBars() {
    constexpr int kLabelWidth = 28;
    // Loading, setting and stepping come from the base class; just the hint and the texts are
    // added here.
    SPanelBar size = sizeBar({46, 53});
    size.hint = [] { return "笔刷半径|"; };
    size.drawTexts = [this](QPainter& painter, const CImageBar& bar) {
        const CPenShapeObj& shape = shownShape();
        if (shape.isImageTip()) drawBarLabel(painter, bar, kLabelWidth, "缩放");
        // An image tip shows its scale as a factor, where the shape window shows the percent.
        const double shown = shape.isImageTip() ? shape.sizePct() / 100.0 : shape.getRadius();
        // An image tip at 150 percent reads 1.5, and a radius of 12.34 reads 12.3.
        drawBarValue(painter, bar, kLongValueWidth, QString::asprintf("%3.1f", shown));
    };
    addBar(size);

    // The range starts at 1, so the bar cannot set an opacity of zero.
    addBar({.kind = eBarKind::Long,
            .position = {46, 68},
            .load = barShowing({1, 100}, [this] { return shownMethod().stroke.getStrokeOpacityPct(); }),
            .set = [this](int percent) { pen().setOpacityPct(percent); },
            .hint = [] { return "笔刷效果浓度|值越小效果越少"; },
            .drawTexts =
                [](QPainter& painter, const CImageBar& bar) {
                    drawBarValue(painter, bar, kLongValueWidth, QString::asprintf("%d%%", bar.value()));
                }});

    const auto setSpacing = [this](int percent) {
        pen().editMethod([&](SPenMethodRec& method) { method.stroke.setStrokeSpacingPct(percent); });
    };
    // The percentage is relative to the pen's diameter, as the hint tells the user. Here too the
    // lowest position is 1, not 0.
    addBar({.kind = eBarKind::Short,
            .position = {88, 87},
            .load = barShowing({1, 200}, [this] { return shownMethod().stroke.getStrokeSpacingPct(); }),
            .set = setSpacing,
            .hint = [] { return "笔刷间隔%|与笔刷直径相对的比率、决定笔的绘制间隔"; },
            .drawTexts =
                [](QPainter& painter, const CImageBar& bar) {
                    drawBarValue(painter, bar, kShortValueWidth, QString::number(bar.value()));
                }});
}

void TPenMethodWin::addParamBar(int index) {
    constexpr int kLabelWidth = 44, kPitch = 15;
    const auto set = [this, index](int value) {
        // The bar's range of 0 to 100 fits the 16-bit parameter, so the cast loses nothing.
        pen().editMethod([&](SPenMethodRec& method) { method.mode.params[index] = static_cast<uint16_t>(value); });
    };
    const auto drawTexts = [this, index](QPainter& painter, const CImageBar& bar) {
        drawBarLabel(painter, bar, kLabelWidth, toQString(getPenModeParamLabels(shownMethod().mode).texts[index]));
        drawBarValue(painter, bar, kShortValueWidth, QString::number(bar.value()));
    };
    // The three bars stand at y 105, 120 and 135 and exist for every mode. A mode with one label
    // leaves the second and third disabled, and the bars follow at once when the mode changes, as
    // the count is asked for anew.
    addBar({.kind = eBarKind::Short,
            .position = {88, 105 + index * kPitch},
            .load = barShowing({0, 100}, [this, index] { return shownMethod().mode.params[index]; }),
            .set = set,
            .enabled = [this, index] { return index < getPenModeParamLabels(shownMethod().mode).count; },
            .hint = [this, index] { return toQString(getPenModeParamHints(shownMethod().mode).texts[index]); },
            .drawTexts = drawTexts});
}

void TPenMethodWin::addPressureCurve() {
    const auto shownGamma = [this] { return shownMethod().stroke.getStrokePressureGamma(); };
    // The number stands in the corner that the curve bends away from.
    const auto draw = [shownGamma](QPainter& painter) {
        const float gamma = shownGamma();
        drawPressureCurve(painter, kCurve, gamma);
        // A gamma of exactly 1 goes to the lower right corner, like those below it.
        painter.drawText(kCurve.adjusted(2, 0, -2, 0),
                         gamma > 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignBottom,
                         QString::asprintf("%3.2f", gamma));
    };
    const auto setGammaFromCurve = [this](QPoint point) {
        // The horizontal position alone decides, measured from the curve's left edge. The setter
        // takes hundredths as an integer, so 1.239 becomes 123.
        const int gammaX100 = truncToInt(gammaFromCurvePos(point.x() - kCurve.left(), kCurve.width() / 2) * 100);
        pen().editMethod([&](SPenMethodRec& method) { method.stroke.setStrokeGammaRaw(gammaX100); });
    };
    const auto press = [this, setGammaFromCurve](const SPanelPress& where) {
        // Applied at the press already, so a plain click sets the gamma; the drag then goes on
        // with the same function.
        setGammaFromCurve(where.point);
        startDrag(setGammaFromCurve);
    };
    // The hint copies shownGamma, a local of this function that would be gone by the time the hint
    // is asked for.
    addElement({.rect = kCurve, .draw = draw, .hint = [=] { return pressureCurveHint(shownGamma()); }, .press = press});
}

bool TPenMethodWin::handleKey(const QKeyEvent& event, const QWidget&) {
    const std::optional<int> slot = slotOfKey(event.key()), step = stepOfKey(event.key());
    // A key that is neither a slot nor a step is reported as unhandled.
    if (!takesKey(event) || !(slot || step)) return false;
    // While a stroke is open the key is swallowed: the method must not change in the middle of it,
    // and nobody else should act on the key.
    if (isStrokeOpen()) return true;
    // A slot stores an index into the method set, whereas a step moves from the current method to
    // a neighbour.
    if (slot) methods().selectIndex(methods().shortcuts()[*slot].index);
    if (step) methods().selectNeighbour(*step);
    return true;
}

bool TPenMethodWin::handleAltKey(const QKeyEvent& event) {
    const QWidget* active = QApplication::activeWindow();
    // Assigning needs this panel's window or the set window to be active, whereas selecting in
    // handleKey() has no such test. A list inside the panel shares its window(), so the second
    // test matters when the list floats.
    const bool addressed = active == window() || (setWindow() && active == setWindow()->window());
    const std::optional<int> slot = slotOfKey(event.key());
    if (!takesKey(event) || !addressed || !slot) return false;
    methods().assignShortcut(*slot);
    return true;
}

} // namespace pictarelle
