// Block drafts: the conversions to and from workout blocks, the message time line and its edits,
// the editor's words and the profile segments of a block.
#include "editor/BlockDraft.h"
#include "editor/DeskSegment.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Shortens the message lists below; the text is taken by value and moved into the cue.
WorkoutCue cue(double offset, std::string text)
{
    return {offset, std::move(text)};
}

// Each case lists what the draft must read from one repeat: its count, both parts' length, power
// and cadence, and how many recovery messages it got.
TEST(BlockDraftTest, DraftsFromRepeatsTakeTheirFirstTwoSteadyChildren)
{
    struct Case {
        const char* name;
        WorkoutBlock block;
        int repeats;
        double onDuration, onPower, offDuration, offPower;
        std::optional<int> cadence, offCadence;
        std::size_t offCues;
    };
    // Work and recovery differ in every setting, so a value read from the wrong child shows up in
    // the comparison.
    const WorkoutBlock work = WorkoutBlock::steady(120, 0.8, 95, {cue(5, "Go")});
    const WorkoutBlock rest = WorkoutBlock::steady(90, 0.4, 80, {cue(3, "Easy")});
    // In the first case the recovery copies the length and power of the only child but has no
    // cadence and no messages. In the last one both children are ramps, so the parts keep the
    // default 60 s at 1.1 and 60 s at 0.5.
    const std::vector<Case> cases {
        {"one child is work and recovery", WorkoutBlock::repeated(3, {work}), 3, 120, 0.8, 120, 0.8, 95, std::nullopt, 0},
        {"two steady children", WorkoutBlock::repeated(5, {work, rest}), 5, 120, 0.8, 90, 0.4, 95, 80, 1},
        {"a third child is dropped", WorkoutBlock::repeated(2, {work, rest, WorkoutBlock::steady(30, 2)}), 2, 120, 0.8,
         90, 0.4, 95, 80, 1},
        {"count 0 reads 1", WorkoutBlock::repeated(0, {work, rest}), 1, 120, 0.8, 90, 0.4, 95, 80, 1},
        {"count 1 reads 1", WorkoutBlock::repeated(1, {work, rest}), 1, 120, 0.8, 90, 0.4, 95, 80, 1},
        {"ramps keep the defaults",
         WorkoutBlock::repeated(4, {WorkoutBlock::ramp(30, 0.5, 0.9, RampKind::ramp), WorkoutBlock::ramp(30, 0.9, 0.5, RampKind::ramp)}),
         4, 60, 1.1, 60, 0.5, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BlockDraft draft(c.block);
        EXPECT_EQ(draft.kind, EditableBlockKind::interval);
        // A repeat has no length of its own to read, so the draft's `duration` stays at 300
        // whatever the children last.
        EXPECT_EQ(draft.duration, 300);
        EXPECT_EQ(draft.repeats, c.repeats);
        EXPECT_EQ(draft.onDuration, c.onDuration);
        EXPECT_EQ(draft.onPowerFTP, c.onPower);
        EXPECT_EQ(draft.offDuration, c.offDuration);
        EXPECT_EQ(draft.offPowerFTP, c.offPower);
        EXPECT_EQ(draft.cadence, c.cadence);
        EXPECT_EQ(draft.offCadence, c.offCadence);
        EXPECT_EQ(draft.offCues.size(), c.offCues);
    }
}

TEST(BlockDraftTest, TimedBlocksRoundTripWithTheirMessagesFilteredAndSorted)
{
    // One list covers each rule: 60 lies exactly at the end of a 60 s block and is dropped, the
    // text of spaces and a line break is blank, and the message at 40 comes first although it is
    // the latest one kept.
    const std::vector<WorkoutCue> cues {cue(40, "late"), cue(10, "b"), cue(10, "a?"), cue(60, "beyond"), cue(20, "  \n")};
    // The two messages at 10 keep their given order; sorting by text as well would put "a?" before
    // "b".
    const std::vector<WorkoutCue> kept {cue(10, "b"), cue(10, "a?"), cue(40, "late")};
    const std::vector<std::pair<WorkoutBlock, WorkoutBlock>> cases {
        {WorkoutBlock::steady(60, 0.75, 90, cues), WorkoutBlock::steady(60, 0.75, 90, kept)},
        {WorkoutBlock::ramp(60, 0.4, 0.7, RampKind::warmup, std::nullopt, cues),
         WorkoutBlock::ramp(60, 0.4, 0.7, RampKind::warmup, std::nullopt, kept)},
        {WorkoutBlock::freeRide(60, cues), WorkoutBlock::freeRide(60, kept)},
    };
    for (const auto& [block, expected] : cases) {
        const BlockDraft draft(block);
        EXPECT_EQ(draft.workoutBlock(), expected);
        // Filtering belongs to workoutBlock() alone, so a message beyond the end comes back once
        // the block is made longer.
        EXPECT_EQ(draft.cues, cues) << "the draft keeps every message";
        EXPECT_NE(BlockDraft(block), draft) << "two drafts of one block differ by id";
    }
}

// Fields are set by hand here, without a source block, to check what workoutBlock() alone does
// with them.
TEST(BlockDraftTest, IntervalDraftsBuildAPairOfSteadyBlocks)
{
    BlockDraft draft;
    draft.kind = EditableBlockKind::interval;
    draft.repeats = 0;
    draft.cadence = 100;
    draft.offCadence = 70;
    draft.cues = {cue(5, "push"), cue(40, "too late")};
    draft.offCues = {cue(2, "breathe")};
    draft.onDuration = 30;
    draft.offDuration = 20;
    // The powers 1.1 and 0.5 are the draft's defaults. The message at 40 is past the 30 s of work
    // and is left out, not carried over into the recovery.
    EXPECT_EQ(draft.workoutBlock(), WorkoutBlock::repeated(1, {WorkoutBlock::steady(30, 1.1, 100, {cue(5, "push")}),
                                                               WorkoutBlock::steady(20, 0.5, 70, {cue(2, "breathe")})}));
    // One repetition of 30 + 20 s, as the repeat count of 0 is raised to 1.
    EXPECT_EQ(draft.blockDuration(), 50);
    EXPECT_EQ(draft.deskSegments().size(), 2u) << "repeats 0 is one work and one recovery segment";
}

// Goes from steady to interval and back on one draft; the 1200 s at 0.88 must survive although the
// interval does not use them.
TEST(BlockDraftTest, KindChangesKeepTheOtherKindsValues)
{
    BlockDraft draft(WorkoutBlock::steady(1200, 0.88));
    draft.kind = EditableBlockKind::interval;
    // Nothing has set the interval fields yet, so the block comes from the defaults, 4 × 60 s at
    // 1.1 and 60 s at 0.5.
    EXPECT_EQ(draft.workoutBlock(), WorkoutBlock::repeated(4, {WorkoutBlock::steady(60, 1.1), WorkoutBlock::steady(60, 0.5)}));
    draft.kind = EditableBlockKind::steady;
    EXPECT_EQ(draft.workoutBlock(), WorkoutBlock::steady(1200, 0.88));
    draft.cadence = 90;
    draft.kind = EditableBlockKind::freeRide;
    EXPECT_EQ(draft.workoutBlock(), WorkoutBlock::freeRide(1200)) << "a free ride writes no cadence";
}

// Each case gives the block's length, the offset asked for and the offset stored.
TEST(BlockDraftTest, UpdatingAMessageRoundsAndKeepsItInsideTheBlock)
{
    struct Case {
        double duration;
        double offset;
        double stored;
    };
    // The limit is the last whole second before the end: 75 in 60 s becomes 59, and 200 in 90.2 s
    // becomes 90. The half in 12.5 rounds away from zero to 13. A block of 0.4 s leaves only
    // offset 0.
    for (const Case c : {Case {60, 75, 59}, Case {60, 12.5, 13}, Case {60, -3, 0}, Case {60, 0, 0}, Case {0.4, 10, 0},
                         Case {90.2, 200, 90}}) {
        BlockDraft draft(WorkoutBlock::steady(c.duration, 0.6, std::nullopt, {cue(1, "hi")}));
        draft.updateMessage(0, c.offset, std::nullopt);
        EXPECT_EQ(draft.messages(), (std::vector<WorkoutCue> {cue(c.stored, "hi")})) << c.duration << " " << c.offset;
    }
    // With one message, the indexes 1, -1 and 3 are all out of range, and neither its text nor its
    // offset may change. An update without an offset then replaces just the text.
    BlockDraft draft(WorkoutBlock::steady(60, 0.6, std::nullopt, {cue(1, "hi")}));
    draft.updateMessage(1, 5.0, "ignored");
    draft.updateMessage(-1, 5.0, "ignored");
    draft.removeMessage(3);
    draft.updateMessage(0, std::nullopt, "new text");
    EXPECT_EQ(draft.cues, (std::vector<WorkoutCue> {cue(1, "new text")}));
    draft.removeMessage(0);
    EXPECT_TRUE(draft.cues.empty());
}

TEST(BlockDraftTest, IntervalMessagesLiveOnOneRepetitionsTimeLine)
{
    BlockDraft draft(WorkoutBlock::repeated(3, {WorkoutBlock::steady(30, 1.2, std::nullopt, {cue(10, "work")}),
                                                WorkoutBlock::steady(30, 0.5, std::nullopt, {cue(5, "rest")})}));
    // The recovery's message at 5 follows 30 s of work and so reads 35.
    EXPECT_EQ(draft.messages(), (std::vector<WorkoutCue> {cue(10, "work"), cue(35, "rest")}));
    // 45 is past the 30 s of work, so the message changes part and is stored as 45 - 30 = 15. It
    // stays ahead of the one at 5 because the split keeps the list's order.
    draft.updateMessage(0, 45.0, std::nullopt);
    EXPECT_TRUE(draft.cues.empty());
    EXPECT_EQ(draft.offCues, (std::vector<WorkoutCue> {cue(15, "work"), cue(5, "rest")})) << "kept in place, not sorted";
    EXPECT_EQ(draft.messages(), (std::vector<WorkoutCue> {cue(45, "work"), cue(35, "rest")}));
    // 29 is the last whole second of work, while 59 falls into the recovery as 29.
    draft.setMessages({cue(0, "first"), cue(59, "last"), cue(29, "edge")});
    EXPECT_EQ(draft.cues, (std::vector<WorkoutCue> {cue(0, "first"), cue(29, "edge")}));
    EXPECT_EQ(draft.offCues, (std::vector<WorkoutCue> {cue(29, "last")}));
    draft.updateMessage(1, 500.0, std::nullopt);
    EXPECT_EQ(draft.messages()[2].offset, 59) << "limited to the repetition's span less a second";
}

TEST(BlockDraftTest, TitlesSummariesAndSegmentsNameEachKind)
{
    BlockDraft steady(WorkoutBlock::steady(1200, 0.9, 95));
    // The watts are FTP fractions of the number passed in: 0.9 of 250 is 225, and the ramp's 0.5
    // and 0.9 of 200 are 100 and 180.
    EXPECT_EQ(steady.deskTitle(), "Steady");
    EXPECT_EQ(steady.deskSummary(250), "20:00 at 225 W · 90% · 95 rpm");
    BlockDraft ramp(WorkoutBlock::ramp(300, 0.5, 0.9, RampKind::cooldown));
    EXPECT_EQ(ramp.deskTitle(), "Cool-down");
    EXPECT_EQ(ramp.deskSummary(200), "5:00 · 100 W → 180 W");
    BlockDraft intervals;
    intervals.kind = EditableBlockKind::interval;
    EXPECT_EQ(intervals.deskTitle(), "Intervals");
    EXPECT_EQ(intervals.deskSummary(250), "4 × 1:00 at 275 W · 1:00 at 125 W");
    EXPECT_EQ(BlockDraft(WorkoutBlock::freeRide(600)).deskSummary(250), "10:00 · no target");
    EXPECT_EQ(BlockDraft(WorkoutBlock::freeRide(600)).deskTitle(), "Free ride");

    // Four repetitions of 120 s give eight pieces, work at even indexes and recovery at odd ones.
    // Index 2 is the second work part, from 120; index 7 is the last recovery, from 3 × 120 + 60 =
    // 420.
    const std::vector<DeskSegment> segments = intervals.deskSegments();
    ASSERT_EQ(segments.size(), 8u);
    EXPECT_EQ(segments[2], (DeskSegment {120, 180, 1.1, 1.1, 0}));
    EXPECT_EQ(segments[7], (DeskSegment {420, 480, 0.5, 0.5, 1}));
    EXPECT_EQ(ramp.deskSegments(), (std::vector<DeskSegment> {{0, 300, 0.5, 0.9, 0}}));
    EXPECT_EQ(BlockDraft(WorkoutBlock::freeRide(60)).deskSegments(), (std::vector<DeskSegment> {{0, 60, std::nullopt, std::nullopt, 0}}));

    // The sequence lays the drafts end to end: 1 + 8 + 1 pieces, with the steady block starting
    // after 300 + 480 = 780 s and ending 1200 s later. Its last field is still 0, so that field
    // does not count blocks.
    const auto all = DeskSegment::sequence({ramp, intervals, steady});
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[1].start, 300);
    EXPECT_EQ(all.back(), (DeskSegment {780, 1980, 0.9, 0.9, 0}));
    EXPECT_TRUE(DeskSegment::sequence({}).empty());
}

// The blocks differ in kind and length, so a swapped order would fail the comparison.
TEST(BlockDraftTest, WorkoutsFromDraftsKeepTheOrderAndHaveNoAuthor)
{
    const std::vector<BlockDraft> drafts {BlockDraft(WorkoutBlock::steady(60, 0.5)), BlockDraft(WorkoutBlock::freeRide(30))};
    const Workout workout = workoutFromDrafts("Name", std::nullopt, drafts);
    EXPECT_EQ(workout.name, "Name");
    EXPECT_FALSE(workout.author);
    EXPECT_FALSE(workout.description);
    EXPECT_EQ(workout.blocks, (std::vector<WorkoutBlock> {WorkoutBlock::steady(60, 0.5), WorkoutBlock::freeRide(30)}));
}

} // namespace
} // namespace tarvik
