// The gradation editor, which edits a copy of one gradation's name and stops.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/controls/state_actions.h"
#include "ui/sets/gradation/stop_editor.h"

namespace pictarelle {

class CStopTrack;
class IFrame;

// Asks into how many parts a stretch is to be divided.
class TFmGradEditDiv : public TDialog {
public:
    explicit TFmGradEditDiv(QWidget* owner);

    int parts() const;

private:
    CSpinEdit& m_editDiv;
};

// While it lives, every new drawing colour goes into the selected stop.
class TGradEdit : public TDialog {
public:
    TGradEdit(IFrame& frame, const CColorSlotGroup& stops);

    const CStopEditor& editor() const { return m_editor; }
    // With the name that is typed.
    CColorSlotGroup editedStops() const;

private:
    void addTrack();
    void addStopPanel();
    void addCommands();

    void divide();
    void chooseStopColor();
    void recolorStop(uint32_t color);
    void takeOpacity();
    void refresh();
    void updateStopPanel();

    CStopEditor m_editor;
    CStopTrack* m_track;
    QLabel* m_valueRange;
    QWidget* m_groupActSlot;
    QLabel* m_valuePos;
    TColorBox* m_boxSlotColor;
    CSpinEdit* m_editOpacity;
    QLineEdit* m_editName;
    TFmGradEditDiv* m_divideDialog;
    CStateActions m_actions;
    // The colour dialog opens with it, so that one colour is quickly given to several stops.
    uint32_t m_lastChosenColor = 0;
    CSubscription m_subscription;
};

// Runs the editor while the colour and palette windows go on working. Without a source it starts from the drawing and
// the background colour. Nothing when it is cancelled.
std::optional<CColorSlotGroup> runGradEditor(IFrame& frame, const CColorSlotGroup* source);

} // namespace pictarelle
