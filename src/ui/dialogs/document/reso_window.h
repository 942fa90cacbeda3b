// The dialog that asks for the size, in pixels or in percent, to which a picture or a layer is to be scaled.
#pragma once

#include "engine/core/geometry.h"
#include "ui/controls/dialog/dialog.h"

class QTabWidget;

namespace pictarelle {

class TResoWindow : public TDialog {
public:
    // `source` is not empty.
    TResoWindow(QWidget* owner, const QString& caption, const QString& name, SSize source);

    SSize newSize() const { return m_result; }
    void accept() override;

private:
    // With the aspect kept, the page's height is to its width as in `proportion`.
    struct SPage {
        CSpinEdit* width = nullptr;
        CSpinEdit* height = nullptr;
        SSize proportion;
    };

    SPage addPage(const QString& caption, const QString& unit, int max, SSize shown);
    void follow(CSpinEdit& changed, const SPage& page);
    // These two give nothing after a warning.
    std::optional<SSize> sizeInPixels() const;
    std::optional<SSize> sizeFromPercent() const;
    bool validate();

    SSize m_source, m_result;
    QTabWidget* m_tabs;
    SPage m_pixels, m_percent;
    QCheckBox* m_checkFixed = nullptr;
    bool m_syncing = false;
};

} // namespace pictarelle
