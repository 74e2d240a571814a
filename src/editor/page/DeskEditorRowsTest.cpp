// The rows the editor page hands its views: the small shapes' pieces, a block's context menu and
// the selected block as the inspector reads it.
#include "editor/BlockDraft.h"
#include "editor/page/DeskBlockMenuEntry.h"
#include "editor/page/DeskEditorBlock.h"
#include "editor/page/DeskShapeSegment.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskShapeSegmentTest, AFreeRideHasNoPowerBothWaysAndALimitKeepsTheFirstPieces)
{
    // A ramp, a free ride without powers and a steady piece of part 1, so that each conversion has
    // something to keep or to lose.
    const std::vector<DeskSegment> profile {{0, 60, 0.5, 0.9, 0}, {60, 120, std::nullopt, std::nullopt, 0}, {120, 180, 1.1, 1.1, 1}};
    const QList<DeskShapeSegment> shapes = DeskShapeSegment::of(profile);
    ASSERT_EQ(shapes.size(), 3);
    EXPECT_EQ(shapes[0], (DeskShapeSegment {0, 60, 0.5, 0.9}));
    // A missing power is written as -1, since the shape holds plain numbers; a real power is never
    // negative, so the two cannot be confused.
    EXPECT_EQ(shapes[1], (DeskShapeSegment {60, 120, -1, -1}));
    // Back to pieces: the free ride again, the part dropped (the drawing does not tell it).
    EXPECT_EQ(shapes[1].segment(), (DeskSegment {60, 120, std::nullopt, std::nullopt, 0}));
    EXPECT_EQ(shapes[2].segment(), (DeskSegment {120, 180, 1.1, 1.1, 0}));
    // The limit cuts from the end: of three pieces, the ramp and the free ride stay.
    EXPECT_EQ(DeskShapeSegment::of(profile, 2).size(), 2);
    // The low power of 0.5 is given up as well, because a piece needs both ends to be drawn with
    // power.
    EXPECT_EQ((DeskShapeSegment {0, 10, 0.5, -1}).segment().low, std::nullopt) << "one power missing is a free ride";
}

TEST(DeskBlockMenuEntryTest, ABlockMovesOnlyTowardsANeighbourAndAGoneBlockHasNothingToChoose)
{
    struct Case {
        std::optional<int> index;
        int count;
        std::vector<bool> enabled; // duplicate, move left, move right, delete
    };
    // A move left needs an index above 0 and a move right needs index + 1 below the count: at
    // index 2 of 3, 2 + 1 = 3 leaves no way right. A lone block can move neither way, yet can be
    // duplicated and deleted.
    const Case cases[] = {
        {0, 1, {true, false, false, true}},
        {0, 3, {true, false, true, true}},
        {1, 3, {true, true, true, true}},
        {2, 3, {true, true, false, true}},
        {std::nullopt, 3, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The menu has four entries in every case; a command that does not apply is disabled, not
        // left out, so the places stay fixed.
        const QList<DeskBlockMenuEntry> menu = DeskBlockMenuEntry::of(c.index, c.count);
        ASSERT_EQ(menu.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(menu[i].enabled, c.enabled[static_cast<std::size_t>(i)]) << c.index.value_or(-1) << " of " << c.count << ", entry " << i;
    }
    const QList<DeskBlockMenuEntry> menu = DeskBlockMenuEntry::of(0, 2);
    EXPECT_EQ(menu[0].action, QStringLiteral("duplicate"));
    EXPECT_EQ(menu[3].action, QStringLiteral("delete"));
    EXPECT_TRUE(menu[3].destructive);
    EXPECT_FALSE(menu[0].destructive);
}

TEST(DeskEditorBlockTest, TheNoteTellsWhereMessagesGoAndTheTileShowsFourPiecesAtMost)
{
    BlockDraft steady;
    steady.duration = 600;
    // The arguments after the draft are the index from 0, the block count, the zone and the
    // revision. Index 1 of 5 reads "Block 2 of 5", and 600 s reads "10:00".
    DeskEditorBlock block = DeskEditorBlock::of(steady, 1, 5, 2, 7);
    EXPECT_EQ(block.id, QString::fromStdString(steady.id.toString()));
    EXPECT_EQ(block.position, QStringLiteral("Block 2 of 5"));
    EXPECT_EQ(block.total, QStringLiteral("10:00"));
    EXPECT_EQ(block.kind, QStringLiteral("steady"));
    EXPECT_EQ(block.zone, 2);
    EXPECT_EQ(block.revision, 7);
    EXPECT_FALSE(block.cadenceOn);
    EXPECT_EQ(block.messageNote, QStringLiteral("Text riders see on screen at a set time in this block."));

    steady.cues = {{30, "Settle in"}};
    // The note depends on the messages as well as the kind: the hint shown without messages
    // disappears once a steady block has one.
    block = DeskEditorBlock::of(steady, 0, 1, 0, 0);
    ASSERT_EQ(block.messages.size(), 1);
    EXPECT_EQ(block.messages[0], (DeskEditorMessage {0, QStringLiteral("0:30"), QStringLiteral("Settle in")}));
    EXPECT_EQ(block.messageNote, QString()) << "a steady block's messages need no note";

    BlockDraft intervals;
    intervals.kind = EditableBlockKind::interval;
    intervals.repeats = 6;
    // With a message present, an interval block explains its timing, because the one cue comes up
    // in each of the six repeats.
    intervals.cues = {{10, "Go"}};
    block = DeskEditorBlock::of(intervals, 0, 1, 4, 0);
    EXPECT_EQ(block.messageNote, QStringLiteral("Shown on every repeat, timed from the start of the work part."));
    EXPECT_EQ(block.segments.size(), 4) << "six repeats draw as their first four pieces";
}

} // namespace
} // namespace tarvik
