/*
 * Edits one screentone description, held in m_attr, and shows a preview of it. A typed number
 * passes through readField(), while a moved bar goes straight to setValue(), which stores the
 * value and calls refresh(). That writes m_attr back to the texts and bars, makes the automatic
 * name and redraws the preview. No loop arises, because the texts are connected by textEdited,
 * which QLineEdit emits only for the user's own typing. OK reads the fields once more, strictly,
 * before the dialog closes.
 */
#include "ui/sets/tone/tone_dialog.h"

#include "engine/core/fixed.h"
#include "engine/document/user_prompts.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/tone/tone_pictures.h"
#include "ui/sets/tone/value_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr QSize kPreviewSize{128, 128};
// Enough for the longest automatic name.
constexpr int kNameWidth = 210;
// In pixels from line to line.
constexpr int kShortestPeriod = 3, kLongestPeriod = 128;
// In the order of the dialog's fields, of which only the last is a whole number.
constexpr std::array kFractionalFields{&SToneAttr::dpi, &SToneAttr::lines, &SToneAttr::percent, &SToneAttr::angle};

// The caret stays where it is in a text that is right already.
void showText(QLineEdit& edit, const QString& text) {
    if (edit.text() != text) edit.setText(text);
}

} // namespace

// The name can stay empty, because the first refresh() fills it in while autoName is on.
SToneAttr defaultToneAttr() {
    return {.type = 0, .dpi = 300, .lines = 55, .percent = 10, .angle = 0, .blur = 10, .autoName = true, .name = {}};
}

TTonePatDlg::TTonePatDlg(QWidget* owner, IUserPrompts& prompts, SToneAttr attr)
    : TDialog("制作网点图样", owner), m_prompts(prompts), m_attr(std::move(attr)), m_preview(new QLabel),
      m_labelDist(new QLabel) {
    okButton().setText("制作(&B)");
    cancelButton().setText("取消(&C)");
    QPixmap blank(kPreviewSize);
    blank.fill(Qt::white);
    m_preview->setPixmap(blank);
    m_preview->setFrameShape(QFrame::Box);
    form().addWide(*m_preview);
    form().addWide(*m_labelDist, Qt::AlignHCenter);

    CFormGrid& rows = addColumn();
    QComboBox& comboType = rows.addCombo(
        "种类(&T)", {"圆(网点)", "圆(单纯)", "圆(余弦)", "线", "线(X)", "线(Y)", "方形", "十字", "钻石", "菱形"});
    // Chosen before the signal is connected, since refresh() would reach for fields that are not
    // made yet.
    comboType.setCurrentIndex(static_cast<uint8_t>(m_attr.type));
    connect(&comboType, &QComboBox::currentIndexChanged, this, [this](int type) {
        m_attr.type = type;
        refresh();
    });
    addField(rows, Dpi, "&DPI", "DPI", {});
    addField(rows, Lines, "线数(&L)", "线数", "线");
    addField(rows, Percent, "浓度(&P)", "浓度", "%");
    addField(rows, Angle, "角度(&R)", "角度", "度");
    addField(rows, Blur, "模糊(&B)", "模糊", {});

    m_editName = &rows.addText("名称(&N)", toQString(m_attr.name));
    m_editName->setMinimumWidth(kNameWidth);
    connect(m_editName, &QLineEdit::textEdited, this,
            [this](const QString& name) { m_attr.name = name.toStdString(); });
    connect(&rows.addCheck("自动命名(&A)", m_attr.autoName), &QCheckBox::toggled, this, [this](bool on) {
        m_attr.autoName = on;
        refresh();
    });
    refresh();
}

void TTonePatDlg::addField(CFormGrid& rows, eField field, const QString& label, const QString& word,
                           const QString& unit) {
    constexpr int kEditWidth = 40;
    QLineEdit* edit = makeNumberField();
    edit->setFixedWidth(kEditWidth);
    rows.addField(label, *edit, unit);
    connect(edit, &QLineEdit::textEdited, this, [this, field] { readField(field, eReading::Lenient); });
    m_fields[field] = {word, edit};
    // DPI has no bar, so refresh() has to test the pointer.
    if (field == Dpi) return;

    CValueBar* bar = m_fields[field].bar = new CValueBar(eBarKind::Long, Qt::AllButtons);
    rows.addBeside(*bar);
    connect(bar, &CValueBar::valueChanged, this, [this, field](int value) { setValue(field, value); });
}

