/*
 * Turns a copied layer's attributes and selection box into clipboard bytes and back. The readers
 * check sizes before they answer, and the clipboard flag is set both on writing and on reading, so
 * a layer that was read carries it whatever its bytes said.
 */
#include "engine/record/clipboard/clip_records.h"

#include "engine/document/image_limits.h"
#include "engine/document/picture_state.h"

namespace pictarelle {

bool isPastableSize(SSize size) {
    return isImageSize(size) && size.area() <= int64_t{kMaxCanvasSide} * kMaxCanvasSide;
}

Bytes writeClipLayerAttr(const SLayerHead& layer) {
    // The flag goes on a copy, so the caller's layer stays unmarked.
    SLayerHead marked = layer;
    marked.record.flags |= SLayerRecord::kFromClipboard;
    CByteWriter out;
    writeLayerHead(out, marked);
    return out.take();
}

std::optional<SLayerHead> readClipLayerAttr(ByteSpan bytes) {
    constexpr size_t kMaxNameBytes = 32766;
    CByteReader in(bytes);
    SChunkHead head;
    SLayerRecord record;
    if (!in.read(head, record) || head.tag != kLayerTag || head.length < recordSize<SLayerRecord>())
        return std::nullopt;
    if (!isImageSize(record.imageSize) || record.imageSize.area() > kMaxImagePixels) return std::nullopt;
    // A pasted layer is made large enough for the record's size and offset.
    clampPointToPixels(record.offset, record.imageSize);
    record.flags |= SLayerRecord::kFromClipboard;
    // The name is all that follows the record, with no length of its own. The limit counts the
    // decoded text, not the stored bytes.
    return SLayerHead{record, std::string(cutText(decodeStoredText(in.rest()), kMaxNameBytes))};
}

Bytes writeClipBox(const SRect& box) {
    return toBytes(box);
}

std::optional<SRect> readClipBox(ByteSpan bytes) {
    CByteReader in(bytes);
    SRect box;
    return in.read(box) && isImageSize(box.size()) ? std::optional(box) : std::nullopt;
}

} // namespace pictarelle
