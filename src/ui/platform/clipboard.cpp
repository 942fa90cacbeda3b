#include "ui/platform/clipboard.h"

#include "engine/io/image/bmp.h"
#include "engine/io/image/png.h"
#include "ui/platform/qt_bridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pictarelle {
namespace {

constexpr const char* kPngType = "image/png";
constexpr const char* kBmpType = "image/bmp";
constexpr const char* kLayerAttrType = "application/x-ptLayerAttr";
constexpr const char* kClipBoxType = "application/x-ptClipBox";

ByteSpan spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

class CClipData : public QMimeData {
public:
    explicit CClipData(SClipImage clip) : m_clip(std::move(clip)) {}

    const SClipImage& clip() const { return m_clip; }

    QStringList formats() const override {
        QStringList types{kPngType, kBmpType};
        if (m_clip.layer) types << kLayerAttrType;
        if (m_clip.clipBox) types << kClipBoxType;
        return types;
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        const std::optional<Bytes> bytes = encode(type);
        if (!bytes) return {};
        return QByteArray(reinterpret_cast<const char*>(bytes->data()), std::ssize(*bytes));
    }

private:
    std::optional<Bytes> encode(const QString& type) const {
        if (type == kPngType) return encodePng(*m_clip.pixels, 0, m_clip.alpha);
        if (type == kBmpType) return encodeBmp(*m_clip.pixels, 0, m_clip.alpha);
        if (type == kLayerAttrType && m_clip.layer) return writeClipLayerAttr(*m_clip.layer);
        if (type == kClipBoxType && m_clip.clipBox) return writeClipBox(*m_clip.clipBox);
        return std::nullopt;
    }

    SClipImage m_clip;
};

// Null where there is no clipboard.
const QMimeData* clipboardData() {
    return QGuiApplication::clipboard()->mimeData();
}

// Not valid when it cannot be read. Qt reads the formats that the program does not.
TMTC foreignPixels(const QMimeData& data) {
    std::optional<SDecodedImage> image;
    if (data.hasFormat(kPngType))
        image = pngGetImage(spanOf(data.data(kPngType)));
    else if (data.hasFormat(kBmpType))
        image = imageFromDib(spanOf(data.data(kBmpType)));
    else if (data.hasImage())
        return toRaster(data.imageData().value<QImage>());
    return image ? std::move(image->pixels) : TMTC();
}

} // namespace

void clipPutImage(SClipImage clip) {
    QGuiApplication::clipboard()->setMimeData(new CClipData(std::move(clip)));
}

std::optional<SClipImage> clipGetImage() {
    const QMimeData* data = clipboardData();
    if (!data) return std::nullopt;
    if (const auto* own = dynamic_cast<const CClipData*>(data)) return own->clip();

    auto pixels = std::make_shared<const TMTC>(foreignPixels(*data));
    if (!pixels->isValid()) return std::nullopt;
    return SClipImage{.pixels = std::move(pixels),
                      .layer = readClipLayerAttr(spanOf(data->data(kLayerAttrType))),
                      .clipBox = readClipBox(spanOf(data->data(kClipBoxType)))};
}

std::optional<SSize> clipImageSize() {
    const std::optional<SClipImage> clip = clipGetImage();
    if (!clip) return std::nullopt;
    return clip->clipBox ? clip->clipBox->size() : clip->pixels->size();
}

CClipboardWatch::CClipboardWatch(QObject& owner) : QObject(&owner) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { m_hasImage.reset(); });
}

bool CClipboardWatch::clipHasImage() {
    if (!m_hasImage) {
        const QMimeData* data = clipboardData();
        m_hasImage = data && (data->hasFormat(kPngType) || data->hasFormat(kBmpType) || data->hasImage());
    }
    return *m_hasImage;
}

} // namespace pictarelle
