/*
 * Shows the repeat settings of the current gradation and writes the user's changes back.
 * showSettings() fills the controls from the list's work copy without setting off their handlers.
 * Each take function builds a full set of settings with one choice changed and passes it to
 * applySettings(), which gives it to the gradation list, stores it in the entry that keeps it and
 * notifies the model. That entry is the current one if it has settings of its own, otherwise entry
 * 0. The tick box for this is painted and hit-tested by hand.
 */
#include "ui/sets/gradation/grad_panel.h"

#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/panels/toggles.h"
#include "ui/dialogs/number_fields.h"
#include "ui/sets/gradation/grad_pictures.h"
#include "ui/sets/thumbnail_cache.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kMostRepeats = 500;
constexpr int kFirstRow = 23, kSecondRow = 45, kRowHeight = 20;
// Painting and clicking share this area, which covers x from 7 to 167 and y from 70 to 78.
constexpr QRect kOwnSettingsArea{7, 70, 161, 9};

// Settings and files may hold any number. An angular gradation cannot repeat without end.
SGradRepeat withinChoices(SGradRepeat settings) {
    // Values above the last choice come down to it, because showSettings() uses them as combo box
    // indices. The enumerators must therefore keep the order of the items.
    settings.shape = std::min(settings.shape, eGradShape::Radial);
    settings.map = std::min(settings.map, eGradMap::RoundTrip);
    // The limit depends on the shape just settled above: an angular gradation with BothWays comes
    // out as Onward, the one entry that fillRepeatCombo() leaves it.
    settings.repeatType =
        std::min(settings.repeatType,
                 settings.shape == eGradShape::Angular ? eGradRepeatType::Onward : eGradRepeatType::BothWays);
    return settings;
}

} // namespace

CGradPanel::CGradPanel(CGradSetModel& model)
    : COptionPanel(model), m_model(model), m_gradations(model.list()), m_comboGradType(new QComboBox(this)),
      m_comboGradMap(new QComboBox(this)), m_comboGradRepType(new QComboBox(this)),
      m_editGradTimes(new QLineEdit(this)) {
    const auto addLabel = [this](const QString& caption, QWidget& control, const QRect& place) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(&control);
        label->setGeometry(place);
        return label;
    };
    m_comboGradType->addItems({"线状", "放射状", "圆状"});
    m_comboGradMap->addItems({"一般", "往返"});
    m_editGradTimes->setAlignment(Qt::AlignRight);
    m_editGradTimes->setAttribute(Qt::WA_InputMethodEnabled, false);

    addLabel("种类(&T)", *m_comboGradType, {2, kFirstRow, 40, kRowHeight});
    m_comboGradType->setGeometry(42, kFirstRow, 75, kRowHeight);
    m_comboGradMap->setGeometry(118, kFirstRow, 56, kRowHeight);
    addLabel("重复(&R)", *m_comboGradRepType, {2, kSecondRow, 40, kRowHeight});
    m_comboGradRepType->setGeometry(42, kSecondRow, 75, kRowHeight);
    m_editGradTimes->setGeometry(118, kSecondRow, 30, kRowHeight);
    m_labelGradTimes = addLabel("次(&C)", *m_editGradTimes, {149, kSecondRow, 27, kRowHeight});

    // The handlers are connected after the items are added, since the first item of an empty combo
    // box changes its current index and would look like a choice by the user.
    connect(m_comboGradType, &QComboBox::currentIndexChanged, this, &CGradPanel::takeShape);
    connect(m_comboGradMap, &QComboBox::currentIndexChanged, this, &CGradPanel::takeMap);
    connect(m_comboGradRepType, &QComboBox::currentIndexChanged, this, &CGradPanel::takeRepeatType);
    connect(m_editGradTimes, &QLineEdit::textEdited, this, &CGradPanel::takeCount);
}

void CGradPanel::refresh() {
    COptionPanel::refresh();
    showSettings();
}

SGradRepeat CGradPanel::shownSettings() const {
    const CGradObj* copy = m_gradations.workCopy();
    return copy ? withinChoices(copy->repeat()) : SGradRepeat();
}

void CGradPanel::fillRepeatCombo(eGradShape shape) {
    const QStringList repeatTypes = QStringList{"指定次数", "无限"}.first(shape == eGradShape::Angular ? 1 : 2);
    // The number of entries is enough to tell which list is shown. Refilling resets the current
    // index, so the caller has to set it afterwards and keep the signals blocked meanwhile.
    if (m_comboGradRepType->count() == repeatTypes.size()) return;
    m_comboGradRepType->clear();
    m_comboGradRepType->addItems(repeatTypes);
}

