// Opens a picture file, and checks that what opened can be painted on and stored again.
#include "engine/events/event_mngr.h"
#include "engine/events/packet_catalogue.h"
#include "engine/record/files/layer_chunk.h"
#include "engine/record/files/layered_file.h"
#include "support/fuzzed_picture.h"

using namespace pictarelle;

namespace {

// Each layer makes the trip alone, through a manager of its own, so a failure belongs to one
// layer. The check for the end of the data catches a reader that takes fewer bytes than the writer
// put out.
void checkLayersSurviveSaving(TPaper& paper) {
    const auto progress = paper.prompts().openProgress(1, {}, {});
    for (const auto& layer : paper.layers()) {
        CByteWriter out;
        require(writeLayerChunk(out, *layer) == eStatus::Ok);
        CByteReader in(out.data());
        CLayerMngr copies(paper.prompts());
        require(readLayerChunk(in, copies, *progress) == eStatus::Ok && in.atEnd());
    }
}

void checkPacketsCanBeRead(const CEventLog& log) {
    for (size_t position = 0; position < log.committedEnd();) {
        const std::optional<SRawPacket> packet = log.readPacket(position);
        require(packet.has_value());
        // The visitor's answer is ignored: the point is that decoding the packet's body runs
        // without a crash.
        visitPacket(*packet, [](const auto&) { return true; });
        position += packet->storedSize();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SFuzzedPicture picture;
    TPaper& paper = picture.paper;
    if (readLayeredData({data, size}, "fuzz.pti", paper) != eStatus::Ok) return 0;

    // Painting comes first, so both checks below run on the picture as it is after being painted
    // on.
    picture.paintOn();
    checkLayersSurviveSaving(paper);
    checkPacketsCanBeRead(paper.events().log());
    return 0;
}
