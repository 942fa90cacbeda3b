// Feeds the PSD reader and asks it for everything that it offers.
#include "engine/io/psd/psd_images.h"
#include "engine/io/psd/psd_reader.h"
#include "engine/io/stored_text.h"

#include <cstdlib>

using namespace pictarelle;

namespace {

// Aborting turns a broken promise into a crash, which the fuzzer reports, and unlike assert it
// also works with NDEBUG.
void require(bool promise) {
    if (!promise) std::abort();
}

// A plane may be absent, but one that is there holds one byte per pixel: 6 bytes for 3 by 2.
void checkPlane(const std::optional<Bytes>& plane, SSize size) {
    require(!plane || std::ssize(*plane) == size.area());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan file(data, size);
    psdGetComposite(file);
    psdGetPreview(file);

    const CResult<CPsdReader> reader = CPsdReader::psdOpen(file);
    if (!reader) return 0;
    const SPsdDocument& document = reader->document();
    for (size_t layer = 0; layer < document.layers.size(); ++layer) {
        require(isValidUtf8(document.layers[layer].name));
        // A layer's planes are measured by the layer's own bounds, while the extra channels below
        // cover the whole document.
        for (const auto id : {ePsdChannel::Transparency, ePsdChannel::Red, ePsdChannel::Green, ePsdChannel::Blue})
            checkPlane(reader->layerChannel(layer, id), edgesSize(document.layers[layer].bounds));
    }
    for (size_t index = 0; index < document.extraChannels.size(); ++index) {
        require(isValidUtf8(document.extraChannels[index]));
        checkPlane(reader->extraChannel(index), document.size);
    }
    return 0;
}
