// Plays a picture's recording into another picture, and compares the two.
#pragma once

#include "engine/record/replay/replayer.h"
#include "support/picture_snapshot.h"
#include "support/test_picture.h"

namespace pictarelle {

// A picture without layers whose own pen, tone, gradation and clock differ from those of any CTestPicture.
struct SReplayRig {
    SReplayRig();

    // Ticks until a tick gives anything but Stepped, and gives that.
    eReplayTick playOn();

    CRecordedPrompts prompts;
    SPaintKit kit;
    TPaper paper;
    CReplayer replayer{paper};
};

// The numbers in names are left out: the counters behind default names are not undone.
testing::AssertionResult sameButForNameNumbers(const TPaper& actual, const TPaper& expected);

// The picture's events, saved and played without a failure or a warning, paint it again. A log that began after the
// picture was read from a file cannot, and is not saved.
testing::AssertionResult replaysAlike(TPaper& paper);

} // namespace pictarelle
