/*
 * Reads a PSD file in two stages. psdOpen walks the sections once in stored order, fills the
 * document and keeps the channel data still coded; the channel methods later decode one plane on
 * demand. The two are tied by index: m_layerChannels runs parallel to the document's layers, and
 * the merged planes are numbered colours first, then transparency if there is one, then the extra
 * channels. A bad header or layer record fails the opening, whereas pixel data that is cut short
 * shows only in the status of a decode.
 */
#include "engine/io/psd/psd_reader.h"

#include "engine/io/psd/psd_format.h"
#include "engine/io/psd/psd_planes.h"
#include "engine/io/stored_text.h"

namespace pictarelle {
namespace {

// A block that its length word precedes.
CByteReader readBlock(CByteReader& in) {
    return in.section(in.get<uint32_t>());
}

// The same, but of a block that the end of the file cuts short it gives what is left.
CByteReader readBlockOrRest(CByteReader& in) {
    // The length is read in a statement of its own because remaining() must count only what
    // follows the length word, and the order in which arguments are evaluated is not fixed.
    const size_t length = in.get<uint32_t>();
    return in.section(std::min(length, in.remaining()));
}

// A length byte and that many bytes, padded so that together they are a multiple of `alignment`.
std::string readPascalText(CByteReader& in, size_t alignment) {
    const size_t length = in.get<uint8_t>();
    const ByteSpan stored = in.bytes(std::min(length, in.remaining()));
    // The length byte counts too: with alignment 4, a text of 5 bytes takes 6 and skips 4 - 1 - 1
    // = 2 more, 8 in all. Alignment 1 skips nothing.
    in.skip(alignment - 1 - length % alignment);
    return decodeStoredText(stored);
}

std::string readUnicodeText(CByteReader& in) {
    std::u16string text;
    for (auto left = in.get<uint32_t>(); left > 0; --left) {
        const auto unit = in.get<char16_t>();
        // A zero unit ends the text even if the count goes on, so a stored terminator never
        // becomes part of the name.
        if (unit == 0) break;
        text += unit;
    }
    return utf16ToUtf8(text);
}

// The layer's mask and blending ranges, its name, and keyed blocks of any kind.
void readLayerExtras(CByteReader in, SPsdLayer& layer) {
    readBlock(in);
    readBlock(in);
    layer.name = readPascalText(in, 4);
    // Nothing marks the last block, so the loop runs until a read past the end fails. The reader
    // is a copy, and its failure does not reject the layer.
    while (in.ok()) {
        // Writers disagree on whether a block's length counts its padding.
        while (!in.atEnd() && in.rest()[0] == 0) in.skip(1);
        in.skip(sizeof kPsdBlockSignature);
        const auto key = in.get<uint32_t>();
        CByteReader block = readBlock(in);
        if (key == kPsdUnicodeNameKey) {
            // The Unicode name replaces the Pascal one read above, unless it is empty.
            if (std::string name = readUnicodeText(block); !name.empty()) layer.name = std::move(name);
        } else if (key == kPsdLayerNumberKey) {
            if (int32_t number = 0; block.read(number)) layer.number = number;
        }
    }
}

bool isSupported(const SPsdHeader& header) {
    switch (header.colorMode) {
    case ePsdColorMode::Bitmap: return header.depth == 1;
    case ePsdColorMode::Grayscale:
    case ePsdColorMode::Rgb: return header.depth == 8;
    }
    // The mode is a raw number from the file, so it can be one that the enumeration does not name;
    // such a value gets here.
    return false;
}

// A set bit is black.
Bytes bitsToBytes(const Bytes& bits, SSize size, size_t rowBytes) {
    // The leftmost pixel is the highest bit: x = 10 is in byte 1 under the mask 0x80 >> 2 = 0x20.
    // The height given must not exceed the rows that `bits` holds.
    Bytes bytes(size.area());
    uint8_t* next = bytes.data();
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) *next++ = bits[y * rowBytes + x / 8] & 0x80 >> x % 8 ? 0 : 0xFF;
    return bytes;
}

// Turns a call that reports a status into one that gives a whole plane or none; rows of a partly
// read plane are dropped.
template <class Fill> std::optional<Bytes> filled(Fill&& fill) {
    Bytes plane;
    if (fill(plane) != eStatus::Ok) return std::nullopt;
    return plane;
}

} // namespace

