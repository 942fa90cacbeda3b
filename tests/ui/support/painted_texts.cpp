/*
 * Collects the strings that a widget paints by rendering it into a device without pixels. The
 * device reports the widget's size and a fixed resolution, and the painter passes each text to the
 * device's engine, which appends it to a list. The list is read once rendering is done.
 */
#include "ui/support/painted_texts.h"

#include <QPaintEngine>
#include <QWidget>

namespace pictarelle {
namespace {

// Keeps the texts and draws nothing. With every feature claimed, the painter hands each text over as it is.
class CTextEngine : public QPaintEngine {
public:
    CTextEngine() : QPaintEngine(AllFeatures) {}

    // QPainter does not start on an engine that returns false here.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    QStringList texts;
};

class CTextDevice : public QPaintDevice {
public:
    explicit CTextDevice(QSize size) : m_size(size) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        constexpr int kDpi = 96, kMillimetresPerInch = 25;
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // The size in millimetres follows from the fixed resolution: 192 pixels give 192 * 25 / 96
        // = 50.
        case PdmWidthMM: return m_size.width() * kMillimetresPerInch / kDpi;
        case PdmHeightMM: return m_size.height() * kMillimetresPerInch / kDpi;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt asks for the ratio as a fixed-point number, so the bare scale factor stands for a
        // ratio of 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return kDpi;
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const in Qt's interface, while painting has to add to the
    // engine's list.
    mutable CTextEngine m_engine;
};

} // namespace

QStringList paintedTexts(QWidget& widget) {
    CTextDevice device(widget.size());
    widget.render(&device);
    return device.texts();
}

} // namespace pictarelle