SRange TTonePatDlg::rangeOf(eField field) const {
    const int dpi = valueOf(Dpi);
    // Whole division: 300 dpi allows 300 / 128 = 2 up to 300 / 3 = 100 lines. At 72 dpi the lower
    // bound comes to 0 and is raised to 1, which matters because refresh() divides by the number
    // of lines.
    const SRange lines{std::max(dpi / kLongestPeriod, 1), std::max(dpi / kShortestPeriod, 1)};
    const std::array<SRange, FieldCount> ranges{{{72, 600}, lines, {1, 99}, {0, 90}, {0, 40}}};
    return ranges[field];
}

int TTonePatDlg::valueOf(eField field) const {
    return field == Blur ? m_attr.blur : truncToInt(m_attr.*kFractionalFields[field]);
}

void TTonePatDlg::setValue(eField field, int value) {
    if (field == Blur)
        m_attr.blur = value;
    else
        m_attr.*kFractionalFields[field] = static_cast<float>(value);
    refresh();
}

bool TTonePatDlg::readField(eField field, eReading reading) {
    QLineEdit& edit = *m_fields[field].edit;
    if (edit.text().isEmpty()) return false;
    const std::optional<int> typed = numberIn(edit);
    if (!typed) return refuseField(edit, notANumberText());

    const SRange range = rangeOf(field);
    // A lone 7 on the way to 72 dpi is left as typed, with no warning and no change to m_attr.
    if (*typed < range.low && reading == eReading::Lenient) return false;
    const int value = std::clamp(*typed, range.low, range.high);
    const bool inRange = value == *typed || refuseField(edit, outOfRangeText(m_fields[field].word, range));
    // After a refusal setValue() runs even if the bound is already stored, because its refresh()
    // replaces the wrong text: with 600 dpi stored, typing 700 shows 600 again. A good number
    // equal to the one shown is not stored, so an angle of 22.5 shown as 22 keeps its fraction on
    // OK.
    if (!inRange || value != valueOf(field)) setValue(field, value);
    return inRange;
}

void TTonePatDlg::accept() {
    // DPI is read first because the range of the lines depends on it: at 72 dpi, 55 lines are
    // beyond 24, so the field goes to 24 and the dialog stays open. The refresh() puts the stored
    // value back into a field that was left empty.
    for (const eField field : {Dpi, Lines, Percent, Angle, Blur})
        if (!readField(field, eReading::Strict)) return refresh();
    TDialog::accept();
}

std::string TTonePatDlg::autoName() const {
    // The default values give "55L 10% 0D 10, 300dpi" after the name of the type.
    const QString numbers = QString::asprintf(" %dL %d%% %dD %d, %ddpi", valueOf(Lines), valueOf(Percent),
                                              valueOf(Angle), valueOf(Blur), valueOf(Dpi));
    return std::string(toneTypeName(m_attr.type)) + numbers.toStdString();
}

void TTonePatDlg::refresh() {
    for (const eField field : {Dpi, Lines, Percent, Angle, Blur}) {
        showText(*m_fields[field].edit, QString::number(valueOf(field)));
        if (CValueBar* bar = m_fields[field].bar) bar->showValue(valueOf(field), rangeOf(field));
    }
    m_labelDist->setText("线间隔" + QString::asprintf(" : %4.1f", double{m_attr.dpi} / m_attr.lines));
    if (m_attr.autoName) {
        m_attr.name = autoName();
        showText(*m_editName, toQString(m_attr.name));
    }
    drawPreview();
}

// A tone that cannot be made leaves the last one in view.
void TTonePatDlg::drawPreview() {
    const CBusyCursor busy(m_prompts);
    if (m_tone.setTone(m_attr)) m_preview->setPixmap(QPixmap::fromImage(tonePreview(m_tone, kPreviewSize)));
}

} // namespace pictarelle
