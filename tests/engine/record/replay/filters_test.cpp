// Filters in whole recordings, played by the replayer on a picture whose own pen is another.
#include "engine/document/commands/pasted_image.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "support/filter_samples.h"
#include "support/random_commands.h"
#include "support/replays.h"

namespace pictarelle {
namespace {

// Puts three runs of one filter into a single recording: without a selection, through a soft
// selection, and through that same selection on a layer with locked alpha.
TEST(ReplayedFilters, EachGivesTheSamePixelsPlainFeatheredAndLocked) {
    for (const SFilterInfo& info : filterCatalogue()) {
        CTestPicture picture({47, 38});
        TPaper& paper = picture.paper;
        picture.kit.stroke.setColor(0x123456);
        // Each call pastes a fresh subject, so no run works on the result of another. A failed
        // ASSERT leaves only this lambda, not the whole test.
        const auto filterNewLayer = [&](bool locked) {
            ASSERT_TRUE(paper.pasteAsLayer({filterSubject(paper.canvasSize())}));
            paper.setLayerLockAlpha(paper.getCurLayerIndex(), locked);
            // A filter that is not available must refuse, and the recording must still replay
            // afterwards.
            EXPECT_EQ(applyFilter(paper, paper.getCurLayerIndex(), sampleFilterParams(info.filter)),
                      isFilterAvailable(paper, info.filter));
        };
        // The selection's soft edge is the alpha of the pasted picture.
        filterNewLayer(false);
        ASSERT_TRUE(paper.pasteAsLayer({filterSubject(paper.canvasSize())}));
        ASSERT_TRUE(paper.maskFromLayer(paper.getCurLayerIndex(), eMaskSource::Alpha, paper.getCurMaskIndex()));
        filterNewLayer(false);
        filterNewLayer(true);
        EXPECT_TRUE(paper.hasSelection());
        EXPECT_TRUE(replaysAlike(picture.paper)) << info.action;
    }
}

TEST(ReplayedFilters, AmongRandomCommandsTheyUndoAndReplay) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        CTestPicture picture({100, 70});
        CRandomCommands commands(picture, seed, {.badPercent = 2});
        addFilterCommands(commands, 80);
        for (int step = 0; step < 60; ++step) {
            // Taken before every step, because the name of the command is known only once it has
            // run.
            const SPictureSnapshot before = snapshotOf(picture.paper);
            const CRandomCommands::SStep made = commands.step();
            if (made.name != "filter") continue;
            ASSERT_TRUE(isInStep(picture.paper)) << commands.trace();
            // Done filters that stay give later steps something to build on. The others are
            // undone, and a refused filter goes straight to the comparison, since it must have
            // changed nothing.
            if (made.done && commands.chance(70)) continue;
            if (made.done) picture.paper.undo();
            ASSERT_TRUE(samePicture(picture.paper, before)) << commands.trace();
        }
        EXPECT_TRUE(replaysAlike(picture.paper)) << seed << ": " << commands.trace();
    }
}

} // namespace
} // namespace pictarelle
