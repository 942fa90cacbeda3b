// The picture that a fuzz target reads or plays into.
#pragma once

#include "engine/document/paper.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "support/recorded_prompts.h"

#include <cstdlib>

namespace pictarelle {

inline void require(bool promise) {
    if (!promise) std::abort();
}

struct SFuzzedPicture {
    // A few bytes may rightly describe a picture of 10000 x 10000, which only slows the search down.
    static constexpr size_t kLargestAllocation = 0x40000;

    // Whatever has opened must take a stroke.
    void paintOn() {
        require(paper.getCurLayer() != nullptr);
        stroke.setWidth(2);
        stroke.setLayerIndex(paper.getCurLayerIndex());
        paper.strokeBegin({1, 1, 1});
        paper.strokeMove({6, 4, 1});
        paper.strokeEnd();
    }

    COutOfMemorySink sink{[](std::string_view) {}};
    CRecordedPrompts prompts;
    TStroke stroke;
    CPenRender render;
    TPaper paper{prompts, {&stroke, &render}};
    // What a dab needs is bounded, and a wide blur that does not get it takes minutes.
    CAllocationGate gate{[this](size_t bytes) { return bytes <= kLargestAllocation || paper.isStrokeOpen(); }};
};

} // namespace pictarelle
