/*
 * Builds a layered RGB file in memory, section after section, in one big-endian buffer. encodePsd
 * turns away a document whose sizes or counts do not fit, then CPsdWriter::write puts out the
 * header, the resources, the layers and the merged image in that order. A length that is not known
 * in advance is written as zero and filled in once the bytes behind it exist, which lets blocks
 * nest. Pixels come from the caller's functions through one shared plane that is zeroed, filled
 * and packed before the next is asked for.
 */
#include "engine/io/psd/psd_writer.h"

#include "engine/core/parallel.h"
#include "engine/io/byte_writer.h"
#include "engine/io/image/bmp_headers.h"
#include "engine/io/image/jpeg.h"
#include "engine/io/psd/psd_format.h"
#include "engine/io/psd/psd_planes.h"
#include "engine/io/stored_text.h"

namespace pictarelle {
namespace {

constexpr ePsdChannel kColorChannels[] = {ePsdChannel::Red, ePsdChannel::Green, ePsdChannel::Blue};
constexpr ePsdChannel kLayerChannels[] = {ePsdChannel::Transparency, ePsdChannel::Red, ePsdChannel::Green,
                                          ePsdChannel::Blue};
// The length of such a text is stored in a single byte.
constexpr size_t kMaxPascalText = 255;
constexpr int kMaxDpi = 32767;
// Enough for the headers, the resources and the records of a layer: the thumbnail's size is fixed, a name is short.
constexpr size_t kRecordsBound = size_t{1} << 16;
// Unicode names, layer numbers with their counter, and the thumbnail in this form. Nothing that we write is newer.
constexpr int kFirstVersionWithLaterBlocks = 5;

size_t channelCountOf(const SPsdDocument& document) {
    return std::size(kColorChannels) + document.extraChannels.size();
}

// An empty canvas is refused, but a layer with empty bounds passes. The limit on layers comes from
// their count being written as an int16_t; the other casts to narrow counts rely on these checks
// too.
bool fitsFormat(const SPsdDocument& document) {
    const auto fits = [](SSize size) { return sizeFitsIn(size, {kPsdMaxSide, kPsdMaxSide}); };
    return !document.size.isEmpty() && fits(document.size) && channelCountOf(document) <= kPsdMaxChannels &&
           document.layers.size() <= INT16_MAX &&
           std::all_of(document.layers.begin(), document.layers.end(),
                       [&](const SPsdLayer& layer) { return fits(edgesSize(layer.bounds)); });
}

// Good for one file, since write() fills the buffer and then takes it. The document and the pixel
// source are held by reference and must outlive the writer.
class CPsdWriter {
public:
    CPsdWriter(const SPsdDocument& document, const SPsdPixels& pixels, int version)
        : m_document(document), m_pixels(pixels), m_hasLaterBlocks(version >= kFirstVersionWithLaterBlocks) {}

    CResult<Bytes> write() {
        // Growing a buffer of this size more than once would cost as much again as packing it.
        m_out.reserve(pixelDataBound() + kRecordsBound * (m_document.layers.size() + 1));
        SPsdHeader header;
        header.channelCount = static_cast<uint16_t>(channelCountOf(m_document));
        header.size = m_document.size;
        m_out.write(header);
        writeEmptyBlock(); // colour table
        writeBlock(1, [&] { writeResources(); });
        // Without layers the body stays empty, so the section is just a length word of zero. The
        // return leaves only the lambda, and writeBlock still fills in the length.
        writeBlock(1, [&] {
            if (m_document.layers.empty()) return;
            writeBlock(4, [&] { writeLayers(); });
            writeEmptyBlock(); // global layer mask
        });
        // Every length word counts bytes before this point.
        if (m_out.size() > UINT32_MAX) return eStatus::ImageTooLarge;
        // The merged image has no length word around it, so it comes after the size check and may
        // take the file past UINT32_MAX. A length cut short by a cast earlier on cannot get out,
        // because the check has then already failed.
        writeMergedImage();
        return m_out.take();
    }

private:
    // The outer remainder turns a full step into none: with an alignment of 4, 6 bytes since
    // `start` get (4 - 2) % 4 = 2 zeros, and 8 bytes get (4 - 0) % 4 = 0.
    void padFrom(size_t start, size_t alignment) {
        m_out.zeros((alignment - (m_out.size() - start) % alignment) % alignment);
    }

    // A length word, then the body, padded to a multiple of `alignment`. The length counts the padding.
    template <class Body> void writeBlock(size_t alignment, const Body& body) {
        // Holds the place of the length, which writeAt fills in below. A body of 5 bytes with an
        // alignment of 4 gets 3 zeros and the length 8.
        m_out.write(uint32_t{0});
        const size_t start = m_out.size();
        body();
        padFrom(start, alignment);
        m_out.writeAt(start - sizeof(uint32_t), static_cast<uint32_t>(m_out.size() - start));
    }

