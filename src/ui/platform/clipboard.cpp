/*
 * Puts a picture on the system clipboard and reads one back, from this program or another. Going
 * out, the clip is kept as it is and encoded only when someone asks for a format. Coming in, a
 * clip of this process is returned directly; for anything else offeredImage picks a format and
 * finds its size, the size is checked, and only then does decode make the pixels. A small watch
 * remembers whether an image is there until the clipboard changes.
 */
#include "ui/platform/clipboard.h"

#include "engine/io/image/bmp.h"
#include "engine/io/image/jpeg.h"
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
constexpr const char* kJpegType = "image/jpeg";
constexpr const char* kLayerAttrType = "application/x-ptLayerAttr";
constexpr const char* kClipBoxType = "application/x-ptClipBox";

// A view, not a copy: the array must outlive the span. A temporary array lasts until the end of
// the full expression it is passed in.
ByteSpan spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

class CClipData : public QMimeData {
public:
    explicit CClipData(SClipImage clip) : m_clip(std::move(clip)) {}

    const SClipImage& clip() const { return m_clip; }

    QStringList formats() const override {
        QStringList types{kPngType, kBmpType};
        // The layer's attributes and the clip box are listed only when the clip has them; encode
        // tests the same conditions, so each listed type has an encoder.
        if (m_clip.layer) types << kLayerAttrType;
        if (m_clip.clipBox) types << kClipBoxType;
        return types;
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        const std::optional<Bytes> bytes = encode(type);
        if (!bytes) return {};
        // This constructor copies the bytes, which is needed because the encoded buffer ends with
        // the function. Nothing is cached, so each request encodes again.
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

// The kinds that the program reads itself, in the order it prefers them.
struct SOwnImageKind {
    const char* type;
    std::optional<SSize> (*declaredSize)(ByteSpan file);
    std::optional<SDecodedImage> (*decode)(ByteSpan file);
};
constexpr SOwnImageKind kOwnImageKinds[] = {
    {kPngType, &pngImageSize, [](ByteSpan file) { return pngGetImage(file); }},
    {kBmpType, &bmpImageSize, &imageFromDib},
    {kJpegType, &jpegImageSize, [](ByteSpan file) { return jpegGetImage(file); }},
};

// The result points into the static table and stays valid; null means that the type is not one of
// these.
const SOwnImageKind* ownImageKind(const QString& type) {
    const auto kind = std::ranges::find_if(kOwnImageKinds, [&](const SOwnImageKind& own) { return type == own.type; });
    return kind == std::end(kOwnImageKinds) ? nullptr : &*kind;
}

// PNG, BMP and JPEG are read by the program, so that what their headers claim is known before any pixel is decoded;
// the rest by Qt. None when nothing offered is an image that can be read.
std::optional<SOfferedImage> offeredImage(const QMimeData& data) {
    for (const SOwnImageKind& kind : kOwnImageKinds) {
        if (!data.hasFormat(kind.type)) continue;
        const QByteArray bytes = data.data(kind.type);
        // The first kind offered settles the matter. If its header cannot be read, the size is
        // empty and the callers give up, without trying the formats after it.
        return SOfferedImage{kind.type, bytes, kind.declaredSize(spanOf(bytes))};
    }
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& type : data.formats()) {
        if (!readable.contains(type.toLatin1())) continue;
        QByteArray bytes = data.data(type);
        QBuffer buffer(&bytes);
        // Asks the reader for the size without reading the image. A format that gives no valid
        // size is passed over and the next one tried.
        const QSize size = QImageReader(&buffer).size();
        if (size.isValid()) return SOfferedImage{type, bytes, SSize{size.width(), size.height()}};
    }
    // Such as one that this process put there in Qt's own form. Qt decodes within a limit of its own.
    if (!data.hasImage()) return std::nullopt;
    const QImage image = data.imageData().value<QImage>();
    if (image.isNull()) return std::nullopt;
    // The empty type marks this case, and decode recognises it by that.
    return SOfferedImage{{}, {}, SSize{image.width(), image.height()}};
}

// Not valid when it cannot be read.
TMTC decode(const QMimeData& data, const SOfferedImage& offered) {
    if (const SOwnImageKind* own = ownImageKind(offered.type)) {
        std::optional<SDecodedImage> image = own->decode(spanOf(offered.bytes));
        return image ? std::move(image->pixels) : TMTC();
    }
    if (offered.type.isEmpty()) return toRaster(data.imageData().value<QImage>());
    // QBuffer needs an array it may write to, so the const one is copied first; Qt shares the data
    // until it is changed.
    QByteArray bytes = offered.bytes;
    QBuffer buffer(&bytes);
    return toRaster(QImageReader(&buffer).read());
}

} // namespace

void clipPutImage(SClipImage clip) {
    // The clipboard takes ownership of the new object.
    QGuiApplication::clipboard()->setMimeData(new CClipData(std::move(clip)));
}

CResult<SClipImage> clipReadImage() {
    const QMimeData* data = clipboardData();
    if (!data) return eStatus::UnknownImageKind;
    // No encoding or decoding on this path: the clip is returned with the same shared pixels, and
    // with its layer and clip box.
    if (const auto* own = dynamic_cast<const CClipData*>(data)) return own->clip();

    const std::optional<SOfferedImage> offered = offeredImage(*data);
    if (!offered || !offered->size) return eStatus::UnknownImageKind;
    // Must stay ahead of decode, so that a header claiming an enormous picture is refused before
    // memory is taken for it.
    if (!isPastableSize(*offered->size)) return eStatus::ImageTooLarge;
    auto pixels = std::make_shared<const TMTC>(decode(*data, *offered));
    if (!pixels->isValid()) return eStatus::UnknownImageKind;
    // An absent type yields an empty array, so the two readers are also called with empty spans.
    return SClipImage{.pixels = std::move(pixels),
                      .layer = readClipLayerAttr(spanOf(data->data(kLayerAttrType))),
                      .clipBox = readClipBox(spanOf(data->data(kClipBoxType)))};
}

// The same reading for callers that do not need to know why there is no image.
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
    // The clip box goes before the picture: 800 by 600 pixels with a clip box of 200 by 100 are
    // reported as 200 by 100. No limit is applied, so a size can be returned for an image that
    // clipReadImage refuses as too large.
    return clipBox ? clipBox->size() : *offered->size;
}

CClipboardWatch::CClipboardWatch(QObject& owner) : QObject(&owner) {
    // Only forgets the answer; the clipboard is asked again when clipHasImage is next called.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { m_hasImage.reset(); });
}

bool CClipboardWatch::clipHasImage() {
    if (!m_hasImage) {
        const QMimeData* data = clipboardData();
        // Looks at what is offered and decodes nothing, so true does not promise that
        // clipReadImage will succeed.
        m_hasImage =
            data && (std::ranges::any_of(kOwnImageKinds,
                                         [&](const SOwnImageKind& kind) { return data->hasFormat(kind.type); }) ||
                     data->hasImage());
    }
    return *m_hasImage;
}

} // namespace pictarelle
