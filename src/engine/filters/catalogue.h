// The one table of all filters, from which the menu, the apply step, the recorder and the replayer work.
#pragma once

#include "engine/events/packet.h"
#include "engine/filters/filter_params.h"

#include <span>
#include <string_view>

namespace pictarelle {

struct SFltContext;

// What becomes of the layer's blocks after the kernel. Which blocks are allocated shows in dissolve patterns.
enum class eBlocksAfter { Kept, Compacted, Allocated };

struct SFilterInfo {
    using TKernel = bool (*)(const SFltContext& context, const TFilterParams& params);

    eFilter filter;
    std::string_view action;
    std::string_view caption;
    eEventGroup group;
    uint8_t code;
    eBlocksAfter blocksAfter;
    TKernel kernel;
    TKernel previewKernel;
    TFilterParams (*makeDefaults)();

    // The others apply at once.
    constexpr bool hasDialog() const { return group != eEventGroup::FilterNoWords; }
};

// In the order of eFilter.
std::span<const SFilterInfo> filterCatalogue();
const SFilterInfo& filterInfo(eFilter filter);
// Null when there is no such filter.
const SFilterInfo* findFilterByEvent(SPacketHeader header);

TFilterParams defaultFilterParams(eFilter filter);

enum class eFilterRun { Preview, Final };

// Runs the filter's kernel over the context's work rectangle; see kernels/context.h.
bool runKernel(const SFltContext& context, const TFilterParams& params, eFilterRun run);

} // namespace pictarelle