CResult<CPsdReader> CPsdReader::psdOpen(ByteSpan file) {
    CByteReader in(file, std::endian::big);
    CPsdReader reader;
    if (const eStatus status = reader.readHeader(in); status != eStatus::Ok) return status;
    readBlock(in); // the colour table, which our colour modes do not use
    const ByteSpan channelNames = reader.readResources(readBlock(in));
    CByteReader layersAndMasks = readBlockOrRest(in);
    if (!in.ok()) return eStatus::PsdBadDocument;
    // An empty section is valid and leaves a document with only the merged image.
    if (!layersAndMasks.atEnd() && !reader.readLayers(readBlockOrRest(layersAndMasks))) return eStatus::PsdBadDocument;
    // This has to follow readLayers, which finds out whether the first name belongs to the
    // transparency.
    reader.readChannelNames(CByteReader(channelNames));
    reader.m_merged = in.rest();
    return reader;
}

eStatus CPsdReader::readHeader(CByteReader& in) {
    SPsdHeader header;
    if (!in.read(header) || header.signature != kPsdFileSignature || header.version != kPsdVersion)
        return eStatus::NotPsd;
    if (!isSupported(header)) return eStatus::UnsupportedFormat;
    // The colour mode is stored before the check of the channel count, since colorChannelCount()
    // depends on it.
    m_document.size = header.size;
    m_document.colorMode = header.colorMode;
    m_channelCount = header.channelCount;
    if (header.size.isEmpty() || !inRange(header.channelCount, m_document.colorChannelCount(), kPsdMaxChannels))
        return eStatus::PsdBadDocument;
    return sizeFitsIn(header.size, {kPsdMaxSide, kPsdMaxSide}) ? eStatus::Ok : eStatus::ImageTooLarge;
}

// Returns the channel names as stored: which channels they belong to is known only once the layers have been read.
ByteSpan CPsdReader::readResources(CByteReader in) {
    ByteSpan channelNames;
    while (in.skip(sizeof kPsdBlockSignature)) {
        const auto id = in.get<ePsdResource>();
        readPascalText(in, 2);
        CByteReader data = readBlock(in);
        // Data of odd length is followed by a pad byte that its length does not count.
        in.skip(data.size() % 2);
        switch (id) {
        case ePsdResource::Resolution:
            // Only the first of the two resolutions is used. In 16.16, 4718592 stands for 72; a
            // value that rounds to 0 leaves the default.
            if (const int dpi = roundToInt(data.get<SPsdResolution>().dpi / double{kFixOne})) m_document.dpi = dpi;
            break;
        case ePsdResource::ChannelNames: channelNames = data.rest(); break;
        case ePsdResource::CurrentLayer:
            if (uint16_t index = 0; data.read(index)) m_document.currentLayer = index;
            break;
        case ePsdResource::Thumbnail:
            if (data.skip(recordSize<SPsdThumbnailHead>())) m_thumbnail = data.rest();
            break;
        case ePsdResource::LayerCounter: m_document.layerCounter = std::max(0, data.get<int32_t>()); break;
        }
    }
    return channelNames;
}

bool CPsdReader::readLayers(CByteReader in) {
    // A negative count says that the first channel after the merged image's colours is its transparency.
    const int count = in.get<int16_t>();
    m_hasTransparency = count < 0;
    // The records of all layers come first and their pixel data follows in the same order, so the
    // data can be shared out only once every channel length is known.
    for (int layer = 0; layer < std::abs(count); ++layer)
        if (!readLayerRecord(in)) return false;
    for (auto& channels : m_layerChannels)
        // The channel that the end of the file cuts gives the rows before it.
        for (SStoredChannel& channel : channels) channel.data = in.bytes(std::min(channel.length, in.remaining()));
    return true;
}

bool CPsdReader::readLayerRecord(CByteReader& in) {
    const auto head = in.get<SPsdLayerHead>();
    std::vector<SStoredChannel> channels;
    // The loop also stops when an entry cannot be read, so a large count in a short file does not
    // make the list grow beyond the data.
    for (SPsdChannelEntry entry; channels.size() < head.channelCount && in.read(entry);)
        channels.push_back({entry.id, entry.length, {}});
    const auto blend = in.get<SPsdLayerBlend>();
    const CByteReader extras = readBlock(in);
    if (!in.ok() || blend.signature != kPsdBlockSignature) return false;

    SPsdLayer layer;
    // Empty or inside-out bounds are replaced by the default ones, which keeps the promise of
    // SPsdLayer.
    if (!head.bounds.isEmpty()) layer.bounds = head.bounds;
    layer.mode = psdBlendMode(blend.key);
    layer.dissolve = blend.key == kPsdDissolveKey;
    layer.opacity = blend.opacity;
    layer.alphaLocked = blend.flags & SPsdLayerBlend::kAlphaLocked;
    layer.hidden = blend.flags & SPsdLayerBlend::kHidden;
    // The second bit has a meaning only if the first is set: flags 0x18 mark the layer, 0x10 alone
    // does not.
    layer.pixelsIrrelevant =
        blend.flags & SPsdLayerBlend::kHasIrrelevantFlag && blend.flags & SPsdLayerBlend::kIrrelevant;
    readLayerExtras(extras, layer);
    // Both lists grow together, and only after the record has passed its checks, because
    // layerChannel uses one index for both.
    m_document.layers.push_back(std::move(layer));
    m_layerChannels.push_back(std::move(channels));
    return true;
}

