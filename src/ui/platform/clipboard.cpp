#include "ui/platform/clipboard.h"

#include "engine/io/image/bmp.h"
#include "engine/io/image/png.h"
#include "ui/platform/qt_bridge.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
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

// An image of another program, as it is offered, with the size that its header declares.
struct SOfferedImage {
    QString type;
    QByteArray bytes;
    std::optional<SSize> size;
};

// PNG and BMP are read by the program, the rest by Qt. None when nothing offered is an image that can be read.
std::optional<SOfferedImage> offeredImage(const QMimeData& data) {
    if (data.hasFormat(kPngType)) {
        const QByteArray bytes = data.data(kPngType);
        return SOfferedImage{kPngType, bytes, pngImageSize(spanOf(bytes))};
    }
    if (data.hasFormat(kBmpType)) {
        const QByteArray bytes = data.data(kBmpType);
        return SOfferedImage{kBmpType, bytes, bmpImageSize(spanOf(bytes))};
    }
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& type : data.formats()) {
        if (!readable.contains(type.toLatin1())) continue;
        QByteArray bytes = data.data(type);
        QBuffer buffer(&bytes);
        const QSize size = QImageReader(&buffer).size();
        if (size.isValid()) return SOfferedImage{type, bytes, SSize{size.width(), size.height()}};
    }
    // Such as one that this process put there in Qt's own form. Qt decodes within a limit of its own.
    if (!data.hasImage()) return std::nullopt;
    const QImage image = data.imageData().value<QImage>();
    if (image.isNull()) return std::nullopt;
    return SOfferedImage{{}, {}, SSize{image.width(), image.height()}};
}

// Not valid when it cannot be read.
TMTC decode(const QMimeData& data, const SOfferedImage& offered) {
    std::optional<SDecodedImage> image;
    if (offered.type == kPngType) {
        image = pngGetImage(spanOf(offered.bytes));
    } else if (offered.type == kBmpType) {
        image = imageFromDib(spanOf(offered.bytes));
    } else if (!offered.type.isEmpty()) {
        QByteArray bytes = offered.bytes;
        QBuffer buffer(&bytes);
        return toRaster(QImageReader(&buffer).read());
    } else {
        return toRaster(data.imageData().value<QImage>());
    }
    return image ? std::move(image->pixels) : TMTC();
}

} // namespace

void clipPutImage(SClipImage clip) {
    QGuiApplication::clipboard()->setMimeData(new CClipData(std::move(clip)));
}

CResult<SClipImage> clipReadImage() {
    const QMimeData* data = clipboardData();
    if (!data) return eStatus::UnknownImageKind;
    if (const auto* own = dynamic_cast<const CClipData*>(data)) return own->clip();

    const std::optional<SOfferedImage> offered = offeredImage(*data);
    if (!offered || !offered->size) return eStatus::UnknownImageKind;
    if (!isPastableSize(*offered->size)) return eStatus::ImageTooLarge;
    auto pixels = std::make_shared<const TMTC>(decode(*data, *offered));
    if (!pixels->isValid()) return eStatus::UnknownImageKind;
    return SClipImage{.pixels = std::move(pixels),
                      .layer = readClipLayerAttr(spanOf(data->data(kLayerAttrType))),
                      .clipBox = readClipBox(spanOf(data->data(kClipBoxType)))};
}

std::optional<SClipImage> clipGetImage() {
    CResult<SClipImage> clip = clipReadImage();
    return clip ? std::optional(std::move(*clip)) : std::nullopt;
}

std::optional<SSize> clipImageSize() {
    const QMimeData* data = clipboardData();
    if (!data) return std::nullopt;
    if (const auto* own = dynamic_cast<const CClipData*>(data))
        return own->clip().clipBox ? own->clip().clipBox->size() : own->clip().pixels->size();
    const std::optional<SOfferedImage> offered = offeredImage(*data);
    if (!offered || !offered->size) return std::nullopt;
    const std::optional<SRect> clipBox = readClipBox(spanOf(data->data(kClipBoxType)));
    return clipBox ? clipBox->size() : *offered->size;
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
