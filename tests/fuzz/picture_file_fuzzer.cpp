// Opens a picture file, and checks that what opened can be painted on and stored again.
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/events/packet_catalogue.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/record/files/layer_chunk.h"
#include "engine/record/files/layered_file.h"
#include "support/recorded_prompts.h"

#include <cstdlib>

using namespace pictarelle;

namespace {

// A few bytes may rightly describe a picture of 10000 x 10000, which only slows the search down.
constexpr size_t kLargestAllocation = 0x40000;

void require(bool promise) {
    if (!promise) std::abort();
}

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
        visitPacket(*packet, [](const auto&) { return true; });
        position += packet->storedSize();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CAllocationGate gate([](size_t bytes) { return bytes <= kLargestAllocation; });
    const COutOfMemorySink sink([](std::string_view) {});
    CRecordedPrompts prompts;
    TStroke stroke;
    stroke.setWidth(2);
    CPenRender render;
    TPaper paper(prompts, {&stroke, &render});
    if (readLayeredData({data, size}, "fuzz.pti", paper) != eStatus::Ok) return 0;

    require(paper.getCurLayer() && paper.getCurMask());
    paper.strokeBegin({1, 1, 1});
    paper.strokeMove({6, 4, 1});
    paper.strokeEnd();
    checkLayersSurviveSaving(paper);
    checkPacketsCanBeRead(paper.events().log());
    return 0;
}
