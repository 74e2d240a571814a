// The editor page's models over a session: inspector edits as keyed undo steps, the number
// fields' commits and steps, messages, and the timeline's drags and drops, each one undo step.
#include "editor/page/DeskEditorPageModel.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LocalUserWorkoutsRepository.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Each test gets an empty in-memory workout store, a fresh session and a page at an FTP of 250 W,
// so 1 % of FTP is 2.5 W in the expected numbers.
class DeskEditorPageModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The repository and the session share one manual clock. Time stands still until a test
        // advances it, so whether two edits merge into one undo step does not depend on how fast
        // the test runs.
        session = std::make_shared<WorkoutEditorSession>(
            std::make_shared<LocalUserWorkoutsRepository>(std::make_shared<InMemoryKeyValueStore>(), clock), nullptr,
            std::nullopt, WorkoutEditorRequest {}, clock);
        page = std::make_unique<DeskEditorPageModel>(session, 250, TrainingZoneSet::power(250, Date()));
    }
    QString selected() const { return page->block().id; }
    // Looks the block up by its place in the present order, so after a move, a drop or a removal
    // the same index can be another block. An index past the end throws from `at`.
    const BlockDraft& draft(int i = 0) const { return session->drafts().at(static_cast<std::size_t>(i)); }

    // Declared first because SetUp hands it to the repository and the session; members are
    // destroyed in reverse order, so the page goes first and the clock last.
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<WorkoutEditorSession> session;
    std::unique_ptr<DeskEditorPageModel> page;
};

