// What holds for any sequence of commands. PICTARELLE_SEEDS=n runs that many sequences in each test.
#include "engine/document/paper_history.h"
#include "support/allocation_failure.h"
#include "support/picture_snapshot.h"
#include "support/random_commands.h"

#include <cstdlib>
#include <set>

namespace pictarelle {
namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using SShortage = CRandomCommands::SShortage;

// Also given to the picture as the length of its undo list, so that no record of a sequence is
// pushed out and undoAll can reach the first state.
constexpr int kSteps = 50;

// Seeds count from 1, so a number above 12 repeats the default sequences and adds new ones.
uint32_t seedCount() {
    const char* wanted = std::getenv("PICTARELLE_SEEDS");
    return wanted ? static_cast<uint32_t>(std::atoi(wanted)) : 12;
}

// Holds between any two commands, whether the last one succeeded, was refused or ran short of
// memory.
AssertionResult isSound(CTestPicture& picture) {
    for (const auto& layer : picture.paper.layers())
        if (layer->canvasSize != picture.paper.canvasSize() || !layer->checkOffset())
            return AssertionFailure() << "layer " << layer->index << " does not cover the canvas";
    // A command that shows the busy cursor has to take it down on each way out, failure included.
    if (picture.prompts.busyDepth != 0) return AssertionFailure() << "the busy cursor is still shown";
    return isInStep(picture.paper);
}

// Which layer, by id, and which mask are current.
struct SChoice {
    // An id and not an index, because inserting, moving and deleting layers shift the indexes.
    int layerId, mask;
    bool operator==(const SChoice&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SChoice& choice) {
    return out << "layer id " << choice.layerId << " and mask " << choice.mask;
}

// What undo and redo of a command make current, given a command that was given the current layer and mask: undo the
// choice that it found, redo the one that it made. A merge down concerns the lower layer, whose id the result takes,
// and the commands of visibility leave the choice of layer alone.
struct SCommandChoice {
    SChoice found, made;
    bool mergesDown, keepsLayer;

    // After a merge down the lower layer's id is in made, so undo takes it from there and redo
    // needs no case of its own. The mask comes from the record even where the layer is left alone.
    SChoice onUndo(SChoice present) const {
        return {keepsLayer ? present.layerId : (mergesDown ? made : found).layerId, found.mask};
    }
    SChoice onRedo(SChoice present) const { return {keepsLayer ? present.layerId : made.layerId, made.mask}; }
};

// A picture with all that it has looked like since its undo list was last cleared.
class CSequence : public CTestPicture {
public:
    explicit CSequence(uint32_t seed, const SRandomOptions& options = {})
        : CTestPicture({100, 70}, kSteps), commands(*this, seed, options), m_checksChoice(options.onCurrent) {
        // Seeds 3, 6, 9 and so on work without the opaque background, so that both settings are
        // covered.
        if (seed % 3 == 0) paper.setOpaqueBackground(false);
    }

    // A command that succeeds leaves one event and one undo record; any other leaves nothing at all.
    AssertionResult step() {
        const CRandomCommands::SStep step = commands.step();
        // Gives the events of this step whichever operand is evaluated first, and moves m_events
        // on to the present count.
        const int events = eventCount() - std::exchange(m_events, eventCount());
        // A step may be done without an event; the comparison with the last look then proves that
        // it changed nothing.
        if (events != 0 && (events != 1 || !step.done)) return AssertionFailure() << events << " events";
        if (events == 1 && !paper.canUndo()) return AssertionFailure() << "no undo record";
        if (events == 1) {
            m_looks.push_back(snapshotOf(paper));
            const bool keepsLayer =
                step.name == "setLayerVisible" || step.name == "setGroupVisible" || step.name == "setVisibleOrGroup";
            m_choices.push_back({{step.layerId, step.mask}, choice(), step.name.starts_with("mergeDown"), keepsLayer});
        }
        const AssertionResult same = samePicture(paper, m_looks.back());
        return same ? isSound(*this) : same;
    }

    // A command may also go on without its undo record, or then without its event too, but the user is told and all
    // undo is gone.
    AssertionResult step(const SShortage& shortage) {
        // Leaves only the warnings of this step to be looked at below.
        prompts.warnings.clear();
        const CRandomCommands::SStep step = commands.step(shortage);
        const int events = eventCount() - std::exchange(m_events, eventCount());
        if (events != 0 && (events != 1 || !step.done)) return AssertionFailure() << events << " events";

        // A warning alone does not mean lost undo: a command can warn, be refused and keep the
        // list.
        const bool undoLost = (step.warnedOfMemory || !prompts.warnings.empty()) && !paper.canUndo();
        // Flipping several layers back takes memory as well.
        const bool stuck = step.name == "transformVisibleLayers" && shortage.failing > 1;
        if (events == 1 || (undoLost && (step.done || stuck))) {
            m_looks.push_back(snapshotOf(paper));
            // An empty entry keeps one choice for each look. It is compared only in sequences that
            // run with onCurrent.
            m_choices.push_back({});
        }
        if (undoLost) {
            // Just the present look remains, since no earlier state can be reached. The list never
            // becomes empty, which back() relies on.
            m_looks.erase(m_looks.begin(), m_looks.end() - 1);
            m_choices.clear();
        }
        const AssertionResult same = samePicture(paper, m_looks.back());
        return same ? isSound(*this) : same;
    }

