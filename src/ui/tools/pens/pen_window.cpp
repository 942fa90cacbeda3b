/*
 * Builds the pen window from panel elements, each a set of callbacks that draw it, read its state
 * and answer the mouse. Most of what is drawn comes from shownStroke(), while changes go through
 * pen().editStroke(), so a control can show one stroke and edit another. Slots and settings live
 * in the workspace's CPenSlots; the window itself keeps little more than the state of the save
 * button and its subscription. Pressing a slot or a setting changes CPenSlots first and then calls
 * selectPenTool(), which relies on the opacity of the tool being left having been stored by then.
 */
#include "ui/tools/pens/pen_window.h"

#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/dialog/airbrush_dialog.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/shared_texts.h"
#include "ui/platform/qt_bridge.h"
#include "ui/tools/pen_size_bar.h"
#include "ui/tools/pens/pen_quantities.h"
#include "ui/tools/pens/pressure_curve.h"
#include "ui/tools/shown_pen.h"

#include <QKeyEvent>
#include <QPainter>

namespace pictarelle {
namespace {

// The height is that of five slots of 32 pixels, so the column of slots fills the left edge from
// top to bottom.
constexpr QSize kClientSize{200, 160};
constexpr int kSlotSide = 32;
constexpr QRect kSettingMarks{35, 0, 120, 14};
constexpr QRect kSaveButton{180, 0, 18, 18};
constexpr QRect kSizeGround{35, 17, 82, 84};
constexpr QRect kCurve{145, 112, 45, 45};

QRect slotRect(int slot) {
    return {0, slot * kSlotSide, kSlotSide, kSlotSide};
}

// The result is dereferenced unchecked, so the kind must have a built-in image. That is why
// drawSlot() replaces Blur2 and unknown types before it asks for an icon.
CArt kindIcon(ePenType kind) {
    return *builtinBarImage(static_cast<int>(kind));
}

QString kindCaption(ePenType kind) {
    return toQString(getPenTypeCaption(kind));
}

} // namespace

// One row of the constructor's table of toggles. The getter and the setter take the stroke as an
// argument instead of holding one, so the same entry can read the shown stroke and change the
// edited one.
struct TPenWindow2::SSwitch {
    CArt image;
    QPoint position;
    ePenFeature feature;
    bool (TStroke::*isOn)() const;
    std::function<void(TStroke&, bool)> set;
    const char* message;
    const char* hint;
};

TPenWindow2::TPenWindow2(IFrame& frame) : TPenPanel(frame, eToolWindow::Pen) {
    setClientSize(kClientSize);
    // Darker than the other panels' veil, which the tiled background would hide.
    setGreyVeil({192, 192, 192});
    // The slots were loaded with the settings, before any window could hear of it.
    showMessage(kindCaption(penSlots().curKind()));

    addElement({.draw = tileBackground});
    for (int slot = 0; slot < CPenSlots::kSlotCount; ++slot) addSlot(slot);
    addSettingMarks();
    addSaveButton();
    addSizePreview();
    // clang-format off
    addSwitch({art::kSizeByPressure, {120, 20}, kPenIfSize, &TStroke::ifSize, &TStroke::setIfSize,
               "笔压大小", kSizeByPressureHint});
    addSwitch({art::kOpacityByPressure, {146, 20}, kPenIfTransparency, &TStroke::ifTransparency,
               &TStroke::setIfTransparency, "笔压透明度", kOpacityByPressureHint});
    addSwitch({art::kEdge, {172, 20}, kPenIfEdge, &TStroke::ifEdge, &TStroke::setIfEdge,
               "圆滑边缘", "圆滑笔刷边缘|将笔刷的边缘变圆滑些"});
    addSwitch({art::kUseTone, {146, 81}, kPenTone, &TStroke::useTone, &TStroke::setUseTone,
               " 网点 ", kUseToneHint});
    addSwitch({art::kUseGradation, {169, 81}, kPenGradation, &TStroke::useGradation, &TStroke::setUseGradation,
               " 渐层 ", kUseGradationHint});
    // clang-format on
    addQuantityBar(eBarKind::Short, {125, 39}, quantityOfBarA);
    addQuantityBar(eBarKind::Short, {125, 51}, quantityOfBarB);
    addQuantityBar(eBarKind::Short, {125, 63}, quantityOfBarC);
    addQuantityBar(eBarKind::Long, {34, 103}, quantityOfMinBar);
    addWidthBar();
    addOpacityBar();
    addPressureCurve();

    m_subscription = workspace().changes().subscribe(
        {eChange::PenSlot}, [this](const SChange&) { showMessage(kindCaption(penSlots().curKind())); });
    // With this window as the context object, Qt drops the connection when the window is
    // destroyed, so the lambda cannot outlive the this it captures.
    connect(&frame.notifier(), &CFrameSignals::eraserChanged, this,
            [this](bool erasing) { workspace().pens().switchToEraser(erasing); });
}

void TPenWindow2::placeDefault() {
    // The frame's size is subtracted because moveFrame() is given the top left corner. With a main
    // area of 800 by 600 at the origin, bottomRight() is (799, 599), and a frame of 210 by 190
    // goes to (586, 406).
    constexpr QPoint kMargin{3, 3};
    moveFrame(mainClientRect().bottomRight() - kMargin - QPoint(frameSize().width(), frameSize().height()));
}

CPenSlots& TPenWindow2::penSlots() const {
    return workspace().pens().penSlots();
}

const TStroke& TPenWindow2::shownStroke() const {
    return *shownPen(frame()).stroke;
}

void TPenWindow2::showMessage(const QString& message) {
    setCaption("笔刷窗口  " + message, "旧笔刷");
}

// Selecting a slot has already stored the opacity of the tool that is left.
void TPenWindow2::selectPenTool() {
    workspace().tools().selectPenTool(eTool::Pen, {.store = false});
}

// Two elements share the rectangle. The first offers the picker and is enabled for the current
// slot only; the second draws the slot and selects it, whichever slot is current.
void TPenWindow2::addSlot(int slot) {
    const auto hint = [this, slot] { return kindCaption(penSlots().kinds()[slot]) + "|"; };
    addElement({.rect = slotRect(slot),
                .enabled = [this, slot] { return penSlots().curSlot() == slot; },
                .hint = hint,
                .openPicker = [this, slot] { openSlotPicker(slot); }});
    addElement({.rect = slotRect(slot),
                .draw = [this, slot](QPainter& painter) { drawSlot(painter, slot); },
                .hint = hint,
                .press =
                    [this, slot](const SPanelPress&) {
                        // The slot must change first: this is the step that stores the old tool's
                        // opacity, which selectPenTool() then leaves alone.
                        penSlots().selectSlot(slot);
                        selectPenTool();
                    }});
}

// A replayed type that no slot holds is shown in the current slot.
void TPenWindow2::drawSlot(QPainter& painter, int slot) const {
    constexpr int kShade = 96;
    ePenType shown = shownStroke().penType();
    if (shown == ePenType::Blur2) shown = ePenType::Blur;
    if (!isKnownPenType(shown)) shown = penSlots().curKind();
    const int holder = penSlots().slotOf(shown);
    // Suppose slot 1 is current while a replayed type sits in slot 3: slot 3 is then drawn as the
    // current one. If no slot holds the type, slotOf() is negative and slot 1 keeps the role, with
    // the icon of the replayed type.
    const bool isCurrent = slot == (holder >= 0 ? holder : penSlots().curSlot());

    const QRect cell = slotRect(slot);
    kindIcon(isCurrent ? shown : penSlots().kinds()[slot]).draw(painter, cell.topLeft());
    if (!isCurrent) painter.fillRect(cell, withCoverage(Qt::black, kShade));
    // The outline leaves the current slot open towards the panel.
    painter.setClipRect(cell.adjusted(isCurrent ? 0 : kSlotSide - 1, 0, 0, 0));
    // The current slot's outline is a pixel wider than its clip, so its right side falls on column
    // 32 and is cut off. For the others the clip leaves just column 31, which gives the line that
    // separates them from the panel.
    frameRect(painter, cell.adjusted(0, 0, isCurrent ? 1 : 0, 0), theme::kInk);
}

void TPenWindow2::openSlotPicker(int slot) {
    const std::vector<ePenType> kinds = penSlots().freeKinds();
    std::vector<QPixmap> icons;
    for (const ePenType kind : kinds) icons.push_back(kindIcon(kind).pixmap(devicePixelRatio()));
    // The stylus may have been turned over meanwhile, and have put the eraser into a slot.
    const std::optional<int> chosen = runPicker(slotRect(slot), icons);
    // The choice is an index into the list taken before the picker opened, so freeKinds() must not
    // be asked again here. The second test keeps a type from ending up in two slots; without a
    // choice nothing changes.
    if (chosen && penSlots().slotOf(kinds[*chosen]) < 0) penSlots().setSlotKind(slot, kinds[*chosen]);
}

void TPenWindow2::addSettingMarks() {
    const auto draw = [this](QPainter& painter) {
        QPoint at = kSettingMarks.topLeft();
        for (int index = 0; index < CPenSlots::kSettingCount; ++index) {
            const CArt mark = index == penSlots().settingIndex() ? art::kCurrentSetting : art::kOtherSetting;
            mark.draw(painter, at);
            at.rx() += mark.size().width();
        }
    };
    const auto press = [this](const SPanelPress& where) {
        // Multiplying before dividing keeps the integer division from giving 0 everywhere. The
        // strip is split into equal parts, whereas the marks are placed by the widths of their
        // images, so clicks match the marks only while these together fill the 120 pixels of
        // kSettingMarks.
        penSlots().selectSetting((where.point.x() - kSettingMarks.left()) * CPenSlots::kSettingCount /
                                 kSettingMarks.width());
        selectPenTool();
    };
    addElement({.rect = kSettingMarks, .draw = draw, .press = press});
}

void TPenWindow2::addSaveButton() {
    constexpr int kHighlight = 128;
    const auto draw = [this](QPainter& painter) {
        art::kSave.draw(painter, kSaveButton.topLeft());
        if (m_savePressed) painter.fillRect(kSaveButton, withCoverage(Qt::red, kHighlight));
    };
    const auto press = [this](const SPanelPress&) {
        m_savePressed = true;
        penSlots().saveSetting();
        showMessage(" 设置已储存");
    };
    addElement(
        {.rect = kSaveButton, .draw = draw, .hint = [] { return "储存笔刷设定|储存目前的笔刷设定"; }, .press = press});
}

void TPenWindow2::mouseReleaseEvent(QMouseEvent* event) {
    // The press handler sets the flag and any release that reaches the window clears it, so the
    // red highlight lasts as long as the button is held, even if the pointer has left it.
    m_savePressed = false;
    TPenPanel::mouseReleaseEvent(event);
}

void TPenWindow2::drawSizePreview(QPainter& painter) const {
    constexpr QColor kGround{224, 224, 224}, kFullSize{128, 128, 128};
    frameRect(painter, kSizeGround, theme::kShadow);
    const QRect area = kSizeGround.adjusted(2, 2, -2, -2);
    // A large pen would otherwise paint over the neighbouring controls. The area is 78 by 80
    // pixels, so a width of 20 at zoom 2 gives a radius of 40 and already reaches past its left
    // and right sides.
    painter.setClipRect(area);
    painter.fillRect(area, kGround);

    const TStroke& stroke = shownStroke();
    const QPointF centre = QRectF(area).center();
    const qreal radius = zoom() * stroke.width();
    if (stroke.hasIfEdge() && stroke.ifEdge()) {
        // Beyond the radius a Qt gradient goes on with its last colour, here the ground, so the
        // whole area can be filled without a visible rim.
        QRadialGradient soft(centre, radius);
        soft.setStops({{0, kFullSize}, {1, kGround}});
        painter.fillRect(area, soft);
    } else {
        drawDisc(painter, centre, radius, kFullSize);
    }
    // The smallest size is a percentage of the largest: 50 with a radius of 40 draws a black disc
    // of radius 20.
    if (stroke.hasMinSize()) drawDisc(painter, centre, radius * stroke.minSize() / 100, Qt::black);
}

void TPenWindow2::addSizePreview() {
    const auto hint = [this] {
        const TStroke& stroke = pen().stroke();
        return kindCaption(stroke.penType()) + QString::asprintf("\n笔刷半径 = %3.1f", stroke.width());
    };
    addElement({.rect = kSizeGround,
                .draw = [this](QPainter& painter) { drawSizePreview(painter); },
                .hint = hint,
                .doubleClick = [this] { editAirbrushMap(); }});
}

void TPenWindow2::editAirbrushMap() {
    if (!isAirbrushLike(pen().stroke())) return;
    TAirbrushDlg dialog(pen().stroke().airMap(), &frame().mainWidget());
    frame().showModalForm(dialog);
    // The profile is read once the modal form has returned, so what the dialog holds at that
    // moment becomes the stroke's map.
    pen().editStroke([&](TStroke& stroke) { stroke.setAirMap(static_cast<uint8_t>(dialog.profile())); });
}

void TPenWindow2::addSwitch(const SSwitch& setting) {
    const auto invert = [this, setting] {
        // The new state is the opposite of the edited stroke's, not of the shown one's, which may
        // belong to a playback.
        const bool on = !(pen().stroke().*setting.isOn)();
        pen().editStroke([&](TStroke& stroke) { setting.set(stroke, on); });
        showMessage(QString(setting.message) + kOnOffTexts[on ? 1 : 0]);
    };
    addToggle({.image = setting.image,
               .position = setting.position,
               .isOn = [this, setting] { return (shownStroke().*setting.isOn)(); },
               .invert = invert,
               .hint = setting.hint,
               .enabled = [this, setting] { return penTypeHas(shownStroke().penType(), setting.feature); }});
}

void TPenWindow2::addQuantityBar(eBarKind kind, QPoint position, const SPenQuantity* (*quantityOf)(const TStroke&)) {
    const int track = CImageBar(kind).trackLength();
    // Looked up at every call, because a change of pen type can put another quantity on the same
    // bar; a stored pointer would go on editing the old one. It may be null, and of the callbacks
    // below only enabled allows for that.
    const auto quantity = [=, this] { return quantityOf(shownStroke()); };
    const auto shown = [=, this] { return quantity()->get(shownStroke()); };
    const auto set = [=, this](float value) {
        pen().editStroke([&](TStroke& stroke) { quantity()->set(stroke, value); });
        // The value is read back from the stroke, so the caption tells what the stroke holds
        // rather than what was asked for.
        showMessage(QString::asprintf(quantity()->message, quantity()->get(pen().stroke())));
    };
    // Makes the handler for a click or for a held button; the member pointer picks which of the
    // quantity's two step sizes is used. The step starts from the edited stroke's value.
    const auto stepBy = [=, this](float SPenQuantity::*step) {
        return [=, this](int direction) {
            set(quantity()->get(pen().stroke()) + static_cast<float>(direction) * quantity()->*step);
        };
    };
    // The bar counts in pixels of its track: pixel 0 stands for 0 and the last one for
    // kQuantityFullScale. load and set are inverses apart from the truncation, so a change to one
    // scale needs the same change in the other.
    addBar({.kind = kind,
            .position = position,
            .load = barShowing({0, track}, [=] { return truncToInt(double{shown()} * track / kQuantityFullScale); }),
            .set = [=](int pixel) { set(static_cast<float>(pixel * kQuantityFullScale) / static_cast<float>(track)); },
            .step = stepBy(&SPenQuantity::step),
            .repeat = stepBy(&SPenQuantity::repeatStep),
            .enabled = [=] { return quantity() != nullptr; },
            .hint = [=] { return QString::asprintf(quantity()->hint, shown()); }});
}

void TPenWindow2::addWidthBar() {
    constexpr float kWholeStepsAbove = 20;
    const auto setWidth = [this](float width) {
        pen().editStroke([&](TStroke& stroke) { stroke.setWidth(width); });
        showMessage(QString::asprintf("最大半径 %3.1f[pixel]", pen().stroke().width()));
    };
    const auto stepWidth = [=, this](int direction) {
        const float width = pen().stroke().width();
        // The step depends on the width before it: 21 goes down to 20 and then to 19.9, while 20
        // goes up to 20.1 and then to 21.1.
        setWidth(width + static_cast<float>(direction) * (width > kWholeStepsAbove ? 1 : 0.1F));
    };
    addBar({.kind = eBarKind::Long,
            .position = {34, 116},
            .load = [this](CImageBar& bar) { setBarFromPenSize(bar, shownStroke().width()); },
            .set = [=](int pixel) { setWidth(penSizeFromBarPos(pixel)); },
            .step = stepWidth,
            .repeat = stepWidth,
            .hint = [this] { return QString::asprintf("笔刷最大半径 = %3.1f", shownStroke().width()); }});
}

void TPenWindow2::addOpacityBar() {
    // Keeps a whole percentage from being truncated to the one below.
    constexpr double kNudge = 0.002;
    const auto percentOf = [](const TStroke& stroke) { return truncToInt(stroke.getOpacity() * 100); };
    const auto setOpacity = [this](int percent) {
        // A step from either end asks for -1 or 101, which is brought back into range here.
        percent = clampInt(percent, 0, 100);
        // For 57 the stroke gets 0.572, which percentOf() reads as 57; a float slightly below 0.57
        // could come back as 56, and stepping up would then stick.
        pen().editStroke([&](TStroke& stroke) { stroke.setOpacity(static_cast<float>(percent / 100.0 + kNudge)); });
        showMessage(QString::asprintf("浓度 %3d%%", percent));
    };
    const auto step = [=, this](int direction) { setOpacity(percentOf(pen().stroke()) + direction); };
    addBar({.kind = eBarKind::Long,
            .position = {34, 146},
            .load = barShowing({0, 100}, [=, this] { return percentOf(shownStroke()); }),
            .set = setOpacity,
            .step = step,
            .repeat = step,
            .hint = [=, this] { return QString::asprintf("笔刷浓度 = %3d%%", percentOf(shownStroke())); },
            .followsAnywhere = true});
}

void TPenWindow2::addPressureCurve() {
    const auto setGamma = [this](QPoint point) {
        // A drag also delivers points outside the graph. Those to the left are ignored and leave
        // the exponent as it was; those to the right are capped by gammaFromCurvePos().
        if (point.x() < kCurve.left()) return;
        // Half of 45 is 22 in integers, so column 33 of the graph gives 1 + 5 * 11 / 22 = 3.5.
        const double gamma = gammaFromCurvePos(point.x() - kCurve.left(), kCurve.width() / 2);
        pen().editStroke([&](TStroke& stroke) { stroke.setGamma(static_cast<float>(gamma)); });
        showMessage(QString::asprintf("笔压调整 %2.2f", pen().stroke().gamma()));
    };
    addElement({.rect = kCurve,
                .draw = [this](QPainter& painter) { drawPressureCurve(painter, kCurve, shownStroke().gamma()); },
                .hint = [this] { return pressureCurveHint(shownStroke().gamma()); },
                .press =
                    [=, this](const SPanelPress& press) {
                        // Applied at once, so that a click without any movement counts too; the
                        // drag then calls the same function.
                        setGamma(press.point);
                        startDrag(setGamma);
                    }});
}

bool TPenWindow2::handleKey(const QKeyEvent& event, const QWidget&) {
    const std::optional<int> slot = slotOfKey(event.key()), step = stepOfKey(event.key());
    if (!takesKey(event) || !(slot || step)) return false;
    // The key is swallowed while a stroke is open, so the pen cannot change in the middle of it
    // and nothing else acts on the key.
    if (isStrokeOpen()) return true;
    // A step beyond the first or last setting selects no slot, which would have done this.
    workspace().tools().storeToolOpacity();
    if (slot) penSlots().selectSlot(*slot);
    if (step) penSlots().stepSetting(*step);
    // Comes last, since it does not store the opacity itself and that had to happen before the
    // slot or setting changed.
    selectPenTool();
    return true;
}

} // namespace pictarelle
