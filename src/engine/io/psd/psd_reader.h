// The PSD reader, for 8-bit grey, 8-bit RGB and bitmap files. What it does not know it skips.
#pragma once

#include "engine/io/byte_reader.h"
#include "engine/io/psd/psd_document.h"
#include "engine/io/status.h"

namespace pictarelle {

// Channels are unpacked only when asked for, from the file's bytes, which must outlive the reader. Each fails on its
// own, so a damaged or cut file gives all that it still holds. A bitmap's pixels come as bytes too: 0 or 255 (white).
class CPsdReader {
public:
    // NotPsd, UnsupportedFormat (another colour mode or depth), ImageTooLarge (a side above 32767) or PsdBadDocument.
    static CResult<CPsdReader> psdOpen(ByteSpan file);

    const SPsdDocument& document() const { return m_document; }

    // The pixels inside the layer's bounds: no bytes for empty bounds. None when the layer has no such colour or
    // transparency channel, when its data is damaged, or when a side of the layer is above 32767.
    std::optional<Bytes> layerChannel(size_t layer, ePsdChannel id) const;

    // These two have the size of the canvas.
    std::optional<Bytes> mergedChannel(ePsdChannel id) const;
    std::optional<Bytes> extraChannel(size_t index) const;

    // These fill `plane`, whose memory is used again when it is large enough: for one channel after another of the
    // same size. None when there is no such channel or layer; Ok when the plane is whole; otherwise, for a channel
    // that is cut short or damaged, why it ends early (see decodePsdPlane), and the plane holds the rows above that.
    std::optional<eStatus> layerChannel(size_t layer, ePsdChannel id, Bytes& plane) const;
    std::optional<eStatus> mergedChannel(ePsdChannel id, Bytes& plane) const;
    std::optional<eStatus> extraChannel(size_t index, Bytes& plane) const;

    // A JPEG file, or nothing.
    ByteSpan thumbnail() const { return m_thumbnail; }

private:
    struct SStoredChannel {
        ePsdChannel id;
        size_t length;
        ByteSpan data;
    };

    CPsdReader() = default;

    eStatus readHeader(CByteReader& in);
    ByteSpan readResources(CByteReader in);
    bool readLayers(CByteReader in);
    bool readLayerRecord(CByteReader& in);
    void readChannelNames(CByteReader in);
    eStatus decode(ByteSpan stored, SSize size, size_t planeCount, size_t index, Bytes& plane) const;

    SPsdDocument m_document;
    std::vector<std::vector<SStoredChannel>> m_layerChannels;
    ByteSpan m_merged;
    ByteSpan m_thumbnail;
    size_t m_channelCount = 0;
    bool m_hasTransparency = false;
};

} // namespace pictarelle