void CPsdReader::readChannelNames(CByteReader in) {
    const size_t colorCount = m_document.colorChannelCount();
    for (size_t position = colorCount; position < m_channelCount; ++position) {
        // The name is read even for the transparency, to get past it. With 5 RGB channels and
        // transparency, position 3 is dropped and position 4 becomes extra channel 0.
        std::string name = readPascalText(in, 1);
        const bool isTransparency = m_hasTransparency && position == colorCount;
        if (!isTransparency) m_document.extraChannels.push_back(std::move(name));
    }
}

std::optional<Bytes> CPsdReader::layerChannel(size_t layer, ePsdChannel id) const {
    return filled([&](Bytes& plane) { return layerChannel(layer, id, plane).value_or(eStatus::InvalidData); });
}

std::optional<Bytes> CPsdReader::mergedChannel(ePsdChannel id) const {
    return filled([&](Bytes& plane) { return mergedChannel(id, plane).value_or(eStatus::InvalidData); });
}

// No status means that there is no such channel to decode, as for layer masks, unknown ids or an
// oversized layer; a status tells how the decoding went. If an id occurs twice, the first one
// counts.
std::optional<eStatus> CPsdReader::layerChannel(size_t layer, ePsdChannel id, Bytes& plane) const {
    if (layer >= m_layerChannels.size() || !psdChannelByte(id)) return std::nullopt;
    const SSize size = edgesSize(m_document.layers[layer].bounds);
    if (!sizeFitsIn(size, {kPsdMaxSide, kPsdMaxSide})) return std::nullopt;
    for (const SStoredChannel& channel : m_layerChannels[layer])
        if (channel.id == id) return decode(channel.data, size, 1, 0, plane);
    return std::nullopt;
}

std::optional<eStatus> CPsdReader::mergedChannel(ePsdChannel id, Bytes& plane) const {
    // The ids of the colours are also their plane numbers. Transparency is negative and is refused
    // here.
    const int position = static_cast<int>(id);
    if (position < 0 || position >= m_document.colorChannelCount()) return std::nullopt;
    return decode(m_merged, m_document.size, m_channelCount, position, plane);
}

std::optional<Bytes> CPsdReader::extraChannel(size_t index) const {
    return filled([&](Bytes& plane) { return extraChannel(index, plane).value_or(eStatus::InvalidData); });
}

std::optional<eStatus> CPsdReader::extraChannel(size_t index, Bytes& plane) const {
    const size_t count = m_document.extraChannels.size();
    if (index >= count) return std::nullopt;
    // The extra channels are the last planes: with 5 channels of which 1 is extra, index 0 is
    // plane 5 - 1 + 0 = 4.
    return decode(m_merged, m_document.size, m_channelCount, m_channelCount - count + index, plane);
}

eStatus CPsdReader::decode(ByteSpan stored, SSize size, size_t planeCount, size_t index, Bytes& plane) const {
    if (m_document.colorMode != ePsdColorMode::Bitmap)
        return decodePsdPlane(stored, {static_cast<size_t>(size.width), static_cast<size_t>(size.height), planeCount},
                              index, plane);
    // Bitmap rows are padded to whole bytes: a width of 10 takes 17 / 8 = 2 bytes.
    const size_t rowBytes = (size.width + 7) / 8;
    Bytes bits;
    const eStatus status =
        decodePsdPlane(stored, {rowBytes, static_cast<size_t>(size.height), planeCount}, index, bits);
    // After a partial read, only the rows that arrived are expanded, so bitsToBytes stays inside
    // `bits`. A width of 0 must not reach the division.
    const int rowsRead = rowBytes == 0 ? size.height : static_cast<int>(bits.size() / rowBytes);
    plane = bitsToBytes(bits, {size.width, rowsRead}, rowBytes);
    return status;
}

} // namespace pictarelle