    void writeEmptyBlock() { m_out.write(uint32_t{0}); }

    // The length byte counts the text alone, while the padding is reckoned with that byte
    // included. With an alignment of 4, a name of 3 bytes needs no padding; an empty text with an
    // alignment of 2 becomes two zero bytes.
    void writePascalText(std::string_view text, size_t alignment) {
        const size_t start = m_out.size();
        const std::string_view kept = cutText(text, kMaxPascalText);
        m_out.write(static_cast<uint8_t>(kept.size()));
        m_out.bytes(bytesOf(kept));
        padFrom(start, alignment);
    }

    // A resource's length leaves out its padding.
    template <class Body> void writeResource(ePsdResource id, const Body& body) {
        const size_t start = m_out.size();
        m_out.write(kPsdBlockSignature, id);
        writePascalText("", 2);
        // An alignment of 1 keeps the padding out of the length; the line after adds it. A body of
        // 5 bytes is stored with the length 5 and one zero behind it.
        writeBlock(1, body);
        padFrom(start, 2);
    }

    void writeResources() {
        const SPsdResolution resolution{static_cast<uint32_t>(intToFix(clampInt(m_document.dpi, 1, kMaxDpi)))};
        writeResource(ePsdResource::Resolution, [&] { m_out.write(resolution, resolution); });
        if (!m_document.extraChannels.empty())
            writeResource(ePsdResource::ChannelNames, [&] {
                // The names are packed end to end; each length byte tells where the next name
                // starts.
                for (const std::string& name : m_document.extraChannels) writePascalText(name, 1);
            });
        // A negative index means that no layer is current, and the resource is then left out.
        if (m_document.currentLayer >= 0)
            writeResource(ePsdResource::CurrentLayer,
                          [&] { m_out.write(static_cast<uint16_t>(m_document.currentLayer)); });
        // A return here ends the list for an early version, so a resource that such a version may
        // hold must be written above this line.
        if (!m_hasLaterBlocks) return;
        if (m_pixels.preview) writeThumbnail(*m_pixels.preview);
        writeResource(ePsdResource::LayerCounter, [&] { m_out.write(m_document.layerCounter); });
    }

    void writeThumbnail(const TMTC& preview) {
        // Encoding comes before the resource is begun, so a failure leaves no half-written
        // resource behind: the file just has no thumbnail.
        const std::optional<Bytes> jpeg = encodeJpeg(preview, 0, {});
        if (!jpeg) return;
        SPsdThumbnailHead head;
        head.size = preview.size();
        head.rowBytes = static_cast<uint32_t>(bmpRowBytes(preview.width(), head.bitCount));
        head.rawLength = head.rowBytes * preview.height();
        head.storedLength = static_cast<uint32_t>(jpeg->size());
        writeResource(ePsdResource::Thumbnail, [&] {
            m_out.write(head);
            m_out.bytes(*jpeg);
        });
    }

    // All the records come first and the pixels of all layers follow, so the length of a packed
    // channel is not known when its record is written. Each record gets a zeroed table, whose
    // position is kept as an offset because the buffer may move when it grows.
    void writeLayers() {
        m_out.write(static_cast<int16_t>(m_document.layers.size()));
        std::vector<size_t> channelTables;
        for (const SPsdLayer& layer : m_document.layers) {
            m_out.write(SPsdLayerHead{layer.bounds, std::size(kLayerChannels)});
            channelTables.push_back(m_out.size());
            m_out.zeros(std::size(kLayerChannels) * recordSize<SPsdChannelEntry>());
            writeLayerAttributes(layer);
        }
        for (size_t layer = 0; layer < channelTables.size(); ++layer) writeLayerChannels(layer, channelTables[layer]);
    }

    void writeLayerAttributes(const SPsdLayer& layer) {
        SPsdLayerBlend blend;
        // Dissolve is a flag in the document but a blend key in the file, where it takes the place
        // of the layer's mode.
        blend.key = layer.dissolve ? kPsdDissolveKey : psdBlendKey(layer.mode);
        blend.opacity = layer.opacity;
        blend.flags = SPsdLayerBlend::kHasIrrelevantFlag | (layer.hidden ? SPsdLayerBlend::kHidden : 0) |
                      (layer.alphaLocked ? SPsdLayerBlend::kAlphaLocked : 0);
        m_out.write(blend);
        writeBlock(1, [&] {
            writeEmptyBlock(); // layer mask
            writeEmptyBlock(); // blending ranges
            // Cut to 255 bytes here; the Unicode block below carries the name uncut.
            writePascalText(layer.name, 4);
            if (!m_hasLaterBlocks) return;
            writeUnicodeName(layer.name);
            // A negative number means that the layer has none. As above, the return ends the body
            // only, and the block around it still gets its length.
            if (layer.number < 0) return;
            m_out.write(kPsdBlockSignature, kPsdLayerNumberKey);
            writeBlock(4, [&] { m_out.write(layer.number); });
        });
    }

