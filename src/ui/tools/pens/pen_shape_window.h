// The pen-shape window: the size, form and falloff of the tip that the current method paints with, or its image.
#pragma once

#include "engine/paint/pen/pen_shape_param.h"
#include "ui/tools/pens/brush_panel.h"

#include <QPixmap>

namespace pictarelle {

class TMTC;

class TPenShapeWin : public TBrushPanel {
public:
    explicit TPenShapeWin(IFrame& frame);

    void placeDefault() override;

private:
    // All that the picture of the tip depends on.
    struct SPreviewKey {
        int shapeId;
        SPenShapeParam params;
        bool showProfile;
        float zoom;
        qreal scaling;

        bool operator==(const SPreviewKey&) const = default;
    };

    void addActions();
    void fillMenus(TItemListWin* inside) override;
    void loadImageTip();
    void setImageTip(const TMTC& image);

    void editParams(const std::function<void(SPenShapeParam&)>& edit);
    void addPreview();
    void drawTipPreview(QPainter& painter);
    void addCurveBox();
    void openProfilePicker();
    void addAntialiasCheck();
    void addSizeBars();
    void addProfileBars();

    QAction* m_actPenLoadImage = nullptr;
    QAction* m_actPenFromImage = nullptr;
    QAction* m_actPenImageClear = nullptr;
    // Instead of the largest and the smallest size.
    bool m_showProfile = false;
    std::optional<SPreviewKey> m_previewKey;
    QPixmap m_preview;
};

// The menus of the shape set, which its own window and this one both show.
void fillShapeSetMenus(TItemListWin& list, QMenu& setMenu, QMenu& viewMenu);

} // namespace pictarelle
