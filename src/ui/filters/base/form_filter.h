// The base of the filter dialogs: it previews what the controls show, and remembers and resets them.
// A dialog declares its rows as members, with their defaults, and turns them into parameters in currentParams.
#pragma once

#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/filters/base/control_value.h"
#include "ui/filters/base/filter_run.h"

#include <QTimer>

namespace pictarelle {

class TPreviewFilter;

// The check box that shows the filter in the drawing window.
enum class ePreviewBox { None, Remembered, TickedAtOpening };

// When a bar, a dial or a slider that is being dragged is previewed, besides at its release.
enum class eDragPreview { AfterPause, Throttled, Never };

struct SPreviewStyle {
    // How long the controls must rest before they are previewed. Buttons, check boxes and choices do not wait.
    int pauseMs = 0;
    eDragPreview drag = eDragPreview::AfterPause;
    ePreviewBox box = ePreviewBox::Remembered;
    // A zoomable preview above the rows.
    bool framed = false;
};

class TFormFilter : public TDialog {
public:
    // Shows the dialog modally. The last preview is left for the core to take back.
    TAcceptedParams execute();

    virtual TFilterParams currentParams() const = 0;
    void accept() override;

protected:
    using TControls = std::vector<SControlValue>;

    TFormFilter(const SFilterRun& run, const QString& caption, const SPreviewStyle& style);

    CFlt4Core& core() const { return m_run.core; }
    SSize layerSize() const;
    // The dialog must have one.
    QCheckBox& previewBox() const { return *m_checkBoxPreview; }

    // The controls take what they held at the last OK, if there was one, and are stored at the next.
    void remember(const TControls& controls);
    // A button that gives the controls, in this order, the values that they hold now.
    QPushButton& addResetButton(const QString& caption, const TControls& controls);
    // The usual reset button, for controls that are also remembered.
    QPushButton& resetAndRemember(const TControls& controls);
    // The colour dialogs of these boxes share custom colours of the dialog's own, which are remembered as the
    // controls are and left alone by the reset button.
    void rememberCustomColors(const std::vector<TColorBox*>& boxes);

    // Previews after the pause. The rows of form() call it themselves.
    void schedulePreview();
    // Previews now, if the parameters have changed.
    void updatePreview();
    // In the drawing window, whatever the Preview box says.
    void showPreview();

    // Draws a preview of the dialog's own.
    virtual void renderPreview() {}
    // False while a number is only half typed.
    virtual bool canPreview() const { return true; }
    virtual bool isDragging() const;
    // Whether OK may close the dialog; if not, it tells the user why.
    virtual bool validate() { return true; }

    void showEvent(QShowEvent* event) override;

private:
    void connectPreviews();

    SFilterRun m_run;
    SPreviewStyle m_style;
    QCheckBox* m_checkBoxPreview = nullptr;
    TPreviewFilter* m_frame = nullptr;
    QTimer m_pause;
    std::optional<TFilterParams> m_appliedParams;
    TControls m_remembered;
    TCustomColors m_customColors = kWhiteCustomColors;
};

} // namespace pictarelle
