// The dialog in which a generated screentone is set up, with a live preview.
#pragma once

#include "engine/paint/tone/pattern.h"
#include "ui/controls/dialog/dialog.h"

#include <array>

namespace pictarelle {

class CValueBar;
class IUserPrompts;

SToneAttr defaultToneAttr();

class TTonePatDlg : public TDialog {
public:
    TTonePatDlg(QWidget* owner, IUserPrompts& prompts, SToneAttr attr);

    // As it is shown, also after Cancel.
    const SToneAttr& attr() const { return m_attr; }

    void accept() override;

private:
    enum eField { Dpi, Lines, Percent, Angle, Blur, FieldCount };
    // While a number is being typed, one that is too small may be the start of a good one.
    enum class eReading { Lenient, Strict };

    struct SField {
        QString word;
        QLineEdit* edit = nullptr;
        CValueBar* bar = nullptr;
    };

    void addField(CFormGrid& rows, eField field, const QString& label, const QString& word, const QString& unit);
    SRange rangeOf(eField field) const;
    int valueOf(eField field) const;
    void setValue(eField field, int value);
    // Takes the field's number, or after a warning the bound that it is beyond. False unless it was good.
    bool readField(eField field, eReading reading);

    std::string autoName() const;
    void refresh();
    void drawPreview();

    IUserPrompts& m_prompts;
    SToneAttr m_attr;
    CPat8Tone m_tone;
    std::array<SField, FieldCount> m_fields;
    QLabel* m_preview;
    QLabel* m_labelDist;
    QLineEdit* m_editName;
};

} // namespace pictarelle