void CGradPanel::showSettings() {
    const SGradRepeat settings = shownSettings();
    const QSignalBlocker onlyShow[] = {QSignalBlocker(m_comboGradType), QSignalBlocker(m_comboGradMap),
                                       QSignalBlocker(m_comboGradRepType)};
    fillRepeatCombo(settings.shape);
    m_comboGradType->setCurrentIndex(static_cast<int>(settings.shape));
    m_comboGradMap->setCurrentIndex(static_cast<int>(settings.map));
    m_comboGradRepType->setCurrentIndex(static_cast<int>(settings.repeatType));
    // The text is replaced only when it stands for another number, which leaves the cursor alone
    // during typing. No blocker is needed, as setText() does not emit textEdited.
    if (numberIn(*m_editGradTimes) != settings.count) m_editGradTimes->setText(QString::number(settings.count));
    m_editGradTimes->setVisible(settings.repeatType == eGradRepeatType::Onward);
    m_labelGradTimes->setVisible(settings.repeatType == eGradRepeatType::Onward);
}

void CGradPanel::takeShape(int item) {
    // Without settings of its own, a gradation starts from the defaults at each change of shape,
    // so the map and the repeat type are reset too. With them, only the count goes back to 1.
    SGradRepeat settings = keepsOwnSettings() ? shownSettings() : SGradRepeat();
    settings.shape = static_cast<eGradShape>(item);
    settings.count = 1;
    // The new shape may rule out the old repeat type, as when an endless radial gradation becomes
    // angular, so the limits are applied again.
    applySettings(withinChoices(settings));
}

void CGradPanel::takeMap(int item) {
    SGradRepeat settings = shownSettings();
    settings.map = static_cast<eGradMap>(item);
    applySettings(settings);
}

void CGradPanel::takeRepeatType(int item) {
    SGradRepeat settings = shownSettings();
    settings.repeatType = static_cast<eGradRepeatType>(item);
    settings.count = 1;
    applySettings(settings);
}

void CGradPanel::takeCount() {
    const std::optional<int> typed = numberIn(*m_editGradTimes);
    if (!typed) return;
    SGradRepeat settings = shownSettings();
    // Typing 900 applies 500 and typing 0 applies 1, both with a beep. A field without a number
    // was left alone above.
    settings.count = std::clamp(*typed, 1, kMostRepeats);
    if (settings.count != *typed) QApplication::beep();
    applySettings(settings);
}

void CGradPanel::applySettings(const SGradRepeat& settings) {
    SGradRepeat kept = settings;
    // The flag is read from the list entry, because settings built from the defaults, as in
    // takeShape(), do not carry it.
    kept.ownSettings = keepsOwnSettings();
    // On failure the entry stays unchanged and the model is not notified.
    if (!m_gradations.setCurRepeat(kept)) return m_model.workspace().prompts().showWarning(kOperationFailed);
    // The fixed entry holds the shared settings.
    const int keeper = kept.ownSettings ? m_gradations.curIndex() : 0;
    m_gradations.getItem(keeper)->setRepeat(kept);
    m_model.notify(keeper);
}

bool CGradPanel::keepsOwnSettings() const {
    return m_gradations.hasCur() && m_gradations.getCur()->repeat().ownSettings;
}

// A gradation that gives up its own settings is painted with them until it is selected again.
void CGradPanel::toggleOwnSettings() {
    if (!m_gradations.isMovable(m_gradations.curIndex())) return;
    // Ticking the box stores what the work copy holds now in the list entry. Only the entry gets
    // the turned flag here; the work copy is just read.
    SGradRepeat settings = m_gradations.workCopy()->repeat();
    settings.ownSettings = !keepsOwnSettings();
    m_gradations.getCur()->setRepeat(settings);
    m_model.notify(m_gradations.curIndex());
}

QImage CGradPanel::drawPreview(QSize size) const {
    const QImage picture = gradationPreview(*m_gradations.workCopy(), size);
    if (picture.isNull()) return {};
    // The image has no alpha channel, so the chequers must be painted first to show through the
    // clear parts of the gradation.
    QImage preview(size, QImage::Format_RGB32);
    QPainter painter(&preview);
    drawChequers(painter, preview.rect(), {});
    painter.drawImage(0, 0, picture);
    painter.end();
    return preview;
}

void CGradPanel::paintEvent(QPaintEvent* event) {
    COptionPanel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(theme::kInk);
    drawCheckLabel(painter, kOwnSettingsArea.topLeft(), "储存目前的设置",
                   {.enabled = !m_gradations.isCurFixed(), .ticked = keepsOwnSettings()});
}

void CGradPanel::mousePressEvent(QMouseEvent* event) {
    COptionPanel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && kOwnSettingsArea.contains(event->pos())) toggleOwnSettings();
}

} // namespace pictarelle
