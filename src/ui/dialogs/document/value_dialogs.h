// The dialogs that ask for a single number: one that replaces a present value, and an angle.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/parse.h"
#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

struct SValueRequest {
    QString title;
    float value = 0;
    bool undefined = false; // There is no present value, and `value` is only a proposal.
    // Numbers are shown padded to this many characters.
    int width = 4;
    int decimals = 1;
    std::optional<SRange> range = {};
    SNumberKeys keys{.allowMinus = true, .allowPoint = true};
};

class TChgValueDlg : public TDialog {
public:
    TChgValueDlg(QWidget* owner, SValueRequest request);

    float value() const { return m_request.value; }
    void accept() override;

private:
    QString format(double number) const;
    bool validate();

    SValueRequest m_request;
    QLineEdit* m_valEdit;
};

class TRotOptDlg : public TDialog {
public:
    explicit TRotOptDlg(QWidget* owner);

    // In degrees, clockwise.
    float angle() const { return m_angle; }
    void accept() override;

private:
    bool validate();

    QLineEdit* m_editDegree;
    float m_angle = 0;
};

} // namespace pictarelle
