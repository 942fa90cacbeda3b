// The older motion blur and zoom blur dialogs, which leave the layer alone and preview in a box of their own.
#include "engine/filters/preview/preview_copies.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/preview_boxes.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/platform/qt_bridge.h"

namespace pictarelle {
namespace {

constexpr SPreviewStyle kInBox{.drag = eDragPreview::Never, .box = ePreviewBox::None};

TMyTrackBar& addStrengthBar(CFormGrid& form) {
    // The number is padded to three places, so 7 and 100 take up the same count of characters.
    TMyTrackBar& bar =
        addBar(form, "数值", {1, 100}, 1, [](int value) { return QString::asprintf("%3d [pixel]", value); });
    bar.drawTicks(8, 4);
    return bar;
}

class TFormMotionBlur : public TFormFilter {
public:
    explicit TFormMotionBlur(const SFilterRun& run) : TFormFilter(run, "移动模糊", kInBox) {
        // The group is made by a member initialiser, but the preview can go into it only here,
        // once both exist.
        m_previewGroup.addWide(m_preview, Qt::AlignHCenter);
        remember({m_strength, m_direction});
    }

    TFilterParams currentParams() const override {
        return SFltMotionBlurOld{static_cast<float>(m_strength.getKnobValue()), m_direction.direction()};
    }

private:
    static constexpr int kBoxSide = 128;

    void renderPreview() override { m_preview.showFiltered(); }

    CFormGrid& m_previewGroup = form().addGroup("预览");
    // The callback reads m_strength and m_direction through currentParams. Both are constructed
    // after the preview, so it may not be run before they exist. It works on a cropped copy of the
    // area asked for.
    TActualSizePreview& m_preview = *new TActualSizePreview(core(), kBoxSide, kBoxSide / 2, [this](const SRect& area) {
        return filterCroppedCopy(core(), area, currentParams(), eCropSelection::Ignored);
    });
    TMyTrackBar& m_strength = addStrengthBar(form());
    TMyTrackDirection& m_direction = addDial(form(), "角度");
};

class TFormZoomBlur : public TFormFilter {
public:
    explicit TFormZoomBlur(const SFilterRun& run) : TFormFilter(run, "放射状模糊", kInBox) {
        m_pickerGroup.addWide(m_picker, Qt::AlignHCenter);
        m_picker.setCursor(Qt::CrossCursor);
        // Both signals are needed: a plain click moves the centre too, not only a drag. m_center
        // is a bare point and no form control, so the handler asks for the new picture itself.
        for (const auto signal : {&TPreviewBox::pressed, &TPreviewBox::dragged})
            connect(&m_picker, signal, this, [this](QPoint point) {
                m_center = fromQt(point);
                renderPreview();
            });
        // The centre is not remembered; each opening starts from the middle of the picker.
        remember({m_strength});
    }

    TFilterParams currentParams() const override {
        // m_center is kept in pixels of the picker and becomes a layer position only here.
        // renderPreview hands it on unconverted, because the picker is drawn in its own pixels.
        return SFltZoomBlurOld{strength(), pickerToLayer(layerSize(), m_center)};
    }

private:
    float strength() const { return static_cast<float>(m_strength.getKnobValue()); }
    void renderPreview() override { m_picker.setImage(renderCentrePicker(core(), strength(), m_center)); }

    CFormGrid& m_pickerGroup = form().addGroup("中心点");
    TPreviewBox& m_picker = *new TPreviewBox({kZoomBlurPickerSide, kZoomBlurPickerSide});
    TMyTrackBar& m_strength = addStrengthBar(form());
    // Half the side of the square picker, and so its middle.
    SPoint m_center{kZoomBlurPickerSide / 2, kZoomBlurPickerSide / 2};
};

} // namespace

TAcceptedParams runMotionBlur(const SFilterRun& run) {
    return TFormMotionBlur(run).execute();
}

TAcceptedParams runZoomBlur(const SFilterRun& run) {
    return TFormZoomBlur(run).execute();
}

} // namespace pictarelle
