#include "engine/filters/filter_replay.h"

#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/filters/filter_core.h"
#include "engine/filters/filter_event.h"

namespace pictarelle {
namespace {

// Before this version the filters that ask about the alpha lock did not heed it.
constexpr int kFirstVersionKeepingAlpha = 207;

// The numbers are the floor packet's group and code.
constexpr std::string_view kMissingTextureWarning = "播放必要的图像目标不足! (38, 40)";

// The recorded mask index is not looked at: the settings before the packet have chosen the mask.
bool replayDecoded(TPaper& paper, int layerIndex, const std::optional<TFilterParams>& params) {
    const CLayerData* layer = paper.getLayer(layerIndex);
    if (!params || !layer) return false;
    const bool keepAlpha = layer->lockAlpha && paper.paintContext().logVersion >= kFirstVersionKeepingAlpha;
    const CUnrecorded unrecorded(paper);
    return CFlt4Core(paper, layerIndex).applyAsGiven(withKeepAlpha(*params, keepAlpha));
}

// The layer stands in for a texture that the log lacks.
void takeTextures(SFltFloor& floor, TFloorTextures& held, IUserPrompts& prompts) {
    bool missing = false;
    for (size_t slot = 0; slot < held.size(); ++slot) {
        const bool fromFile = ((floor.slotMask & floor.fileMask) >> slot & 1) != 0;
        missing = missing || (fromFile && !held[slot]);
        floor.textures[slot].image = std::move(held[slot]);
    }
    if (missing) prompts.showWarning(kMissingTextureWarning);
}

} // namespace

template <size_t WordCount> bool replayFilter(TPaper& paper, const SFilterPacket<WordCount>& packet) {
    return replayDecoded(paper, packet.layer, decodeFilter(headerOf(packet), packet.words));
}

template bool replayFilter(TPaper&, const SFilterPacket<0>&);
template bool replayFilter(TPaper&, const SFilterPacket<2>&);
template bool replayFilter(TPaper&, const SFilterPacket<4>&);
template bool replayFilter(TPaper&, const SFilterPacket<6>&);

bool replayFilter(TPaper& paper, const SFilterBlockPacket& packet, TFloorTextures& heldTextures) {
    std::optional<TFilterParams> params = decodeFilter(packet);
    if (auto* floor = params ? std::get_if<SFltFloor>(&*params) : nullptr)
        takeTextures(*floor, heldTextures, paper.prompts());
    return replayDecoded(paper, packet.layer, params);
}

} // namespace pictarelle