    void writeUnicodeName(std::string_view name) {
        const std::u16string units = utf8ToUtf16(name);
        m_out.write(kPsdBlockSignature, kPsdUnicodeNameKey);
        writeBlock(4, [&] {
            // Counts UTF-16 units, so a character beyond U+FFFF counts as two. The count also
            // marks where the text ends, which the padded block length cannot: 3 units take 4 + 6
            // = 10 bytes and the block says 12.
            m_out.write(static_cast<uint32_t>(units.size()));
            for (const char16_t unit : units) m_out.write(unit);
        });
    }

    // Also fills in the layer record's table of channels.
    void writeLayerChannels(size_t layer, size_t tablePosition) {
        const SSize size = edgesSize(m_document.layers[layer].bounds);
        for (const ePsdChannel id : kLayerChannels) {
            // Taken before the plane writer is made, so that the entry's length covers everything
            // written for this channel.
            const size_t start = m_out.size();
            m_pixels.layerChannel(layer, id, freshPlane(size));
            planeWriter(size, 1).write(m_plane);
            m_out.writeAt(tablePosition, SPsdChannelEntry{id, static_cast<uint32_t>(m_out.size() - start)});
            // Steps through the table that writeLayers reserved. Both walk kLayerChannels, and
            // they must keep doing so, or entries would land on other fields.
            tablePosition += recordSize<SPsdChannelEntry>();
        }
    }

    void writeMergedImage() {
        // One plane writer serves all the planes here, whereas each layer channel has its own. It
        // is told the number of planes beforehand, so the two loops must write exactly
        // channelCountOf planes, colours first.
        CPsdPlaneWriter planes = planeWriter(m_document.size, channelCountOf(m_document));
        for (const ePsdChannel id : kColorChannels) {
            m_pixels.mergedChannel(id, freshPlane(m_document.size));
            planes.write(m_plane);
        }
        for (size_t index = 0; index < m_document.extraChannels.size(); ++index) {
            m_pixels.extraChannel(index, freshPlane(m_document.size));
            planes.write(m_plane);
        }
    }

    // The sum of the worst cases for the merged image and for four planes per layer. It only sizes
    // the reservation and limits nothing.
    size_t pixelDataBound() const {
        const auto planes = [](SSize size, size_t count) {
            return CPsdPlaneWriter::sizeBound(
                {static_cast<size_t>(size.width), static_cast<size_t>(size.height), count});
        };
        size_t bound = planes(m_document.size, channelCountOf(m_document));
        for (const SPsdLayer& layer : m_document.layers)
            bound += std::size(kLayerChannels) * planes(edgesSize(layer.bounds), 1);
        return bound;
    }

    // The span points into m_plane and holds until the next call, which may move the memory and
    // clears it, so a pixel function must not keep it.
    std::span<uint8_t> freshPlane(SSize size) {
        // resize leaves the bytes of the previous plane in place, hence the fill. Each band clears
        // its own rows, from `top` up to but not including `bottom`.
        m_plane.resize(size.area());
        const auto width = static_cast<size_t>(size.width);
        forEachBand({0, 0, size.width, size.height}, {.rowCost = size.width}, [&](const SEdges& rows) {
            std::fill(m_plane.begin() + rows.top * width, m_plane.begin() + rows.bottom * width, 0);
        });
        return m_plane;
    }

    CPsdPlaneWriter planeWriter(SSize size, size_t planeCount) {
        return {m_out, {static_cast<size_t>(size.width), static_cast<size_t>(size.height), planeCount}};
    }

    const SPsdDocument& m_document;
    const SPsdPixels& m_pixels;
    bool m_hasLaterBlocks;
    CByteWriter m_out{std::endian::big};
    Bytes m_plane;
};

} // namespace

// The size check comes first, before anything is reserved or a pixel function is called. An
// exception thrown by a pixel function also ends as eStatus::Exception.
CResult<Bytes> encodePsd(const SPsdDocument& document, const SPsdPixels& pixels, int version) {
    if (!fitsFormat(document)) return eStatus::ImageTooLarge;
    return guarded([&] { return CPsdWriter(document, pixels, version).write(); });
}

} // namespace pictarelle
