// How a picture lies in its window: zoom, scroll and rotation, the conversions between window and canvas points, and
// the window-size image that shows it. The image is drawn only where it is out of date, and only when asked for.
#pragma once

#include "engine/core/containers/dirty_rects.h"
#include "engine/core/raster.h"
#include "engine/document/view/backdrop.h"
#include "engine/document/view/zoom.h"

#include <array>
#include <optional>

namespace pictarelle {

// The setters do not ask the window to repaint; whoever moves the view does that.
class CPaperView {
public:
    // The part of the window that shows the picture.
    void setViewSize(SSize size);
    SSize viewSize() const { return m_placing.size; }
    // The window's smoothing option.
    void setSmoothView(bool on) { m_placing.smooth = on; }
    bool smoothView() const { return m_placing.smooth; }

    // While the view is not rotated, canvas point scrollPos() lies at window point viewOffset().
    void setViewOffset(SPoint offset) { m_placing.offset = offset; }
    SPoint viewOffset() const { return m_placing.offset; }
    void setScrollPos(SPoint position) { m_placing.scroll = position; }
    SPoint scrollPos() const { return m_placing.scroll; }

    // While it is rotated, canvas point viewOrigin() lies at the middle of the window.
    void setViewOrigin(SPointF center);
    SPointF viewOrigin() const { return m_placing.center; }
    // Moves the picture of a rotated view by a window vector that is already divided by the scale.
    void moveViewCenter(SPointF vector);
    // Moves the picture of a rotated view by whole window pixels: every pixel drawn moves with it exactly, so that
    // only what comes into view is drawn again.
    void moveViewBy(SPoint windowVector);
    // A rotated view is drawn as window pixel p + viewShift() of the view whose middle lies at viewAnchor(): the view
    // as it was placed, before it was moved by whole pixels. Placing it afresh makes the two the origin and nothing.
    SPointF viewAnchor() const { return m_placing.anchor; }
    SPoint viewShift() const { return m_placing.shift; }
    // The canvas point at the middle of the window, rotated or not.
    SPoint getViewCenter() const;

    void setViewAngle(float radians);
    // Brought into (-360, 0]. Right angles get an exact sine and cosine.
    void setViewAngleDeg(float degrees);
    bool isRotated() const { return m_placing.angle != 0; }
    float viewAngle() const { return m_placing.angle; }
    float viewAngleDeg() const { return m_angleDeg; }
    float viewSin() const { return m_placing.sin; }
    float viewCos() const { return m_placing.cos; }
    SPointF rotateVector(SPointF vector) const;

    int zoomLevel() const { return m_placing.zoomLevel; }
    float getZoomScale() const { return zoomLevelScale(zoomLevel()); }
    static std::span<const float> getZoomTable() { return kZoomLevelScales; }
    void setZoomLevel(int level);
    bool canZoomIn() const { return zoomLevel() < kMaxZoomLevel; }
    bool canZoomOut() const { return zoomLevel() > kMinZoomLevel; }
    bool zoomIn();
    bool zoomOut();
    void resetZoom() { setZoomLevel(0); }

    // Canvas pixels are only repeated, never dropped or mixed; rotation apart.
    bool isDirectView() const;
    bool useSmoothView() const { return smoothView() && (isRotated() || !isDirectView()); }

    SPointF windowToCanvasF(SPointF point) const;
    SPointF canvasToWindowF(SPointF point) const;
    SPoint canvasToWindow(SPoint point) const;
    // Every window pixel that the canvas rectangle has a say in; empty when there is none.
    SRect windowAreaOf(const SRect& canvasRect) const;

    // Marks an area of the window out of date. A change of placing or backdrop is noticed without this.
    void markStale(const SRect& windowArea);
    // The view of `composite`, all opaque. Not valid when the view is empty or memory is short.
    const TMTC& render(const TMTC& composite, eBackdrop backdrop);
    // What render() has changed of the image since this was last asked, for a window that keeps a copy of it: no more
    // than a few rectangles, all of the image after anything that moved or replaced it.
    SDirtyRects takeChanged();
    int64_t memoryBytes() const {
        return m_image.byteSize() + m_samples.byteSize() + m_aside.image.byteSize() + m_aside.samples.byteSize();
    }

private:
    struct SPlacing {
        SSize size;
        bool smooth = false;
        SPoint offset;
        SPoint scroll;
        SPointF center;
        SPointF anchor;
        SPoint shift;
        int zoomLevel = 0;
        float angle = 0;
        float sin = 0;
        float cos = 1;
        bool operator==(const SPlacing&) const = default;
    };

    SPointF windowMiddle() const;
    void placeAfresh();
    // How far the image has moved, when it has moved by whole pixels and nothing else has changed: window pixel p now
    // shows what pixel p + the vector did.
    std::optional<SPoint> imageMove() const;
    // Moves both images, and gives the parts of the window that they no longer cover.
    std::array<SRect, 2> moveImage(SPoint vector);
    void showSamples(const SRect& area, eBackdrop backdrop);
    // Sets the drawing aside, and takes up the one of the other smoothing where nothing has been marked since it was
    // set aside.
    void swapSmoothing();

    SPlacing m_placing;
    float m_angleDeg = 0;

    // What is drawn, before and after it is laid over the backdrop.
    TMTC m_samples;
    TMTC m_image;
    SPlacing m_imagePlacing;
    eBackdrop m_imageBackdrop = eBackdrop::None;
    SPoint m_imageChecker;
    SDirtyRects m_stale;
    SDirtyRects m_changed;
    // The drawing of the other smoothing, as it was when the smoothing last changed. A drag draws without smoothing and
    // smooths again when it ends, so this is moved where the drag has taken the picture in place of drawing it all
    // again. Empty once anything is marked out of date.
    struct SAside {
        TMTC samples;
        TMTC image;
        SPlacing placing;
        eBackdrop backdrop = eBackdrop::None;
        SPoint checker;
    };
    SAside m_aside;
};

} // namespace pictarelle