    AssertionResult undoAll() {
        // The last look is the present state, so with 4 looks the loop visits 2, 1 and 0, and with
        // a single look it does not run. The command that led from look n to n + 1 has its choice
        // at n.
        for (size_t look = m_looks.size() - 1; look-- > 0;) {
            // Read before the undo, because a command of visibility must leave the layer that is
            // current now.
            const SChoice expected = m_choices[look].onUndo(choice());
            if (AssertionResult result = arrivesAt(look, paper.undo(), expected); !result) return result << " undoing";
        }
        if (paper.canUndo()) return AssertionFailure() << "more undo records than events";
        return testing::AssertionSuccess();
    }

    AssertionResult redoAll() {
        for (size_t look = 1; look < m_looks.size(); ++look) {
            const SChoice expected = m_choices[look - 1].onRedo(choice());
            if (AssertionResult result = arrivesAt(look, paper.redo(), expected); !result) return result << " redoing";
        }
        return testing::AssertionSuccess();
    }

    CRandomCommands commands;

private:
    SChoice choice() const { return {paper.layers().idOf(paper.getCurLayerIndex()), paper.getCurMaskIndex()}; }

    AssertionResult arrivesAt(size_t look, bool stepped, SChoice expected) {
        AssertionResult result = stepped ? samePicture(paper, m_looks[look]) : AssertionFailure() << "refused";
        if (result) result = isSound(*this);
        if (result && m_checksChoice && choice() != expected)
            result = AssertionFailure() << "made current " << choice() << ", not " << expected;
        // Undo takes events off the log and redo puts them back. With 4 looks and 10 events, look
        // 1 is two steps from the end, so the log must hold 8.
        if (result && eventCount() != m_events - static_cast<int>(m_looks.size() - 1 - look))
            result = AssertionFailure() << "the log did not follow";
        return result << " at state " << look;
    }

    std::vector<SPictureSnapshot> m_looks{snapshotOf(paper)};
    // One for each look after the first.
    std::vector<SCommandChoice> m_choices;
    bool m_checksChoice;
    int m_events = eventCount();
};

// A failed ASSERT_TRUE leaves only this function, so the caller's loop goes on with the next seed.
void checkSequence(uint32_t seed, const SRandomOptions& options) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CSequence sequence(seed, options);
    for (int step = 0; step < kSteps; ++step) ASSERT_TRUE(sequence.step()) << '\n' << sequence.commands.trace();
    // Twice, since a record that has been redone must serve again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(sequence.undoAll()) << '\n' << sequence.commands.trace();
        ASSERT_TRUE(sequence.redoAll()) << '\n' << sequence.commands.trace();
    }
}

TEST(RandomSequence, UndoAndRedoPassThroughEveryStateOfThePicture) {
    for (uint32_t seed = 1; seed <= seedCount(); ++seed) checkSequence(seed, {});
}

TEST(RandomSequence, UndoAndRedoMakeCurrentTheLayerAndMaskThatTheCommandConcerned) {
    for (uint32_t seed = 1; seed <= seedCount(); ++seed) checkSequence(seed, {.onCurrent = true});
}

TEST(RandomSequence, BadArgumentsDoNoHarm) {
    for (uint32_t seed = 1; seed <= seedCount(); ++seed) checkSequence(seed, {.badPercent = 15});
}

// Makes the same three draws whatever comes out, which compareWithAmpleMemory needs. Half of the
// shortages let at most 4 allocations through and so strike early in a command; the others allow
// up to 40.
SShortage drawShortage(CRandomCommands& commands) {
    const int allowed = commands.between(0, commands.chance(50) ? 4 : 40);
    return {allowed, commands.chance(50) ? 1 : CAllocationFailure::kForever};
}

void checkSequenceShortOfMemory(uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CSequence sequence(seed);
    sequence.prompts.answer = false;
    CRandomCommands& commands = sequence.commands;
    for (int step = 0; step < kSteps; ++step) {
        // Drawn before the choice whether to use it, so that the message can report it. The
        // message therefore names a shortage even when the step ran with ample memory.
        const SShortage shortage = drawShortage(commands);
        ASSERT_TRUE(commands.chance(50) ? sequence.step(shortage) : sequence.step())
            << "\nwith " << shortage.failing << " failing after " << shortage.allowed << ": " << commands.trace();
    }
    ASSERT_TRUE(sequence.undoAll()) << '\n' << commands.trace();
    ASSERT_TRUE(sequence.redoAll()) << '\n' << commands.trace();
}

