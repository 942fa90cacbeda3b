/*
 * Edits the limit, antialiasing and target of either the fill tool or the wand in one set of
 * controls. showFillOptions chooses the tool and loads the controls from the profile, and the
 * user's changes go through options() straight back into the same fields. m_tool decides which set
 * that is, so it has to be set before options() is used.
 */
#include "ui/tools/toolbox/fill_panel.h"

#include "engine/workspace/settings/app_profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace pictarelle {

CFillPanel::CFillPanel(CAppProfile& profile, QWidget& parent)
    : QWidget(&parent), m_profile(profile), m_editFillLimit(new QLineEdit),
      m_chkboxFillAntialias(new QCheckBox("反锯齿(&A)")), m_comboFillTarget(new QComboBox) {
    constexpr QSize kSize{182, 48};
    constexpr int kSpacing = 4;
    setFixedSize(kSize);
    // Nine digits at most, so toInt can't overflow: 999999999 still fits an int.
    m_editFillLimit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), m_editFillLimit));
    m_comboFillTarget->addItems({"动作图层", "显示图像"});
    // The keys stay with the tools unless the user asks to type.
    m_editFillLimit->setFocusPolicy(Qt::ClickFocus);
    m_chkboxFillAntialias->setFocusPolicy(Qt::NoFocus);
    m_comboFillTarget->setFocusPolicy(Qt::ClickFocus);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(kSpacing);
    const auto addLabel = [&](const QString& text, QWidget* control, int row) {
        auto* label = new QLabel(text);
        grid->addWidget(label, row, 0);
        label->setBuddy(control);
    };
    addLabel("范围(&R)", m_editFillLimit, 0);
    grid->addWidget(m_editFillLimit, 0, 1);
    grid->addWidget(m_chkboxFillAntialias, 0, 2);
    addLabel("对象(&T)", m_comboFillTarget, 1);
    grid->addWidget(m_comboFillTarget, 1, 1, 1, 2);

    // These three signals report the user's actions and not changes made by code, so
    // showFillOptions can fill the controls without writing to the profile.
    connect(m_editFillLimit, &QLineEdit::textEdited, this, &CFillPanel::limitEdited);
    connect(m_chkboxFillAntialias, &QCheckBox::clicked, this, [this](bool on) { options().antiAlias = on; });
    connect(m_comboFillTarget, &QComboBox::activated, this, [this](int index) { options().target = index; });
}

// The result's members refer to the profile, so assigning to them changes the setting.
CFillPanel::SOptions CFillPanel::options() const {
    if (m_tool == eTool::Wand) return {m_profile.wandLimit, m_profile.wandTarget, m_profile.wandAntiAlias};
    return {m_profile.fillLimit, m_profile.fillTarget, m_profile.fillAntiAlias};
}

void CFillPanel::showFillOptions(eTool tool) {
    m_tool = tool;
    m_editFillLimit->setText(QString::number(options().limit));
    m_chkboxFillAntialias->setChecked(options().antiAlias);
    m_comboFillTarget->setCurrentIndex(options().target);
}

void CFillPanel::limitEdited(const QString& text) {
    constexpr int kLargestLimit = 500;
    // An emptied field keeps the last limit while the user types a new number.
    if (text.isEmpty()) return;
    options().limit = std::clamp(text.toInt(), 1, kLargestLimit);
    // 900 is stored as 500 and 0 as 1; both beep, and the field then shows the stored number. 007
    // equals 7 and stays as typed.
    if (options().limit == text.toInt()) return;
    QApplication::beep();
    m_editFillLimit->setText(QString::number(options().limit));
}

} // namespace pictarelle
