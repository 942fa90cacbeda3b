/*
 * Asks for the size, resolution and transparency of a new picture, with presets on numbered tabs
 * and one tab that takes its size from the clipboard. m_values holds the current tab's values in
 * the unit shown: loadTab() fills it, showValues() writes it to the widgets, and their signals
 * write changes back. picture() converts it to pixels. accept() closes the dialog only when
 * checkValues() has nothing to refuse.
 */
#include "ui/dialogs/new_window.h"

#include "engine/core/fixed.h"
#include "engine/document/picture_state.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/message_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabBar>

namespace pictarelle {
namespace {

// The units, as the presets store them.
constexpr int kPixels = 0, kInches = 1, kCentimeters = 2;
// Counted from 0, this follows the five presets. The index also selects an entry of the profile's
// paper, from which this tab takes its resolution and transparency.
constexpr int kClipboardTab = 5;
constexpr SRange kSides{8, kMaxCanvasSide}, kResolutions{72, 600};

// At 100 dpi, 8.5 inches are 850 pixels; at 254 dpi, 10 cm are 1000. A value in pixels is only
// rounded.
int toPixels(int unit, int dpi, double value) {
    return roundToInt(unit == kInches ? value * dpi : unit == kCentimeters ? value * dpi / kCentimetersPerInch : value);
}

// For inches and centimetres the dpi must not be 0, which changeUnit() checks before it calls
// this.
float fromPixels(int unit, double pixels, int dpi) {
    return static_cast<float>(unit == kInches        ? pixels / dpi
                              : unit == kCentimeters ? pixels * kCentimetersPerInch / dpi
                                                     : pixels);
}

QString formatSizeValue(int unit, float value) {
    return unit == kPixels ? QString::number(roundToInt(value)) : QString::number(value, 'f', 2);
}

} // namespace

TNewWindow::TNewWindow(QWidget* owner, CAppProfile& profile, TClipboardSize clipboardSize)
    : TDialog("新建文件", owner), m_profile(profile), m_clipboardSize(std::move(clipboardSize)), m_tabs(new QTabBar) {
    for (const char* caption : {"&1", "&2", "&3", "&4", "&5", "剪贴板(&C)"}) m_tabs->addTab(caption);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setUsesScrollButtons(false);
    form().addWide(*m_tabs);
    m_width = addSideRow("editW", "宽度(&W)", m_values.w);
    m_height = addSideRow("editH", "高度(&H)", m_values.h);
    addResolutionRow();
    m_chkboxTransparent = &form().addCheck("透明图层(&T)");

    connect(m_chkboxTransparent, &QCheckBox::toggled, this, [this](bool on) { m_values.transparent = on; });
    connect(m_tabs, &QTabBar::currentChanged, this, &TNewWindow::changeTab);
    new QShortcut(Qt::ALT | Qt::Key_6, this, [this] { m_tabs->setCurrentIndex(kClipboardTab); });
    // This comes last, because it fills the widgets and relies on the connections above to read
    // the values back.
    loadTab(0);
}

// The value has to be a member of m_values, as the connection keeps a reference to it. loadTab()
// assigns to m_values in place, so the reference stays valid. A text that cannot be read leaves
// the value as it was.
TNewWindow::SSideRow TNewWindow::addSideRow(const char* name, const QString& label, float& value) {
    const SSideRow row{makeNumberField({.allowPoint = true}), new QComboBox};
    row.field->setObjectName(name);
    row.unit->addItems({"像素", "英吋", "公分"});
    addFieldRow(form(), label, *row.field, *row.unit);
    connect(row.field, &QLineEdit::textChanged, this,
            [this, row, &value] { value = parseSizeEdit(*row.field, m_values.unit).value_or(value); });
    connect(row.unit, &QComboBox::currentIndexChanged, this, &TNewWindow::changeUnit);
    return row;
}

void TNewWindow::addResolutionRow() {
    m_editDPI = makeNumberField();
    m_editDPI->setObjectName("editDPI");
    addFieldRow(form(), "解析度(&R)", *m_editDPI, *new QLabel("像素/英吋"));
    connect(m_editDPI, &QLineEdit::textChanged, this, [this] {
        if (const auto dpi = parseSizeEdit(*m_editDPI, kPixels)) m_values.dpi = roundToInt(*dpi);
    });
}

void TNewWindow::changeTab(int tab) {
    if (tab == m_tab) return;
    // m_tab and m_values still belong to the old tab here; loadTab() replaces both.
    storePreset();
    loadTab(tab);
}

void TNewWindow::loadTab(int tab) {
    // The clipboard is asked each time its tab is loaded. When it gives no size, the first preset
    // is loaded instead.
    const std::optional<SSize> clip = tab == kClipboardTab ? m_clipboardSize() : std::nullopt;
    m_tab = tab == kClipboardTab && !clip ? 0 : tab;
    // setCurrentIndex() can emit currentChanged. As m_tab is already set, changeTab() then sees
    // the same tab and returns, instead of storing and loading again.
    m_tabs->setCurrentIndex(m_tab);
    m_values = m_profile.paper[m_tab];
    if (clip) {
        m_values.unit = kPixels;
        m_values.w = static_cast<float>(clip->width);
        m_values.h = static_cast<float>(clip->height);
    }
    showValues();
}

// The sizes are read back as they are shown, so that the picture gets what the user sees.
void TNewWindow::showValues() {
    // Filling the widgets fires their signals. While the flag is set, changeUnit() returns at once
    // and parseSizeEdit() gives no warning, but the text handlers still read: 8.267 inches, shown
    // as 8.27, become 8.27.
    const QScopedValueRollback showing(m_showingValues, true);
    m_width.field->setText(formatSizeValue(m_values.unit, m_values.w));
    m_height.field->setText(formatSizeValue(m_values.unit, m_values.h));
    m_editDPI->setText(QString::number(m_values.dpi));
    for (const SSideRow& row : {m_width, m_height}) row.unit->setCurrentIndex(m_values.unit);
    m_chkboxTransparent->setChecked(m_values.transparent);
}

// One unit serves both rows, so both sides are converted. On the clipboard tab, or without a
// resolution, nothing is converted and showValues() puts the old unit back in the lists.
void TNewWindow::changeUnit(int unit) {
    if (m_showingValues) return;
    if (m_tab != kClipboardTab && m_values.dpi > 0) {
        for (float* side : {&m_values.w, &m_values.h}) {
            // An odd number of pixels is rounded up to an even one: 827 becomes 828, and 828
            // stays. The sum is made in 64 bits, so adding 1 cannot overflow.
            const int64_t even = (int64_t{toPixels(m_values.unit, m_values.dpi, *side)} + 1) & ~1;
            *side = fromPixels(unit, static_cast<double>(even), m_values.dpi);
        }
        // Set only after the loop, since toPixels() needs the old unit for both sides.
        m_values.unit = unit;
    }
    showValues();
}

// An empty field gives nothing and no warning, so the callers keep their last number while the
// user retypes. Pixels are read as whole numbers, the other units with a fraction. A negative
// number and a text that is no number get different warnings.
std::optional<float> TNewWindow::parseSizeEdit(const QLineEdit& field, int unit) {
    const std::string text = field.text().toStdString();
    if (text.empty()) return std::nullopt;
    std::optional<float> value;
    if (unit != kPixels)
        value = tryStrToFloat(text);
    else if (const auto number = parseUInt(text))
        value = static_cast<float>(number->value);
    if (value && *value >= 0) return value;
    if (!m_showingValues) warningBox(value ? "请输入正确的数值！" : notANumberText(), this);
    return std::nullopt;
}

SNewPicture TNewWindow::picture() const {
    const auto pixels = [this](float side) { return toPixels(m_values.unit, m_values.dpi, side); };
    return {.size = {pixels(m_values.w), pixels(m_values.h)},
            .dpi = m_values.dpi,
            .transparentLayer = m_values.transparent};
}

QString TNewWindow::checkValues() const {
    // m_values keeps the last number of an emptied field, so the texts themselves are tested.
    for (const auto& [field, name] :
         {std::pair(m_width.field, "宽度"), {m_height.field, "高度"}, {m_editDPI, "解析度"}})
        if (field->text().isEmpty()) return requiredText(name);
    // The limits are in pixels whatever the unit: 0.05 inches at 100 dpi make 5 pixels, less than
    // the 8 required, and the warning shows that 5.
    const SSize size = picture().size;
    for (const auto& [side, name] : {std::pair(size.width, "宽度"), {size.height, "高度"}})
        if (!inRange(side, kSides.low, kSides.high))
            return outOfRangeText(QString("%1(%2)").arg(name).arg(side), kSides);
    if (!inRange(m_values.dpi, kResolutions.low, kResolutions.high)) return outOfRangeText("解析度", kResolutions);
    return {};
}

void TNewWindow::accept() {
    // An empty text means that nothing was refused. Otherwise the return comes before
    // storePreset(), and the dialog stays open.
    if (const QString warning = checkValues(); !warning.isEmpty()) return warningBox(warning, this);
    storePreset();
    TDialog::accept();
}

} // namespace pictarelle
