// Replays a raw log, and checks that the picture can be painted on afterwards and that its log is still whole.
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/events/packet_codec.h"
#include "engine/record/replay/replayer.h"
#include "support/fuzzed_picture.h"

#include <cstring>
#include <random>

using namespace pictarelle;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Up to the first packet that cannot be read, since a log with one would not be played at all.
CEventLog wellFormedLog(ByteSpan bytes) {
    CEventLog log;
    if (!log.writeLog(bytes)) return log;
    log.setLoaded(0);
    size_t end = 0;
    while (const std::optional<size_t> length = log.packetLength(end)) end += kPacketHeaderSize + *length;
    log.moveEnd(end, 0);
    return log;
}

// As integers and as floats: the ends of each range, and sizes that are just allowed or just not.
constexpr uint32_t kEdgeValues[] = {0,          1,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x7FFF7FFF, 0x80008000,
                                    10000,      32767,      0xFFFF8001, 0x7FC00000, 0x7F800000, 0xFF800000, 0x7F7FFFFF,
                                    0xFF7FFFFF, 0x4F000000, 0x46FFFE00, 0xC6FFFE00, 0xBF800000};

} // namespace

// Most blind changes shift the packets that follow and so end the log. These keep them in place.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    const CEventLog log = wellFormedLog({data, size});
    std::vector<std::span<uint8_t>> bodies;
    size_t position = 0;
    while (const std::optional<size_t> length = log.packetLength(position)) {
        position += kPacketHeaderSize;
        if (*length >= sizeof(uint32_t)) bodies.emplace_back(data + position, *length);
        position += *length;
    }
    std::minstd_rand random(seed);
    if (bodies.empty() || random() % 5 == 0) return LLVMFuzzerMutate(data, size, maxSize);

    const std::span<uint8_t> body = bodies[random() % bodies.size()];
    if (random() % 3 == 0) {
        LLVMFuzzerMutate(body.data(), body.size(), body.size());
    } else {
        const size_t offset = random() % (std::min(body.size(), kLongestFixedBody) - sizeof(uint32_t) + 1) & ~size_t{1};
        std::memcpy(&body[offset], &kEdgeValues[random() % std::size(kEdgeValues)], sizeof(uint32_t));
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SFuzzedPicture picture;
    CReplayer replayer(picture.paper);
    if (replayer.openForReplay(wellFormedLog({data, size})) != eReplayOpen::Started) return 0;

    replayer.setPointByPoint(size % 2 == 1);
    eReplayTick tick = eReplayTick::Stepped;
    // Every tick uses up a packet or a point, or else ends a stroke.
    for (size_t ticks = 0; tick == eReplayTick::Stepped || tick == eReplayTick::Failed; ++ticks) {
        require(ticks <= size);
        tick = replayer.replayTick();
    }
    require(replayer.finishReplay());
    picture.paper.recordPaperStart();
    picture.paintOn();
    require(picture.paper.events().log().isWellFormed());
    return 0;
}
