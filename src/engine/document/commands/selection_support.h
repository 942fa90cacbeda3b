// What the commands that change a mask have in common.
#pragma once

#include "engine/document/command.h"

namespace pictarelle {

inline SCoverageArea coverageAreaOf(const CLayerData& layer) {
    return {layer.imageSize(), layer.offset};
}

// Ends a command that has put a new mask in place of `previous`: the selection is switched on and shown. False when
// `previous` is null, which is how the list of masks refuses.
inline bool showReplacedMask(TPaper& paper, CCommand& command, std::unique_ptr<CMaskData> previous) {
    if (!previous) return false;
    command.keep(std::move(previous));
    paper.setMaskDisplay(true, true);
    return true;
}

// The same, for the mask combined with the working image's coverage channel.
inline bool combineCoverage(TPaper& paper, CCommand& command, int mask, const SCoverageArea& area, eCombineMode mode) {
    const TChannel& coverage = paper.getFlowImage().coverage();
    return sizeCovers(coverage.size(), area.size) &&
           showReplacedMask(paper, command, paper.masks().combineChannel(mask, coverage, area, mode));
}

} // namespace pictarelle
