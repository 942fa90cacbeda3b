// The option panel of the gradation window, which sets the form that the current gradation is painted in.
#pragma once

#include "engine/paint/gradation/grad_mngr.h"
#include "engine/workspace/sets/list_set_model.h"
#include "ui/sets/windows/option_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace pictarelle {

// A change goes to the current gradation if that keeps its own settings, and else to all those that keep none.
class CGradPanel : public COptionPanel {
public:
    explicit CGradPanel(CGradSetModel& model);

    void refresh() override;

protected:
    QImage drawPreview(QSize size) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The working copy's, as far as the controls can show them.
    SGradRepeat shownSettings() const;
    void fillRepeatCombo(eGradShape shape);
    void showSettings();
    void applySettings(const SGradRepeat& settings);
    bool keepsOwnSettings() const;
    void toggleOwnSettings();

    void takeShape(int item);
    void takeMap(int item);
    void takeRepeatType(int item);
    void takeCount();

    CGradSetModel& m_model;
    CGradMngr& m_gradations;
    QComboBox* m_comboGradType;
    QComboBox* m_comboGradMap;
    QComboBox* m_comboGradRepType;
    QLineEdit* m_editGradTimes;
    QLabel* m_labelGradTimes;
};

} // namespace pictarelle
