// Reads the input as each kind of set, uses what was loaded, and checks that it survives being saved.
#include "engine/core/raster.h"
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "engine/paint/sets/set_files.h"
#include "engine/paint/tone/tone_mngr.h"

#include <cstdlib>

namespace pictarelle {
namespace {

// Appends, so that no item is selected before `use` has seen it.
template <class List, class Use> void fuzzSet(ByteSpan data, Use use) {
    List list;
    const int loaded = readSet(data, list, eSetLoad::Append).loaded;
    if (loaded == 0) return;
    use(list);

    const CResult<Bytes> saved = writeSet(list);
    List again;
    if (!saved || readSet(*saved, again, eSetLoad::Replace).loaded != loaded) std::abort();
}

void useTones(CToneMngr& tones) {
    TMTC thumbnail(8, 8);
    std::array<uint8_t, 80> row{};
    for (int i = 0; i < tones.count(); ++i) {
        CPatObj& item = *tones.getItem(i);
        item.fill(thumbnail, thumbnail.getBounds());
        item.getPreviewScale();
        // A working copy of the largest size is sound, but takes seconds.
        if (item.kind() == ePatternKind::Bitmap) item.placement().scale = std::min(item.placement().scale, 200);
        tones.select(i);
        tones.applyToRow(-7, 3, row);
    }
}

void useGradations(const CGradMngr& gradations) {
    TMTC strip(16, 1);
    for (int i = 0; i < gradations.count(); ++i) gradations.getItem(i)->stops().drawPreview(strip, strip.getBounds());
}

} // namespace
} // namespace pictarelle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictarelle;
    const ByteSpan input(data, size);
    fuzzSet<CToneMngr>(input, useTones);
    fuzzSet<CGradMngr>(input, useGradations);
    fuzzSet<CPenShapeMngr>(input, [](CPenShapeMngr& shapes) { shapes.getItem(0)->clone(); });
    fuzzSet<CPenMethodMngr>(input, [](CPenMethodMngr& methods) { methods.getItem(0)->clone(); });
    return 0;
}
