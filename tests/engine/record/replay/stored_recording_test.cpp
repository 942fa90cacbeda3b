// Pixels are a file format: a recording must paint in every later version what it paints today. If this test fails,
// the change that made it fail has changed users' recordings. Neither the file nor the checksum is to be made anew.
#include "engine/events/event_mngr.h"
#include "engine/events/packet_catalogue.h"
#include "support/event_logs.h"
#include "support/paths.h"
#include "support/replays.h"

namespace pictarelle {
namespace {

constexpr const char* kRecording = PICTARELLE_TEST_DATA "/every_packet.pe4";

// FNV-1a.
struct SChecksum {
    void add(ByteSpan bytes) {
        for (const uint8_t byte : bytes) value = (value ^ byte) * 0x100000001B3;
    }
    void add(const TPaper& paper) {
        for (const auto& layer : paper.layers()) {
            const SLayerBlend& blend = layer->blend;
            add(toBytes(layer->offset, layer->visible, layer->lockAlpha, layer->depth(), blend.mode, blend.opacity));
        }
        for (const auto& mask : paper.masks()) add(toBytes(mask->offset));
        const SPictureSnapshot snapshot = snapshotOf(paper);
        for (const auto& layer : snapshot.layers) add(bytesOf(layer.image.pixels()));
        for (const auto& mask : snapshot.masks) add(bytesOf(mask.image.pixels()));
        TMTC composite = paper.composeBelow(paper.getLayerCount(), paper.canvasRect());
        composite.setAlpha(255);
        add(bytesOf(composite.pixels()));
    }

    uint64_t value = 0xCBF29CE484222325;
};

// It is taken after every event, since a later one may paint over what an earlier one did.
TEST(StoredRecording, PaintsWhatItAlwaysHas) {
    SReplayRig rig;
    ASSERT_EQ(rig.replayer.openForReplay(kRecording), eReplayOpen::Started);
    SChecksum checksum;
    eReplayTick tick = eReplayTick::Stepped;
    for (; tick == eReplayTick::Stepped; tick = rig.replayer.replayTick()) checksum.add(rig.paper);
    EXPECT_EQ(tick, eReplayTick::Ended);
    EXPECT_EQ(checksum.value, 4418462290347958293U);
}

TEST(StoredRecording, HoldsEveryKindOfPacket) {
    SReplayRig rig;
    ASSERT_EQ(rig.replayer.openForReplay(kRecording), eReplayOpen::Started);
    const std::string headers = ' ' + headersOf(rig.paper.events().log()) + ' ';
    std::string missing;
    AllPackets::anyOf([&]<class Packet>(std::type_identity<Packet>) {
        // In these the operation is a count, or any number.
        constexpr bool anyOp = std::is_same_v<Packet, SStrokePointsPacket> || std::is_same_v<Packet, SDataPacket>;
        for (size_t group = 0; group < Packet::kKind.groups.size(); ++group)
            for (size_t op = 0; Packet::kKind.groups[group] && op < Packet::kKind.ops.size(); ++op) {
                const std::string header = ' ' + std::to_string(group) + '/' + (anyOp ? "" : std::to_string(op) + ' ');
                if (Packet::kKind.ops[op] && headers.find(header) == std::string::npos) missing += header;
            }
        return false;
    });
    // A log has only one creation, so the older form of that cannot be there too.
    EXPECT_EQ(missing, " 2/0 ");
}

} // namespace
} // namespace pictarelle