TEST_F(DeskEditorPageModelTest, InspectorEditsAreKeyedUndoSteps)
{
    page->addPreset(1); // steady 5:00 at 75 %
    const QString id = selected();
    EXPECT_EQ(page->block().position, QStringLiteral("Block 1 of 1"));
    EXPECT_EQ(page->numberText(id, "duration"), QStringLiteral("5:00"));
    // A bare number is read as minutes: "2" becomes 2:00, which is 120 s.
    EXPECT_EQ(page->commitNumber(id, "duration", "2"), QStringLiteral("2:00"));
    EXPECT_EQ(page->commitNumber(id, "duration", "soon"), QStringLiteral("2:00")) << "unreadable text keeps the value";
    // One step of a duration is 15 s, so 120 becomes 135. It carries the same block and key as the
    // typed commit and the clock has not moved, so both share one undo step.
    page->stepNumber(id, "duration", 1);
    EXPECT_EQ(draft().duration, 135);
    EXPECT_EQ(session->undoStack().size(), 2u) << "the add, then one duration step within a second";
    clock->advance(1.0);
    // The typed percent is rounded before it is stored: 87.4 becomes 87, and 87 % of 250 W is
    // 217.5, shown as 218 W.
    EXPECT_EQ(page->commitPercent(id, "power", "87.4"), QStringLiteral("87"));
    EXPECT_EQ(page->wattsText(id, "power"), QStringLiteral("218"));
    // Watts are stored as a share of FTP, 300 / 250 = 1.2. The percent and the watts field write
    // the same value under the same key, so the two commits add one undo step together.
    EXPECT_EQ(page->commitWatts(id, "power", "300"), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(draft().powerFTP, 1.2);
    EXPECT_EQ(session->undoStack().size(), 3u) << "power edits merge under their own key";

    page->setField(id, "kind", "interval");
    page->setField(id, "kind", "interval");
    EXPECT_EQ(session->undoStack().size(), 4u) << "picking the chosen kind again adds nothing";
    // Changing the kind leaves the values of the other kinds in the draft, so the trip through
    // interval loses neither the 135 s nor the 1.2.
    page->setField(id, "kind", "steady");
    EXPECT_EQ(draft().duration, 135) << "back to steady, its values are back";
    EXPECT_DOUBLE_EQ(draft().powerFTP, 1.2);

    page->setCadenceOn(id, true);
    EXPECT_EQ(draft().cadence, 90);
    // The expected text works out to "97 rpm": a typed cadence is kept as it is and not pulled to
    // a multiple of 5.
    EXPECT_EQ(page->commitNumber(id, "cadence", "97"), QStringLiteral("95 rpm").replace("95", "97"));
    page->setCadenceOn(id, false);
    EXPECT_FALSE(draft().cadence);
    // Switching cadence off clears the value, so switching it on again starts from 90 and not from
    // the 97 typed before.
    page->setCadenceOn(id, true);
    EXPECT_EQ(draft().cadence, 90);

    const auto steps = session->undoStack().size();
    // The removal is itself one undo step, the only one expected here. `id` still names the
    // removed block, so the write after it finds no target.
    session->remove(draft().id);
    page->setField(id, "duration", 600.0);
    EXPECT_EQ(session->undoStack().size(), steps + 1) << "an edit of a deleted block is dropped";
}

TEST_F(DeskEditorPageModelTest, TypedTextCommitsToTheBlockItWasTypedFor)
{
    page->addPreset(1);
    const QString first = selected();
    // Adding a block selects it, so from here the selection and `first` are different blocks.
    page->addPreset(4);
    EXPECT_NE(selected(), first);
    // The id passed in decides the target, not the selection: 7:30 is 450 s on the first block,
    // while the selected second one keeps its 480 s.
    page->commitNumber(first, "duration", "7:30");
    EXPECT_EQ(draft(0).duration, 450);
    EXPECT_EQ(draft(1).duration, 480);
}

TEST_F(DeskEditorPageModelTest, MessagesAreAddedTimedWrittenAndDeleted)
{
    page->addPreset(2); // intervals 4 × 1′ / 1′
    const QString id = selected();
    EXPECT_EQ(page->block().messageNote,
              QStringLiteral("Text riders see on screen at a set time in this block."));
    page->addMessage(id);
    page->addMessage(id);
    // The preset and the two messages are three steps although the clock stood still between them.
    EXPECT_EQ(session->undoStack().size(), 3u) << "adds never merge";
    page->setMessageText(id, 0, "Go");
    // A pause of 0.3 s is still short enough for the second text to merge with the first.
    clock->advance(0.3);
    page->setMessageText(id, 0, "Go hard");
    EXPECT_EQ(session->undoStack().size(), 4u) << "typing into one message is one step";
    // Past the work part the message follows the work messages, so row 0 now shows the other.
    EXPECT_EQ(page->commitNumber(id, "message0Time", "1:30"), QStringLiteral("0:00"));
    // 1:30 is 90 s, beyond the 60 s of work, so the message changes lists. Rows list the work
    // messages first, which is why the one just edited is now row 1.
    EXPECT_EQ(draft().offCues.size(), 1u) << "past the work part it moves to the recovery";
    EXPECT_EQ(page->block().messageNote,
              QStringLiteral("Shown on every repeat, timed from the start of the work part."));
    // A repeat lasts 60 + 60 = 120 s and a message must start inside it, so 5:00 is cut to 119 s,
    // shown as 1:59.
    EXPECT_EQ(page->commitNumber(id, "message1Time", "5:00"), QStringLiteral("1:59"));
    // Removes the work message at 0:00; the recovery message then moves up from row 1 to row 0.
    page->deleteMessage(id, 0);
    const QList<DeskEditorMessage> messages = page->block().messages;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].time, QStringLiteral("1:59"));
}

