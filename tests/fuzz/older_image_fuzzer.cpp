// Opens an older image file, and paints on what opened.
#include "engine/record/older/older_image.h"
#include "support/fuzzed_picture.h"

using namespace pictarelle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SFuzzedPicture picture;
    if (readOlderImage({data, size}, "fuzz.kvb", picture.paper)) picture.paintOn();
    return 0;
}
