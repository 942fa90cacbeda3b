/*
 * Builds three rows of bar, number field and label, and keeps them in step with the drawing
 * colour. An edit in a row goes through the subclass's setComponent() to the colour manager, and
 * the manager's change notices come back through showColor(), which reads component() and rampOf()
 * for each row. The base class handles the widgets and the limits; the RGB and HSV subclasses only
 * translate between a row's number and the colour.
 */
#include "ui/tools/color/component_windows.h"

#include "engine/core/fixed.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/qt_bridge.h"
#include "ui/tools/color/color_swatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace pictarelle {
namespace {

// The order must match the letters and the maxima that THsvWindow passes, since one index serves
// for all three.
constexpr std::array kHsvComponents{&SHsvColor::hue, &SHsvColor::saturation, &SHsvColor::value};

// Red, green or blue.
constexpr int shiftOf(int index) {
    return 8 * (2 - index);
}

// The old byte is cleared before the new one is put in: 0x112233 with index 1 and value 0xFF
// becomes 0x11FF33. A value above 255 would spill into the next channel.
constexpr uint32_t withChannel(uint32_t color, int index, uint32_t value) {
    return (color & ~(0xFFU << shiftOf(index))) | value << shiftOf(index);
}

QGradientStops rampBetween(uint32_t left, uint32_t right) {
    return {{0, toQColor(left)}, {1, toQColor(right)}};
}

// Seven stops are enough: between two multiples of 60 degrees only one of red, green and blue
// changes, and it does so evenly, just as the gradient does.
QGradientStops hueRamp() {
    constexpr int kSextants = 6;
    QGradientStops stops;
    for (int step = 0; step <= kSextants; ++step)
        stops.append({static_cast<qreal>(step) / kSextants,
                      toQColor(hsvToPixel({kFullHueTurn / kSextants * step, kFullComponent, kFullComponent}))});
    return stops;
}

} // namespace

// The virtual methods are not called here, because the subclass does not exist yet; the rows get
// their first values when the window is shown. Settings are watched because one of them changes
// the RGB ramps.
TComponentWindow::TComponentWindow(IFrame& frame, const SModel& model)
    : TToolWindow(model.id, frame.mainWidget(), frame.workspace().profile().place(model.id)), m_frame(frame) {
    setCaption(QString("%1 颜色").arg(model.letters), model.letters);
    setClientSize(kColorWindowSize);
    new CColorSwatch(frame.workspace(), *this);
    for (int index = 0; index < kComponents; ++index) addRow(index, model.letters[index], model.maximum[index]);
    m_subscription = frame.workspace().changes().subscribe(
        {eChange::Foreground, eChange::Background, eChange::Settings}, [this](const SChange&) { showColor(); });
}

void TComponentWindow::addRow(int index, char letter, int maximum) {
    constexpr QRect kLabel{12, 4, 16, 20}, kBar{28, 8, 99, 12}, kEdit{134, 4, 38, 20};
    constexpr int kRowPitch = 23, kLongestText = 9;
    const QPoint down(0, index * kRowPitch);

    TMyTrackBar* bar = m_bars[index] = new TMyTrackBar(kBar.size(), this);
    bar->move(kBar.topLeft() + down);
    bar->setMapRange(0, maximum);
    connect(bar, &TMyTrackBar::edited, this,
            [=, this] { setComponent(index, bar->getKnobValue(), eColorSource::RgbBar); });

    QLineEdit* edit = m_edits[index] = new QLineEdit(this);
    edit->setGeometry(kEdit.translated(down));
    // Nine digits at most, so the number always fits an int.
    edit->setMaxLength(kLongestText);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    // This signal comes from typing only, so the texts set by showColor() do not return here. An
    // emptied field leaves the colour alone until editing ends, when the number is put back.
    // Typing 300 for red sets 255, and the extra showColor() corrects the text even if red was 255
    // already.
    connect(edit, &QLineEdit::textEdited, this, [=, this](const QString& text) {
        if (text.isEmpty()) return;
        setComponent(index, std::min(text.toInt(), maximum), eColorSource::General);
        if (text.toInt() > maximum) showColor();
    });
    connect(edit, &QLineEdit::editingFinished, this, &TComponentWindow::showColor);

    auto* label = new QLabel(QString("&%1").arg(letter), this);
    label->setGeometry(kLabel.translated(down));
    label->setBuddy(edit);
}

CColorMngr& TComponentWindow::colors() const {
    return m_frame.workspace().colors();
}

// Each stands a step down and to the left of the window before it.
void TComponentWindow::placeDefault() {
    // The RGB window follows the colour window and the HSV window follows the RGB window, so they
    // have to be placed in that order.
    constexpr QPoint kStep{-16, 16};
    const TToolWindow* before = m_frame.toolWindow(id() == eToolWindow::Rgb ? eToolWindow::Color : eToolWindow::Rgb);
    moveFrame(before->floatingFrame().pos() + kStep);
}

void TComponentWindow::showColor() {
    // A hidden window skips the work, and showEvent() catches up.
    if (!isVisible()) return;
    for (int index = 0; index < kComponents; ++index) {
        bar(index).setRampStops(rampOf(index));
        bar(index).setKnobValue(component(index));
        // A text that is already right is not set again, as that would move the cursor while the
        // user types.
        if (const QString text = QString::number(component(index)); text != edit(index).text())
            edit(index).setText(text);
    }
}

TRgbWindow::TRgbWindow(IFrame& frame) : TComponentWindow(frame, {eToolWindow::Rgb, "RGB", {255, 255, 255}}) {}

int TRgbWindow::component(int index) const {
    return static_cast<uint8_t>(colors().foreground() >> shiftOf(index));
}

void TRgbWindow::setComponent(int index, int value, eColorSource source) {
    colors().setForeground(withChannel(colors().foreground(), index, value), source);
}

QGradientStops TRgbWindow::rampOf(int index) const {
    // With the fixed setting each bar runs from black to its pure channel. Otherwise its ends are
    // the drawing colour with this channel at 0 and at 255, so the ramp previews what the knob
    // would give.
    const uint32_t others = frame().workspace().profile().rgbPalBarFixed ? 0 : colors().foreground();
    return rampBetween(withChannel(others, index, 0), withChannel(others, index, 255));
}

THsvWindow::THsvWindow(IFrame& frame) : TComponentWindow(frame, {eToolWindow::Hsv, "HSV", {359, 255, 255}}) {}

// A grey has no hue, which reads as 0.
int THsvWindow::component(int index) const {
    return std::max(fixToInt(colors().hsv().*kHsvComponents[index]), 0);
}

void THsvWindow::setComponent(int index, int value, eColorSource) {
    // The other two components are taken from the manager's HSV colour and not worked out from the
    // pixel, where a grey would have lost its hue.
    SHsvColor hsv = colors().hsv();
    hsv.*kHsvComponents[index] = intToFix(value);
    colors().setForegroundHsv(hsv);
}

QGradientStops THsvWindow::rampOf(int index) const {
    constexpr uint32_t kSaturated = 0x50FFFF, kDark = 0x303030;
    // Unlike the RGB ramps, these do not depend on the drawing colour.
    if (index == 0) return hueRamp();
    return index == 1 ? rampBetween(kRgbMask, kSaturated) : rampBetween(kDark, kRgbMask);
}

} // namespace pictarelle
