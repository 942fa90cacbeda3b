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
    QComboBox* m_qualityListBox = nullptr;
    QCheckBox *m_chkFreeQuality = nullptr, *m_chkUseSmooth = nullptr, *m_chkMonotone = nullptr,
              *m_chkProgressive = nullptr;
    QLineEdit *m_editQuality = nullptr, *m_editSmooth = nullptr;
    int m_freeQuality;
    int m_smoothing;
};

} // namespace pictarelle
