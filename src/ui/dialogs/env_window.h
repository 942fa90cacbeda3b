// The dialog for the user's general preferences and the sets that are loaded at start.
#pragma once

#include "engine/workspace/sets/set_kind.h"
#include "ui/controls/dialog/dialog.h"

#include <map>

class QTabWidget;

namespace pictarelle {

// OK stores the first two pages before it checks the files, so they stay stored if a file is refused.
class TEnvWindow : public TDialog {
public:
    TEnvWindow(QWidget* owner, CAppProfile& profile);

    void accept() override;

private:
    void addGeneralPage();
    void addToolPage();
    void addFilePages();
    void addSwitch(CFormGrid& rows, const QString& caption, bool& setting);
    void addFileRow(CFormGrid& rows, eSetKind kind, const QString& label, const QString& buttonCaption);
    void chooseFile(const SSetKind& kind);
    // Turns to the field's page and warns. Always false.
    bool refuse(QLineEdit& field, const QString& warning);
    bool storeGeneral();
    bool checkSetFile(const SSetKind& kind);
    bool storeFiles();

    CAppProfile& m_profile;
    QTabWidget* m_pageCtrl;
    QLineEdit* m_gridEditX = nullptr;
    QLineEdit* m_gridEditY = nullptr;
    QLineEdit* m_undoEdit = nullptr;
    std::vector<std::pair<QCheckBox*, bool*>> m_switches;
    QComboBox* m_comboMBtn = nullptr;
    std::map<eSetKind, QLineEdit*> m_files;
    QComboBox* m_comboPSDVer = nullptr;
};

} // namespace pictarelle
