// Opens a PSD file as a picture, and paints on what opened.
#include "engine/record/psd/psd_file.h"
#include "support/fuzzed_picture.h"

using namespace pictarelle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SFuzzedPicture picture;
    if (readPsdData({data, size}, "fuzz.psd", picture.paper) == eStatus::Ok) picture.paintOn();
    return 0;
}
