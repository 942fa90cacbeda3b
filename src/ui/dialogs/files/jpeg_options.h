// The options of a JPEG file, asked for at each save.
#pragma once

#include "engine/io/image/jpeg.h"
#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

class CAppProfile;

// It starts from the settings, and stores its values there when it is accepted.
class TJpegOptDlg : public TDialog {
public:
    TJpegOptDlg(QWidget* owner, CAppProfile& profile);

    SJpegOptions options() const;
    void accept() override;

private:
    void addRows();
    void showQuality();
    int presetQuality() const;
    static void readNumber(QLineEdit& field, int& value);

    CAppProfile& m_profile;
    QComboBox* m_presets = nullptr;
    QCheckBox *m_free = nullptr, *m_useSmooth = nullptr, *m_greyscale = nullptr, *m_progressive = nullptr;
    QLineEdit *m_qualityField = nullptr, *m_smoothField = nullptr;
    int m_freeQuality;
    int m_smoothing;
};

} // namespace pictarelle