TEST_F(DeskEditorPageModelTest, TimelineDragsAreOneUndoStepEach)
{
    auto* timeline = page->timeline();
    timeline->setWidth(1840);
    timeline->setHeight(356); // 1 pt a second over 30 minutes
    page->addPreset(1);
    page->addPreset(1);
    page->addPreset(1);
    const auto before = session->undoStack().size();
    const QString second = QString::fromStdString(draft(1).id.toString());
    timeline->dragBlock(second, 300);
    // The left gutter takes 40 pt, so x 189 is second 149, just before the first block's middle at
    // 150. The earlier x 300 is second 260, still after it.
    timeline->dragBlock(second, 189);
    EXPECT_EQ(session->index(draft(0).id), 0);
    EXPECT_EQ(QString::fromStdString(draft(0).id.toString()), second) << "past the first block's middle it swaps";
    timeline->endDrag();
    // The first call has already cleared the saved drafts, so this one records nothing.
    timeline->endDrag();
    EXPECT_EQ(session->undoStack().size(), before + 1);

    timeline->clickBlock(second);
    ASSERT_FALSE(timeline->handles().isEmpty());
    timeline->dragHandle("duration", 7, 0);
    EXPECT_EQ(draft(0).duration, 300) << "7 s rounds to no 15 s step";
    // The distance counts from the start of the drag, not from the last call: 300 + 8 = 308 s
    // snaps to 315, where 307 s snapped back to 300.
    timeline->dragHandle("duration", 8, 0);
    EXPECT_EQ(draft(0).duration, 315);
    // No endDrag comes between the two handles, so the duration and the power change belong to one
    // drag and one undo step. A negative dy is a move upwards.
    timeline->dragHandle("power", 0, -150);
    timeline->dragHandle("power", 0, -1000);
    EXPECT_DOUBLE_EQ(draft(0).powerFTP, 1.3) << "never past the frozen ceiling";
    timeline->endDrag();
    EXPECT_EQ(session->undoStack().size(), before + 2);
    // Takes back the whole drag, so all three blocks are 300 s again for the drop positions below.
    session->undo();
    EXPECT_EQ(draft(0).duration, 300);

    // Second 451 is just past the second block's middle at 450, so the slot is the one after it.
    // The marker stands at that block's end, 40 + 600 = 640.
    timeline->dragOver(40 + 450 + 1);
    EXPECT_EQ(timeline->dropSlot(), 2);
    EXPECT_DOUBLE_EQ(timeline->dropX(), 640);
    // A refused text still ends the drag over the timeline, so the marker goes away too.
    EXPECT_FALSE(timeline->drop("not a block", 100));
    EXPECT_EQ(timeline->dropSlot(), -1);
    EXPECT_TRUE(timeline->drop("velmora-block:5", 41));
    EXPECT_EQ(draft(0).kind, EditableBlockKind::freeRide) << "over the left half of the first block";
    EXPECT_EQ(session->selection(), draft(0).id);
}

