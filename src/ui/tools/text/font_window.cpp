/*
 * Runs the text tool: a click opens a window whose fields and text are turned into a stamp, the
 * common input of the preview and the final drawing. A changed setting goes through
 * settingsChanged, which sets the editor's font and then renders the preview as an overlay on the
 * draw window. A click on the picture comes back through setTextPosition. Closing passes through
 * done, which stores the settings in the profile and clears the overlay, while the text stays with
 * the handler made in connectTextWindow.
 */
#include "ui/tools/text/font_window.h"

#include "engine/document/paper.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/workspace/documents/text_stamp.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/dialog/form_grid.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/num_edit.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/fonts.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/screen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pictarelle {
namespace {

constexpr SNumberRange kSizes{.min = 1, .max = 999, .defaultValue = 9, .wrapAround = {}};
constexpr SNumberRange kSpacings{.min = -999, .max = 999, .wrapAround = {}};
// For a face that lists no charsets.
constexpr int kDefaultCharset = 1;

const char* charsetName(int charset) {
    constexpr std::pair<int, const char*> kNames[] = {
        {0, "欧文"},
        {2, "シンボル"},
        {77, "MAC_CHARSET"},
        {128, "日本语"},
        {129, "ハングル"},
        {130, "ハングル"},
        {134, "简体中文"},
        {136, "繁体中文"},
        {161, "ギリシャ語"},
        {162, "トルコ语"},
        {163, "ベトナム语"},
        {177, "ヘブライ语"},
        {178, "アラビア语"},
        {186, "バルト语言"},
        {204, "キリル语言"},
        {222, "タイ语"},
        {238, "中央ヨーロッパ语言"},
        {255, "OEM_CHARSET"},
    };
    // A number outside the table, such as 3, gets the general name below.
    for (const auto& [number, name] : kNames)
        if (number == charset) return name;
    return "其它";
}

QCheckBox* addCheck(QBoxLayout& line, const QString& caption) {
    auto* box = new QCheckBox(caption);
    line.addWidget(box);
    return box;
}

// Coverage scaled by the pen's opacity becomes the alpha. The format holds premultiplied pixels,
// hence qPremultiply: with opacity 128, a coverage of 255 gives alpha 128, and a red of 255 is
// stored as 128.
QImage tinted(const TChannel& coverage, uint32_t color, uint8_t opacity) {
    QImage image(toQt(coverage.size()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::ranges::transform(coverage.row(y), reinterpret_cast<QRgb*>(image.scanLine(y)),
                               [=](uint8_t value) { return qPremultiply(withAlpha(color, mul255(value, opacity))); });
    return image;
}

void openTextWindow(IFrame& frame, SPoint origin, QString& text) {
    if (!frame.canEditLayer()) return;
    TDrawWindow& window = *frame.activeChild();
    TFontWindow form(frame, window, text);
    form.setSelectionMode(frame.workspace().modes().textMode() == eTextMode::Selection);
    // Leads to the first preview; the constructor renders none, since the place isn't known there.
    form.setTextPosition(origin);
    const auto moveText = [&](QPointF viewPoint) {
        form.setTextPosition(window.toLayerPoint(viewPoint));
        // The click has taken the keyboard away, and the user will want to go on typing.
        form.activateWindow();
    };
    // moveText refers to form and window, so it may be called only until this function returns.
    frame.runSemiModal(form, filterTextRun(window.surface(), moveText));
    // Taken back however the window was closed, so text that wasn't applied turns up again at the
    // next click.
    text = form.text();
}

} // namespace

void connectTextWindow(IFrame& frame) {
    // The text lives in the handler itself and isn't written to the profile, so it lasts as long
    // as the connection.
    QObject::connect(
        &frame.notifier(), &CFrameSignals::textToolClicked,
        [&frame, text = QString()](QPoint origin) mutable { openTextWindow(frame, fromQt(origin), text); });
}

// Not a Qt::Tool, which would share its access keys with the main window's menus.
TFontWindow::TFontWindow(IFrame& frame, TDrawWindow& window, const QString& text)
    : QDialog(&frame.mainWidget(), kDialogFrame), m_frame(frame), m_window(window) {
    constexpr int kLeastTextHeight = 96;
    setWindowTitle("输入文字");
    auto* rows = new QVBoxLayout(this);
    addFontRows(*rows);
    m_memoText = new QPlainTextEdit(text);
    m_memoText->setMinimumHeight(kLeastTextHeight);
    m_memoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of entering a tab character.
    m_memoText->setTabChangesFocus(true);
    rows->addWidget(m_memoText, 1);
    addBottomRows(*rows);

    // The charsets depend on the loaded face, and applyFont on the loaded fields. The signals are
    // connected afterwards, so that loading doesn't run settingsChanged once per field.
    loadSettings();
    fillCharsets();
    applyFont();
    connectControls();
    m_memoText->moveCursor(QTextCursor::End);
    m_memoText->setFocus();
}

void TFontWindow::addFontRows(QBoxLayout& rows) {
    constexpr int kFaceLetters = 14, kCharsetLetters = 9;
    auto *lists = new QHBoxLayout, *numbers = new QHBoxLayout;
    rows.addLayout(lists);
    rows.addLayout(numbers);

    m_face = new QComboBox;
    addLabelled(*lists, "字体(&F)", *m_face);
    m_face->addItems(scalableFaces());
    lists->setStretchFactor(m_face, 1);
    m_charset = new QComboBox;
    addLabelled(*lists, "字符集(&H)", *m_charset);
    for (const auto& [list, letters] : {std::pair(m_face, kFaceLetters), {m_charset, kCharsetLetters}}) {
        // With this policy the width follows the letter count, not the longest name in the list.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(letters);
    }

    m_size = new CNumEdit(kSizes);
    addLabelled(*numbers, "尺寸(&S)", *m_size);
    m_spacing = new CNumEdit(kSpacings);
    addLabelled(*numbers, "字距(&P)", *m_spacing);
    m_leading = new CNumEdit(kSpacings);
    addLabelled(*numbers, "行距(&L)", *m_leading);
    m_chkBoxItalic = addCheck(*numbers, "斜体(&I)");
    m_chkBoxBold = addCheck(*numbers, "粗体(&B)");
    numbers->addStretch();
}

void TFontWindow::addBottomRows(QBoxLayout& rows) {
    auto* last = new QHBoxLayout;
    m_chkBoxUseFont = addCheck(rows, "用所选的字体显示(&U)");
    rows.addLayout(last);
    m_chkBoxPreview = addCheck(*last, "预览(&V)");
    last->addStretch();

    auto* btnExe = new QPushButton("确定(&O)");
    auto* btnClose = new QPushButton("关闭(&C)");
    last->addWidget(btnExe);
    last->addWidget(btnClose);
    // Enter outside the text closes the window and applies nothing.
    btnClose->setDefault(true);
    connect(btnExe, &QPushButton::clicked, this, &TFontWindow::apply);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFontWindow::loadSettings() {
    const CAppProfile& profile = m_frame.workspace().profile();
    const SFontSettings& stored = profile.font;
    // Tries the stored face, then the window's own font, then the first of the list. findText
    // answers -1 for a missing name, which max turns into 0.
    const int face = m_face->findText(toQString(stored.face));
    m_face->setCurrentIndex(face >= 0 ? face : std::max(0, m_face->findText(fontInfo().family())));
    // A stored size of 0 or less counts as none, and the size of the window's font is used,
    // converted to points.
    m_size->setValue(static_cast<float>(stored.point > 0 ? stored.point : pointsFromPixels(fontInfo().pixelSize())));
    m_spacing->setValue(static_cast<float>(stored.spacing));
    m_leading->setValue(static_cast<float>(stored.leading));
    m_chkBoxItalic->setChecked(stored.italic);
    m_chkBoxBold->setChecked(stored.bold);
    m_chkBoxUseFont->setChecked(stored.useFont);
    m_chkBoxPreview->setChecked(stored.usePreview);

    const SWindowPlace& place = profile.fontDlg;
    // The screen's limit comes last, so it wins over the minimum size.
    resize(QSize(place.width, place.height).expandedTo(minimumSizeHint()).boundedTo(screen()->availableSize()));
    // A place of 0, 0 counts as not stored. With x = -20 and y = 40 the window is moved and then
    // clamped to the screen.
    if (place.x > 0 || place.y > 0) {
        move(place.x, place.y);
        clampWindowToScreen(*this);
    }
}

void TFontWindow::saveSettings() {
    CAppProfile& profile = m_frame.workspace().profile();
    SFontSettings& stored = profile.font;
    stored.face = m_face->currentText().toStdString();
    stored.point = m_size->intValue();
    stored.charset = charset();
    stored.spacing = m_spacing->intValue();
    stored.leading = m_leading->intValue();
    stored.italic = m_chkBoxItalic->isChecked();
    stored.bold = m_chkBoxBold->isChecked();
    stored.useFont = m_chkBoxUseFont->isChecked();
    stored.usePreview = m_chkBoxPreview->isChecked();
    // x and y include the window's frame while width and height don't, which matches move and
    // resize in loadSettings.
    profile.fontDlg = {.x = x(), .y = y(), .width = width(), .height = height()};
}

// m_charset is left out: its choice is read when a stamp is made or the settings are stored.
void TFontWindow::connectControls() {
    connect(m_face, &QComboBox::currentIndexChanged, this, [this] {
        // The charsets have to follow the face first, since the stamp for the preview reads the
        // current one.
        fillCharsets();
        settingsChanged();
    });
    for (CNumEdit* edit : {m_size, m_spacing, m_leading})
        connect(edit, &CNumEdit::textChanged, this, &TFontWindow::settingsChanged);
    for (QCheckBox* box : {m_chkBoxItalic, m_chkBoxBold, m_chkBoxUseFont, m_chkBoxPreview})
        connect(box, &QCheckBox::toggled, this, &TFontWindow::settingsChanged);
    // Typing leaves the font alone, so it goes straight to the preview.
    connect(m_memoText, &QPlainTextEdit::textChanged, this, &TFontWindow::renderPreview);
}

// The text is Unicode, so the choice is only recorded.
void TFontWindow::fillCharsets() {
    m_charset->clear();
    // The number travels as item data, because a name doesn't identify it: 129 and 130 share one.
    for (const int number : charsetsOfFace(m_face->currentText())) m_charset->addItem(charsetName(number), number);
}

int TFontWindow::charset() const {
    return m_charset->count() == 0 ? kDefaultCharset : m_charset->currentData().toInt();
}

QString TFontWindow::text() const {
    return m_memoText->toPlainText();
}

SFontChoice TFontWindow::fontChoice() const {
    return {m_face->currentText(), m_size->intValue(), m_chkBoxItalic->isChecked(), m_chkBoxBold->isChecked()};
}

STextStamp TFontWindow::stamp(const IGlyphSource& glyphs) const {
    const SFontChoice choice = fontChoice();
    // The negated pixel size follows the Windows convention, where a negative height means the
    // character height and not that of the line cell.
    const STextFontPacket record{.height = -choice.pixels(),
                                 .weight = choice.bold ? STextFontPacket::kBoldWeight : STextFontPacket::kRegularWeight,
                                 .italic = choice.italic,
                                 .charset = static_cast<uint8_t>(charset()),
                                 .face = decltype(STextFontPacket::face)(choice.face.toStdString()),
                                 .charSpacing = m_spacing->intValue(),
                                 .lineSpacing = m_leading->intValue()};
    // The editor separates lines with a bare line feed. A, line feed, B goes out as four bytes,
    // with a carriage return before the line feed; other characters become UTF-8.
    return {glyphs, record, text().replace(u'\n', "\r\n").toStdString(), m_origin};
}

void TFontWindow::setTextPosition(SPoint origin) {
    m_origin = origin;
    renderPreview();
}

void TFontWindow::settingsChanged() {
    applyFont();
    renderPreview();
}

void TFontWindow::applyFont() {
    // Unticked, the editor returns to the application's default font.
    m_memoText->setFont(m_chkBoxUseFont->isChecked() ? fontChoice().toFont() : QFont());
}

void TFontWindow::renderPreview() {
    // Hiding matters here, or the old overlay would stay after the box is unticked or the last
    // letter deleted.
    if (!m_chkBoxPreview->isChecked() || text().isEmpty()) return hidePreview();
    TPaper& paper = m_window.paper();
    // The glyph source is a temporary that lives to the end of this statement, so the stamp has to
    // be used up within the call.
    const std::optional<STextCoverage> shown = previewText(paper, stamp(CFontGlyph(fontChoice())));
    if (!shown) return hidePreview();
    const TStroke& pen = paper.getStroke();
    // The lambda owns its image, so it can paint after this method has returned. Colour and
    // opacity are fixed here; a later change of the pen shows at the next render.
    m_window.setOverlay([at = toQt(shown->canvasPoint),
                         image = tinted(shown->coverage, pen.color(), pen.getOpacity255(paper.engineLevel()))](
                            QPainter& painter) { painter.drawImage(at, image); });
}

void TFontWindow::hidePreview() {
    m_window.setOverlay({});
}

void TFontWindow::apply() {
    TPaper& paper = m_window.paper();
    // The keys held at this moment decide how the text's selection combines with the present one.
    // Outside selection mode no combine mode is passed.
    const Qt::KeyboardModifiers keys = m_frame.currentShiftState();
    const eCombineMode mode =
        paper.getSelectKeyMode({keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
    // When applyText answers false, the window stays open with its text.
    if (applyText(paper, stamp(CFontGlyph(fontChoice())), m_selectionMode ? std::optional(mode) : std::nullopt))
        accept();
}

// QDialog's accept and reject both end here, so the buttons, Escape and the title bar's close box
// share this path. The settings are read before QDialog::done hides the window.
void TFontWindow::done(int result) {
    saveSettings();
    QDialog::done(result);
    // Last, since a field that loses the keyboard may tidy its text and so show the preview again.
    hidePreview();
}

} // namespace pictarelle
