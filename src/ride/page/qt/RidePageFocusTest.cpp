/*
 * Checks the focus object a ride page shares, from clicks and hovers through to the signals they
 * cause. The helpers build steps and blocks by hand, and signal spies count notifications, so a
 * redundant signal fails a test as surely as a wrong value. The last test calls RidePageSelection
 * directly for the selections that do not come from a click.
 */
#include "ride/page/qt/RidePageFocus.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideBlock block(int start, int end, std::optional<int> target)
{
    RideBlock b;
    b.start = start;
    b.end = end;
    // Numbers follow the start second, so blocks with different starts get different numbers.
    b.number = start + 1;
    b.targetFromWatts = target;
    b.targetToWatts = target;
    b.averageTargetWatts = target;
    return b;
}

RideStep step(RideStep::Kind kind, int start, int end, std::optional<int> target)
{
    RideStep s;
    s.kind = kind;
    s.start = start;
    s.end = end;
    s.targetFromWatts = target;
    // Only a work step is numbered; the title "Interval 1" expected below relies on it.
    s.number = kind == RideStep::Kind::work ? std::optional<int>(1) : std::nullopt;
    return s;
}

TEST(RidePageFocusTest, PickingBlocksSelectsStepsAndUnselects)
{
    // Two steps cover the first two blocks and leave 200 to 300 uncovered, so a click there has to
    // fall back to the block itself.
    RidePageFocus focus({step(RideStep::Kind::work, 0, 100, 250), step(RideStep::Kind::recovery, 100, 200, 120)},
                        {block(0, 100, 250), block(100, 200, 120), block(200, 300, 150)});
    QSignalSpy spy(&focus, &RidePageFocus::selectionChanged);
    focus.pick(50);
    ASSERT_TRUE(focus.selection());
    EXPECT_EQ(focus.selection()->kind, RidePageSelection::Kind::step);
    EXPECT_EQ(focus.selection()->title, std::optional<std::string>("Interval 1"));
    EXPECT_EQ(focus.selection()->targetWatts, std::optional<int>(250));
    // Second 60 lies in the step already selected at 50, so this click clears it.
    focus.pick(60);
    EXPECT_FALSE(focus.selection());
    focus.pick(150);
    EXPECT_EQ(focus.selection()->targetWatts, std::nullopt); // a recovery carries no target
    focus.pick(250);
    EXPECT_EQ(focus.selection()->kind, RidePageSelection::Kind::block);
    EXPECT_EQ(focus.selection()->targetWatts, std::optional<int>(150));
    focus.setSelection(RidePageSelection {RidePageSelection::Kind::range, {200, 300}, std::nullopt, std::nullopt});
    focus.pick(210); // a click on the block of a dragged range clears it
    EXPECT_FALSE(focus.selection());
    // Five clicks and one direct setSelection each changed the selection, which makes six signals.
    EXPECT_EQ(spy.count(), 6);

    // When the ride has no steps and just one block, a click selects nothing.
    RidePageFocus single({}, {block(0, 100, 200)});
    single.pick(50);
    EXPECT_FALSE(single.selection());
}

TEST(RidePageFocusTest, LitStepHoverAndNotifications)
{
    RidePageFocus focus({step(RideStep::Kind::work, 0, 100, 250), step(RideStep::Kind::recovery, 100, 200, 120)}, {});
    QSignalSpy hover(&focus, &RidePageFocus::hoverSecondChanged);
    focus.setHoverSecond(150);
    // The repeated value must not emit again, so the count stays at one.
    focus.setHoverSecond(150);
    EXPECT_EQ(hover.count(), 1);
    // Second 150 falls in the recovery step, and the id returned is that step's start, 100.
    EXPECT_EQ(focus.litStepID(), std::optional<int>(100));
    focus.setHighlight(std::vector<RideSecondRange> {{0, 100}});
    // A single lit range goes before the hover, which is still at 150.
    EXPECT_EQ(focus.litStepID(), std::optional<int>(0));
    focus.setHighlight(std::vector<RideSecondRange> {{0, 100}, {100, 200}});
    // Two lit ranges single out no step, so the answer returns to the one under the hover.
    EXPECT_EQ(focus.litStepID(), std::optional<int>(100));
    EXPECT_EQ(focus.litRanges(false)->size(), 2u);
    focus.setHighlight(std::nullopt);
    focus.setSelection(RidePageSelection::ofStep(focus.steps()[0]));
    // The selection's range counts as lit only when the caller asks for it and no highlight is
    // set.
    EXPECT_FALSE(focus.litRanges(false));
    EXPECT_EQ(focus.litRanges(true)->front(), (RideSecondRange {0, 100}));
}

TEST(RidePageFocusTest, NamingBlocksRetitlesOnlyASelectedBlock)
{
    RidePageFocus focus({}, {block(0, 100, 250), block(100, 200, 120)});
    QSignalSpy blocks(&focus, &RidePageFocus::blocksChanged);
    // With no workout and no labels the blocks come out equal, so nothing is emitted.
    focus.name(std::nullopt, std::nullopt);
    EXPECT_EQ(blocks.count(), 0);
    // This is a copy: blocks() returns a const reference, and the edited list has to go back
    // through setBlocks.
    auto titled = focus.blocks();
    titled[0].planLabel = "Old";
    focus.setBlocks(titled);
    // The focus has no steps, so this selects a block, the one kind of selection that name()
    // re-titles.
    focus.pick(50);
    EXPECT_EQ(focus.selection()->title, std::optional<std::string>("Old"));
    focus.name(std::nullopt, std::nullopt); // the label is cleared, so the selection is re-titled
    EXPECT_EQ(focus.selection()->title, std::optional<std::string>(focus.blocks()[0].title()));
}

TEST(RidePageFocusTest, InitialAndClimbSelections)
{
    EXPECT_FALSE(RidePageSelection::initial({step(RideStep::Kind::recovery, 0, 10, std::nullopt)}));
    // Of the two work steps the 300 watt one is chosen, not the first; the cool-down after it is
    // passed over.
    const auto initial = RidePageSelection::initial({step(RideStep::Kind::work, 0, 10, 200), step(RideStep::Kind::work, 20, 30, 300),
                                                     step(RideStep::Kind::coolDown, 30, 40, std::nullopt)});
    EXPECT_EQ(initial->range, (RideSecondRange {20, 30}));
    ClimbEffort effort;
    effort.climb.startMeters = 12340;
    // The top lies before the foot here, and the range still covers one second, 100 to 101. The
    // title rounds 12340 metres to km 12.3.
    effort.footRecordIndex = 100;
    effort.topRecordIndex = 90;
    const auto climb = RidePageSelection::climb(effort);
    EXPECT_EQ(climb.title, std::optional<std::string>("Climb at km 12.3"));
    EXPECT_EQ(climb.range, (RideSecondRange {100, 101}));
    EXPECT_EQ(climb.kind, RidePageSelection::Kind::climb);
}

} // namespace
} // namespace tarvik