TEST_F(DeskEditorPageModelTest, KeysAndTheMenu)
{
    page->addPreset(1);
    page->addPreset(3);
    // Keys act on the selected block, here the ramp added last; with Shift the arrow changes its
    // low power.
    EXPECT_TRUE(page->handleKey(Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_DOUBLE_EQ(draft(1).powerLowFTP, 0.55);
    EXPECT_TRUE(page->handleKey(Qt::Key_Left, Qt::AltModifier));
    EXPECT_EQ(draft(0).kind, EditableBlockKind::ramp);
    EXPECT_TRUE(page->handleKey(Qt::Key_Escape, Qt::NoModifier));
    // The first Escape cleared the selection. With none left, Escape and Delete have nothing to
    // act on and report the key as unused.
    EXPECT_FALSE(page->handleKey(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(page->handleKey(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_FALSE(page->handleKey(Qt::Key_A, Qt::NoModifier));
    const QString first = QString::fromStdString(draft(0).id.toString());
    const QList<DeskBlockMenuEntry> menu = page->timeline()->menu(first);
    ASSERT_EQ(menu.size(), 4);
    EXPECT_FALSE(menu[1].enabled) << "no move left for the first block";
    EXPECT_TRUE(menu[2].enabled);
    page->timeline()->perform(first, "delete");
    EXPECT_EQ(session->drafts().size(), 1u);
    // The id text outlives its block; a block that is gone still gets a full menu, with its
    // entries disabled.
    EXPECT_FALSE(page->timeline()->menu(first)[0].enabled);
}

TEST_F(DeskEditorPageModelTest, ThePalettesStartersAndZoneRowsAreWhatTheTilesAndChipsShow)
{
    const QList<DeskEditorPreset> presets = page->presets();
    ASSERT_EQ(presets.size(), 6);
    for (int i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].index, i);
        EXPECT_EQ(presets[i].digit, i + 1) << "Alt and the tile's place add it";
        // Each accepted payload also adds a block to the session; `presets` is a list taken
        // earlier, so the loop is not affected.
        EXPECT_TRUE(page->dropPayload(presets[i].payload)) << "its drag carries a payload the profile takes";
        EXPECT_FALSE(presets[i].segments.isEmpty());
    }
    EXPECT_EQ(presets[1].tooltip, QStringLiteral("Add steady (Alt+2), or drag it onto the profile"));
    EXPECT_EQ(presets[1].accessible, QStringLiteral("Add Steady, ") + presets[1].detail);
    const DeskShapeSegment freeRide = presets[5].segments.first();
    EXPECT_LT(freeRide.low, 0) << "the free ride's shape has no power";

    const QList<DeskEditorStarter> starters = page->starters();
    ASSERT_EQ(starters.size(), 4);
    EXPECT_EQ(starters[0].tooltip, QStringLiteral("Start from ") + starters[0].title.toLower());
    EXPECT_GT(starters[0].segments.size(), 1) << "a starter draws its whole workout";

    const QList<DeskEditorZoneChip> chips = page->zoneChips();
    ASSERT_EQ(chips.size(), 6) << "seven zones, six chips";
    EXPECT_EQ(chips[0].label, QStringLiteral("Z1"));
    // Zones count from 0 in the code and from 1 in the labels: chip 1 is zone 1, labelled Z2.
    EXPECT_TRUE(chips[1].help.startsWith(page->zoneName(1) + QStringLiteral(" · "))) << chips[1].help.toStdString();
    EXPECT_EQ(chips[1].accessible, QStringLiteral("Set to ") + page->zoneName(1));

    EXPECT_EQ(page->kinds().size(), 4);
    EXPECT_EQ(page->kinds()[0].value, QStringLiteral("steady"));
    EXPECT_EQ(page->sliderCuts().first(), 0.0);
    EXPECT_EQ(page->sliderCuts().last(), 2.0);
}

TEST_F(DeskEditorPageModelTest, TheZoneBarWaitsForABlockAndTheTimelineTellsEachBlock)
{
    EXPECT_TRUE(page->zoneSegments().isEmpty()) << "no blocks, no time in zones";
    EXPECT_TRUE(page->block().id.isEmpty()) << "no block selected";
    page->addPreset(1);
    page->addPreset(2);
    const QList<DeskZoneShare> zones = page->zoneSegments();
    ASSERT_FALSE(zones.isEmpty());
    double shares = 0;
    for (const DeskZoneShare& zone : zones)
        shares += zone.share;
    // The shares are fractions of the whole and are summed as doubles, hence the tolerance.
    EXPECT_NEAR(shares, 1.0, 1e-9);

    auto* timeline = page->timeline();
    timeline->setWidth(40 + 900);
    timeline->setHeight(300);
    const QList<DeskTimelineBlock> blocks = timeline->blocks();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[1].id, page->block().id);
    EXPECT_TRUE(blocks[1].selected) << "the added block is selected";
    EXPECT_FALSE(blocks[0].selected);
    EXPECT_EQ(blocks[0].accessible, QStringLiteral("Block 1, Steady"));
    // Neighbours may meet or overlap by less than 1 pt, which leaves room for rounding.
    EXPECT_LT(blocks[0].x + blocks[0].width, blocks[1].x + 1);
    EXPECT_FALSE(timeline->handles().isEmpty());
    timeline->clickBackground();
    EXPECT_TRUE(timeline->handles().isEmpty()) << "handles only for a selected block";
}

} // namespace
} // namespace tarvik
