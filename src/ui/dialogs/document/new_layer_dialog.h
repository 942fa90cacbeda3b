// The dialog that asks for the name, blend mode and first colour of a new layer.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

class CModeList;

// What the dialog remembers from one layer to the next, for as long as the program runs.
struct SNewLayerChoices {
    enum eColor { Black, White, Neutral };

    eBlendMode lastLayerMode = eBlendMode::Normal;
    int lastColorChoice = White;
    int lastNeutralChoice = Neutral; // For the modes that offer their base colour.
    bool lastTransparent = true;
};

class TNewLayerDlg : public TDialog {
public:
    TNewLayerDlg(QWidget* owner, const std::string& proposedName, SNewLayerChoices& choices);

    std::string getName() const;
    eBlendMode blendMode() const;
    // With its alpha.
    uint32_t initialColor() const;
    void accept() override;

private:
    bool offersNeutral() const;
    void updateColorList();
    void rememberColorChoice();

    SNewLayerChoices& m_choices;
    QLineEdit* m_editName;
    CModeList* m_comboMode;
    QComboBox* m_comboColor = nullptr;
    QCheckBox* m_chkboxTransparent = nullptr;
};

} // namespace pictarelle
