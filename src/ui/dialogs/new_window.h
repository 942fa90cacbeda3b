// The dialog that asks for the size, resolution and transparency of a new picture.
#pragma once

#include "engine/workspace/documents/opening.h"
#include "engine/workspace/settings/app_profile.h"
#include "ui/controls/dialog/dialog.h"

class QTabBar;

namespace pictarelle {

class TNewWindow : public TDialog {
public:
    // The size of the image on the clipboard, if there is one.
    using TClipboardSize = std::function<std::optional<SSize>()>;

    // A tab's values go into its preset in the settings when the tab is left, also if the dialog is then cancelled.
    TNewWindow(QWidget* owner, CAppProfile& profile, TClipboardSize clipboardSize);

    SNewPicture picture() const;
    void accept() override;

private:
    struct SSideRow {
        QLineEdit* field = nullptr;
        QComboBox* unit = nullptr;
    };

    SSideRow addSideRow(const char* name, const QString& label, float& value);
    void addResolutionRow();
    void changeTab(int tab);
    void loadTab(int tab);
    void storePreset() { m_profile.paper[m_tab] = m_values; }
    void showValues();
    void changeUnit(int unit);
    std::optional<float> parseSizeEdit(const QLineEdit& field, int unit);
    // The warning about the first value that will not do; empty when all do.
    QString checkValues() const;

    CAppProfile& m_profile;
    TClipboardSize m_clipboardSize;
    SPaperPreset m_values;
    int m_tab = 0;
    bool m_showingValues = false;
    QTabBar* m_tabs;
    SSideRow m_width, m_height;
    QLineEdit* m_editDPI = nullptr;
    QCheckBox* m_chkboxTransparent = nullptr;
};

} // namespace pictarelle
