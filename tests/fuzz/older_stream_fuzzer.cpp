// Plays an older event stream, and paints on the picture that it leaves.
#include "engine/record/older/older_player.h"
#include "support/fuzzed_picture.h"

using namespace pictarelle;

namespace {

// Up to the first record that cannot be read, since a stream with one would not be played at all.
Bytes endedStream(ByteSpan bytes) {
    size_t end = 0;
    while (const std::optional<SOlderRecord> record = readOlderRecord(bytes.subspan(end))) end += record->storedSize();
    Bytes stream(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(end));
    stream.insert(stream.end(), sizeof(eOlderCode), 0xFF);
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<TEventPacket> stream = TEventPacket::scan({data, size});
    if (!stream) stream = TEventPacket::scan(endedStream({data, size}));
    if (!stream) return 0;

    SFuzzedPicture picture;
    COlderPlayer player(picture.paper, std::move(*stream));
    if (!player.start("fuzz")) return 0;
    for (size_t steps = 0; player.playEventPacket(); ++steps) require(steps <= size);
    player.finish(eEngineLevel::DabStepper);
    picture.paintOn();
    return 0;
}