TEST(RandomSequence, WithoutMemoryPictureUndoListAndLogStayInStep) {
    for (uint32_t seed = 1; seed <= seedCount(); ++seed) checkSequenceShortOfMemory(seed);
}

void checkFailuresWithoutUndo(uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CSequence sequence(seed);
    // No record is kept to roll back to, so a command that fails must not have touched the picture
    // or must restore it by itself.
    sequence.paper.history().changeUndoSteps(0);
    CRandomCommands& commands = sequence.commands;
    for (int left = kSteps; left > 0; --left) {
        const SPictureSnapshot before = snapshotOf(sequence.paper);
        const CRandomCommands::SStep step = commands.step(SShortage{commands.between(0, 30), 1});
        // These two have then rebuilt some layers in place already.
        const bool inPlace = step.name == "resizeCanvasEx" || step.name == "resampleImage";
        if (!step.done && !inPlace) {
            ASSERT_TRUE(samePicture(sequence.paper, before)) << '\n' << commands.trace();
        }
        // Checked after the two exceptions as well: their layers must still cover the canvas.
        ASSERT_TRUE(isSound(sequence)) << '\n' << commands.trace();
    }
}

TEST(RandomSequence, AFailureChangesNothingEvenWithoutARecordToRollBack) {
    for (uint32_t seed = 1; seed <= seedCount(); ++seed) checkFailuresWithoutUndo(seed);
}

void compareWithAmpleMemory(uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CSequence ample(seed), tight(seed);
    // The same 15 commands run on both sides with memory for all, so that the shortages meet a
    // picture that has some content.
    for (CSequence* sequence : {&ample, &tight}) sequence->commands.run(15);
    for (int left = kSteps; left > 0; --left) {
        // Thrown away. It keeps the two generators level, so that both sides go on to the same
        // command with the same arguments.
        drawShortage(ample.commands);
        const CRandomCommands::SStep step = tight.commands.step(drawShortage(tight.commands));
        // Once only one side has succeeded, the pictures part and nothing is left to compare. If
        // both refuse, the loop goes on.
        if (step.done != ample.commands.step().done) return;
        const AssertionResult same = samePicture(tight.paper, snapshotOf(ample.paper));
        // A stroke goes on after a dab that found no memory.
        if (!same && (step.name == "stroke" || step.name == "shapeStroke")) return;
        ASSERT_TRUE(same) << '\n' << tight.commands.trace();
    }
}

TEST(RandomSequence, ACommandThatSucceedsShortOfMemoryHasDoneAllItsWork) {
    // Three times as many seeds, since a run ends at the first step whose outcomes differ.
    for (uint32_t seed = 1; seed <= 3 * seedCount(); ++seed) compareWithAmpleMemory(seed);
}

// Replays, and pictures whose undo is switched off, take other ways through several commands.
TEST(RandomSequence, GivesTheSamePictureWithoutUndoAndWithoutRecording) {
    for (uint32_t seed = 1; seed <= seedCount(); ++seed) {
        CSequence undoable(seed, {.irreversible = true});
        CSequence plain(seed, {.irreversible = true});
        // Declared after plain, so it is destroyed first. Even seeds run without recording; odd
        // seeds record but have no undo steps.
        std::optional<CUnrecorded> unrecorded;
        if (seed % 2 == 0)
            unrecorded.emplace(plain.paper);
        else
            plain.paper.history().changeUndoSteps(0);

        undoable.commands.run(kSteps);
        plain.commands.run(kSteps);
        EXPECT_TRUE(samePicture(plain.paper, snapshotOf(undoable.paper)))
            << "\nseed " << seed << ": " << plain.commands.trace();
        EXPECT_TRUE(isSound(plain)) << "seed " << seed;
    }
}

TEST(RandomSequence, SoonRunsEveryCommandSuccessfully) {
    std::set<std::string> missing;
    // The set is empty until the first pass fills it, hence the separate test for seed 1. The
    // search gives up after 60 seeds, which is 60 x 50 = 3000 steps.
    for (uint32_t seed = 1; seed == 1 || (seed <= 60 && !missing.empty()); ++seed) {
        CSequence sequence(seed, {.irreversible = true});
        if (seed == 1)
            for (std::string& name : sequence.commands.names()) missing.insert(std::move(name));
        // Only a step that succeeds strikes its name off; erasing a name a second time has no
        // effect.
        for (int step = 0; step < kSteps; ++step)
            if (const auto result = sequence.commands.step(); result.done) missing.erase(result.name);
    }
    // Comparing with an empty set makes a failure print the names that are left.
    EXPECT_EQ(missing, std::set<std::string>{});
}

} // namespace
} // namespace pictarelle
