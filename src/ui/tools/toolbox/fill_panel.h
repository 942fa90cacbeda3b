// The options of the bucket and of the wand, in the option window. They are kept in the settings.
#pragma once

#include "engine/workspace/tools/tool_table.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pictarelle {

class CAppProfile;

class CFillPanel : public QWidget {
public:
    CFillPanel(CAppProfile& profile, QWidget& parent);

    void showFillOptions(eTool tool);

private:
    struct SOptions {
        int& limit;
        int& target;
        bool& antiAlias;
    };

    SOptions options() const;
    void limitEdited(const QString& text);

    CAppProfile& m_profile;
    eTool m_tool = eTool::Bucket;
    QLineEdit* m_editFillLimit;
    QCheckBox* m_chkboxFillAntialias;
    QComboBox* m_comboFillTarget;
};

} // namespace pictarelle
