// The editor session as command sequences: inserts, deletes, moves, resizes, kind changes to
// repeats and repeats opened from nested workouts, each with its undo and redo, the keyed
// merging of edits less than a second apart, the selection rules, the keys, readings and texts.
#include "editor/session/WorkoutEditorSession.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LocalUserWorkoutsRepository.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

// One short text per block: kind, seconds and powers, so lists compare at a glance.
std::string sig(const BlockDraft& d)
{
    // std::to_string writes six decimals, so trailing zeros are cut and then a bare point: 300
    // goes from "300.000000" over "300." to "300", and 0.5 stays "0.5". The point stops the cut,
    // which is why the zeros of 300 itself survive. Differences below a millionth disappear, which
    // hides rounding noise in the powers.
    auto n = [](double v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    switch (d.kind) {
    case EditableBlockKind::steady: return "S" + n(d.duration) + "@" + n(d.powerFTP);
    case EditableBlockKind::ramp: return "R" + n(d.duration) + "@" + n(d.powerLowFTP) + "-" + n(d.powerHighFTP);
    case EditableBlockKind::interval:
        return "I" + std::to_string(d.repeats) + "x" + n(d.onDuration) + "@" + n(d.onPowerFTP) + "/" + n(d.offDuration) + "@" + n(d.offPowerFTP);
    case EditableBlockKind::freeRide: return "F" + n(d.duration);
    }
    return "?";
}

using Sigs = std::vector<std::string>;

Sigs sigs(const std::vector<BlockDraft>& drafts)
{
    Sigs out;
    for (const BlockDraft& d : drafts)
        out.push_back(sig(d));
    return out;
}

// Builds the item through builtIn() and then sets the visibility on the result, so a test can open
// a private, link or public workout. The notes are the same for each item.
CatalogWorkout catalog(std::string id, std::string name, std::vector<WorkoutBlock> blocks,
                       WorkoutVisibility visibility = WorkoutVisibility::public_)
{
    Workout workout;
    workout.name = std::move(name);
    workout.description = "Notes";
    workout.blocks = std::move(blocks);
    CatalogWorkout item = CatalogWorkout::builtIn(std::move(id), workout);
    item.visibility = visibility;
    return item;
}

class WorkoutEditorSessionTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // Passes no library writer and no identity, so these sessions work locally. The session gets
    // the fixture's clock, and advancing that clock is what moves a test past the merge window.
    std::unique_ptr<WorkoutEditorSession> open(WorkoutEditorRequest request = {})
    {
        return std::make_unique<WorkoutEditorSession>(repository, nullptr, std::nullopt, request, clock);
    }
    // Opens the blocks as an edit of an existing workout called "Mine", so the session starts with
    // an empty undo stack and without changes, unlike a duplicate.
    std::unique_ptr<WorkoutEditorSession> withBlocks(std::vector<WorkoutBlock> blocks)
    {
        return open({Uuid::random(), catalog("user:1", "Mine", std::move(blocks)), std::nullopt});
    }
    // A field edit as the inspector makes it: write the drafts, then record with the key.
    static void edit(WorkoutEditorSession& s, int index, const std::string& field, const std::function<void(BlockDraft&)>& change)
    {
        // The old list must be copied before setDrafts(), which writes without recording; record()
        // then compares it with the current list and pushes it. The key joins block id and field
        // name, so edits of another field or block do not merge with this one.
        const auto before = s.drafts();
        auto list = before;
        change(list[static_cast<std::size_t>(index)]);
        s.setDrafts(list);
        s.record(before, WorkoutEditorSession::key(list[static_cast<std::size_t>(index)].id, field));
    }

    // Declared before the repository because members are initialised in this order and the
    // repository's initialiser takes the clock.
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<UserWorkoutsRepository> repository =
        std::make_shared<LocalUserWorkoutsRepository>(std::make_shared<InMemoryKeyValueStore>(), clock);
};

TEST_F(WorkoutEditorSessionTest, CommandSequencesUndoAndRedoStepByStep)
{
    using Step = std::function<void(WorkoutEditorSession&, ManualScheduler&)>;
    struct Case {
        const char* name;
        std::vector<WorkoutBlock> start;
        std::vector<Step> steps;
        // The block lists after all steps and after each undo, back to the start.
        std::vector<Sigs> undone;
    };
    // Ids are looked up when a step runs, not when the table is built, since the drafts get their
    // ids only once the session is open.
    const auto second = [](WorkoutEditorSession& s) { return s.drafts().at(1).id; };
    const std::vector<WorkoutBlock> three {WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(600, 0.7),
                                           WorkoutBlock::steady(900, 0.9)};
    // In each row, undone[0] is the list after all steps and the last entry is the start, so a row
    // with n lists expects n - 1 undo steps however many commands ran. In the move row the first
    // two moves are 0.5 s apart and share a step; the third comes a full second later and gets its
    // own. Three commands thus leave two steps and three lists. The insert at 99 shows that a
    // position past the end appends.
    const std::vector<Case> cases {
        {"inserts from presets",
         {},
         {[](auto& s, auto&) { s.add(DeskBlockPreset::steady); }, [](auto& s, auto&) { s.add(DeskBlockPreset::ramp, 0); },
          [](auto& s, auto&) { s.add(DeskBlockPreset::freeRide, 99); }},
         {{"R300@0.5-0.9", "S300@0.75", "F600"}, {"R300@0.5-0.9", "S300@0.75"}, {"S300@0.75"}, {}}},
        {"an insert after the selected block",
         three,
         {[&](auto& s, auto&) { s.setSelection(second(s)); }, [](auto& s, auto&) { s.add(DeskBlockPreset::warmup); }},
         {{"S300@0.5", "S600@0.7", "R600@0.45-0.75", "S900@0.9"}, {"S300@0.5", "S600@0.7", "S900@0.9"}}},
        {"deletes and duplicates",
         three,
         {[&](auto& s, auto&) { s.remove(s.drafts().at(0).id); }, [&](auto& s, auto&) { s.duplicate(s.drafts().at(1).id); }},
         {{"S600@0.7", "S900@0.9", "S900@0.9"}, {"S600@0.7", "S900@0.9"}, {"S300@0.5", "S600@0.7", "S900@0.9"}}},
        {"moves of one block within a second are one step",
         three,
         {[](auto& s, auto&) { s.move(s.drafts().at(0).id, 1); },
          [](auto& s, auto& c) { c.advance(0.5); s.move(s.drafts().at(1).id, 1); },
          [](auto& s, auto& c) { c.advance(1.0); s.move(s.drafts().at(2).id, -1); }},
         {{"S600@0.7", "S300@0.5", "S900@0.9"}, {"S600@0.7", "S900@0.9", "S300@0.5"}, {"S300@0.5", "S600@0.7", "S900@0.9"}}},
        {"moves past either end record nothing",
         three,
         {[](auto& s, auto&) { s.move(s.drafts().at(0).id, -1); }, [](auto& s, auto&) { s.move(s.drafts().at(2).id, 1); }},
         {{"S300@0.5", "S600@0.7", "S900@0.9"}}},
        {"a resize drag is one step however often it writes",
         three,
         {[&](auto& s, auto&) {
             // The list from before the drag is kept while setDrafts() writes 615, 630 and 645.
             // One record() at the end pushes that first list, so a single undo goes from 645
             // straight back to 600. Without a key the step is not merged with others.
             const auto before = s.drafts();
             for (double d : {615.0, 630.0, 645.0}) {
                 auto list = s.drafts();
                 list[1].duration = d;
                 s.setDrafts(list);
             }
             s.record(before, std::nullopt);
         }},
         {{"S300@0.5", "S645@0.7", "S900@0.9"}, {"S300@0.5", "S600@0.7", "S900@0.9"}}},
        {"a steady block becomes a repeat group and its repeats are typed",
         {WorkoutBlock::steady(300, 0.5)},
         {[](auto& s, auto&) { edit(s, 0, "kind", [](BlockDraft& d) { d.kind = EditableBlockKind::interval; }); },
          [](auto& s, auto& c) { c.advance(0.2); edit(s, 0, "repeats", [](BlockDraft& d) { d.repeats = 5; }); },
          [](auto& s, auto& c) { c.advance(0.9); edit(s, 0, "repeats", [](BlockDraft& d) { d.repeats = 6; }); },
          [](auto& s, auto& c) { c.advance(0.9); edit(s, 0, "repeats", [](BlockDraft& d) { d.repeats = 8; }); },
          [](auto& s, auto& c) { c.advance(1.0); edit(s, 0, "onDuration", [](BlockDraft& d) { d.onDuration = 30; }); }},
         {{"I8x30@1.1/60@0.5"}, {"I8x60@1.1/60@0.5"}, {"I4x60@1.1/60@0.5"}, {"S300@0.5"}}},
        {"a nested repeat opens as intervals with its steady recovery",
         {WorkoutBlock::repeated(2, {WorkoutBlock::repeated(3, {WorkoutBlock::steady(30, 1.5)}), WorkoutBlock::steady(120, 0.4)})},
         {[](auto& s, auto&) { s.nudgePower(s.drafts().at(0).id, 0.05); },
          [](auto& s, auto& c) { c.advance(0.5); s.nudgePower(s.drafts().at(0).id, 0.05); }},
         {{"I2x60@1.2/120@0.4"}, {"I2x60@1.1/120@0.4"}}},
        {"a starter replaces every block in one step",
         three,
         {[](auto& s, auto&) { s.start(DeskStarter::vo2); }},
         {{"R600@0.45-0.75", "I5x180@1.15/180@0.5", "R600@0.6-0.4"}, {"S300@0.5", "S600@0.7", "S900@0.9"}}},
    };
    // The cases share one clock, which is never set back, but each opens its own session with
    // empty stacks. In the repeat row, typing 5, 6 and 8 at 0.9 s intervals is one step though it
    // spans 1.8 s: the window runs from the latest edit, not the first. The kind change 0.2 s
    // earlier stays separate because its key differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto session = withBlocks(c.start);
        for (const Step& step : c.steps)
            step(*session, *clock);
        // The start list is in the table but is not a step, hence one less than the lists.
        EXPECT_EQ(session->undoStack().size(), c.undone.size() - 1);
        // The last pass compares the start list and then calls undo() once more on an empty stack.
        // That call must do nothing, and the redo count checked after the loop would show it if it
        // did.
        for (std::size_t i = 0; i < c.undone.size(); ++i) {
            EXPECT_EQ(sigs(session->drafts()), c.undone[i]) << "after " << i << " undos";
            session->undo();
        }
        EXPECT_EQ(session->redoStack().size(), c.undone.size() - 1);
        // Walks the same table backwards: with three lists it redoes to entry 1 and then to entry
        // 0. The index is unsigned, so the loop stops above 0 and i - 1 cannot wrap.
        for (std::size_t i = c.undone.size() - 1; i > 0; --i) {
            session->redo();
            EXPECT_EQ(sigs(session->drafts()), c.undone[i - 1]) << "after redo to " << i - 1;
        }
        EXPECT_FALSE(session->canRedo());
    }
}

TEST_F(WorkoutEditorSessionTest, KeyedEditsMergeOnlyWhileLessThanASecondApart)
{
    // The edits fall at 0, 0.5, 1.5, 1.6 and 1.7 s. The second merges into the first; the third is
    // exactly one second later, and the limit itself no longer merges. The last two are close in
    // time but change block each time, so each pushes, which gives four steps.
    auto s = withBlocks({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 0.6)});
    const Uuid first = s->drafts()[0].id;
    const Uuid other = s->drafts()[1].id;
    s->nudgePower(first, 0.01);
    clock->advance(0.5);
    s->nudgePower(first, 0.01);
    EXPECT_EQ(s->undoStack().size(), 1u) << "0.5 s apart";
    clock->advance(1.0);
    s->nudgePower(first, 0.01);
    EXPECT_EQ(s->undoStack().size(), 2u) << "1 s apart";
    clock->advance(0.1);
    s->nudgePower(other, 0.01);
    clock->advance(0.1);
    s->nudgePower(first, 0.01);
    EXPECT_EQ(s->undoStack().size(), 4u) << "another block in between starts a new step";
    // The undo takes the stack from four to three, and the nudge brings it back to four. It has
    // the same key and the same clock time as the step before, so merging would have left three;
    // an undo therefore has to end the running merge.
    s->undo();
    s->nudgePower(first, 0.01);
    EXPECT_EQ(s->undoStack().size(), 4u) << "after an undo the next keyed edit pushes";
    EXPECT_TRUE(s->redoStack().empty()) << "a recorded change empties the redo stack";
    s->undo();
    // The list passed as the old state equals the current one, so nothing is pushed and the step
    // just undone can still be redone.
    s->record(s->drafts(), "whatever");
    EXPECT_EQ(s->redoStack().size(), 1u) << "a record that changes nothing keeps it";
}

TEST_F(WorkoutEditorSessionTest, TheUndoStackKeepsTwoHundredSteps)
{
    // Each edit uses a random field name, so no two share a key and all 201 push although the
    // clock stands still. The steps hold the lists from before each edit, with durations 300, 301
    // and on to 500. The limit of 200 drops the oldest, leaving 301 in front.
    auto s = withBlocks({WorkoutBlock::steady(300, 0.5)});
    for (int i = 0; i < 201; ++i)
        edit(*s, 0, Uuid::random().toString(), [i](BlockDraft& d) { d.duration = 301 + i; });
    EXPECT_EQ(s->undoStack().size(), 200u);
    EXPECT_EQ(s->undoStack().front()[0].duration, 301) << "the first step is gone";
    // Undoing everything ends at 301, not at the opening 300, because that step was dropped. Each
    // undone step moves to the redo stack, which therefore also holds 200.
    while (s->canUndo())
        s->undo();
    EXPECT_EQ(s->redoStack().size(), 200u);
}

TEST_F(WorkoutEditorSessionTest, SelectionFollowsDeletesAndUndos)
{
    auto s = withBlocks({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(120, 0.5), WorkoutBlock::steady(180, 0.5)});
    const auto ids = [&] {
        std::vector<Uuid> out;
        for (const auto& d : s->drafts())
            out.push_back(d.id);
        return out;
    };
    // Taken once before the deletes. Ids stay with their blocks while indexes shift, so all[1]
    // still names the 120 s block after its neighbours are gone.
    auto all = ids();
    s->remove(all[2]);
    EXPECT_EQ(s->selection(), all[1]) << "deleting the last selects the new last";
    s->remove(all[0]);
    EXPECT_EQ(s->selection(), all[1]) << "the following block";
    s->remove(all[1]);
    EXPECT_FALSE(s->selection()) << "none left";
    // Brings the 120 s block back but does not select it: undo restores blocks, not the selection
    // that was there before.
    s->undo();
    EXPECT_EQ(s->selection(), std::nullopt);
    // With nothing selected the block is appended, at index 1 behind the restored one, and becomes
    // the selection. Redo has to bring it back under the same id, or the index lookup at the end
    // would find nothing.
    s->add(DeskBlockPreset::steady);
    const Uuid added = *s->selection();
    s->undo();
    EXPECT_FALSE(s->selection()) << "undo that removes the selected block clears it";
    s->redo();
    EXPECT_EQ(s->index(added), 1);

    auto empty = open();
    // With no blocks there is nothing to select, and the call must leave the selection empty.
    empty->selectNext(-1);
    EXPECT_FALSE(empty->selection());
    auto three = withBlocks({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.5)});
    // Without a selection the direction picks the end to begin from: -1 takes the last block, 1
    // takes the first. With one, the target is held inside the list, so 5 from the last of three
    // blocks stays at index 2.
    three->selectNext(-1);
    EXPECT_EQ(three->selectedIndex(), 2);
    three->selectNext(5);
    EXPECT_EQ(three->selectedIndex(), 2);
    three->setSelection(std::nullopt);
    three->selectNext(1);
    EXPECT_EQ(three->selectedIndex(), 0);
}

TEST_F(WorkoutEditorSessionTest, KeysActOnTheSelectedBlock)
{
    // The ramp runs from 1.98 to 0.02, so a shift-up of 0.05 shows that each end is limited on its
    // own: the low end reaches 0.07 while the other stops at 2. The free ride sits in the middle
    // to check a move past it and a nudge without power.
    auto s = withBlocks({WorkoutBlock::steady(60, 0.75), WorkoutBlock::freeRide(60), WorkoutBlock::ramp(60, 1.98, 0.02, RampKind::ramp)});
    EXPECT_FALSE(s->handle(DeskEditorKey::up, false, false));
    EXPECT_FALSE(s->handle(DeskEditorKey::escape, false, false));
    EXPECT_FALSE(s->handle(DeskEditorKey::delete_, false, false));
    EXPECT_TRUE(s->handle(DeskEditorKey::left, false, true));
    EXPECT_EQ(s->selectedIndex(), 2) << "option-left with nothing selected selects the last";
    EXPECT_TRUE(s->handle(DeskEditorKey::up, true, false));
    EXPECT_EQ(sig(s->drafts()[2]), "R60@2-0.07");
    // The key counts as used although the block cannot move further. The single step on the stack
    // is the nudge before it.
    EXPECT_TRUE(s->handle(DeskEditorKey::right, false, true));
    EXPECT_EQ(s->undoStack().size(), 1u) << "option-right on the last block moves nothing";
    EXPECT_TRUE(s->handle(DeskEditorKey::left, false, true));
    EXPECT_EQ(sigs(s->drafts()), (Sigs {"S60@0.75", "R60@2-0.07", "F60"}));
    EXPECT_EQ(s->selectedIndex(), 1) << "a move keeps the selection on the block";
    EXPECT_TRUE(s->handle(DeskEditorKey::left, false, false));
    EXPECT_TRUE(s->handle(DeskEditorKey::up, true, false));
    EXPECT_EQ(sig(s->drafts()[0]), "S60@0.8") << "shift-up on 0.75 gives 0.8";
    // Two steps right go from the first block to the free ride, which the earlier move left in
    // last place.
    EXPECT_TRUE(s->handle(DeskEditorKey::right, false, false));
    EXPECT_TRUE(s->handle(DeskEditorKey::right, false, false));
    const auto steps = s->undoStack().size();
    EXPECT_TRUE(s->handle(DeskEditorKey::down, false, false));
    EXPECT_EQ(s->undoStack().size(), steps) << "a free ride has no power to nudge";
    // Deletes the last of three blocks, so the selection falls back to the new last one at index
    // 1.
    EXPECT_TRUE(s->handle(DeskEditorKey::delete_, false, false));
    EXPECT_EQ(s->selectedIndex(), 1);
    EXPECT_TRUE(s->handle(DeskEditorKey::escape, false, false));
    EXPECT_FALSE(s->selection());
    EXPECT_TRUE(open()->handle(DeskEditorKey::right, false, false)) << "arrows are used even without blocks";
}

TEST_F(WorkoutEditorSessionTest, NudgesRoundToWholePercentBetweenZeroAndTwo)
{
    struct Case {
        double power, change, result;
    };
    // The first two cases hit the limits: 1.98 plus 0.05 stops at 2, and 0.02 minus 0.05 stops at
    // 0. The third gives 30.5 percent, which rounds up to 0.31.
    for (const Case c : {Case {1.98, 0.05, 2.0}, Case {0.02, -0.05, 0}, Case {0.295, 0.01, 0.31}}) {
        auto s = withBlocks({WorkoutBlock::steady(60, c.power)});
        s->nudgePower(s->drafts()[0].id, c.change);
        EXPECT_DOUBLE_EQ(s->drafts()[0].powerFTP, c.result);
    }
    // A fresh draft switched to intervals carries its default powers, 1.1 for work and 0.5 for
    // recovery. The session keeps the draft's id, so the local copy's id still finds the block.
    BlockDraft intervals;
    intervals.kind = EditableBlockKind::interval;
    auto s = open();
    s->setDrafts({intervals});
    s->nudgePower(intervals.id, 0.01);
    EXPECT_DOUBLE_EQ(s->drafts()[0].onPowerFTP, 1.11);
    EXPECT_DOUBLE_EQ(s->drafts()[0].offPowerFTP, 0.5) << "only the work part";
}

TEST_F(WorkoutEditorSessionTest, RequestsOpenNewEditedAndDuplicatedWorkouts)
{
    // The link visibility tells the two ways of opening apart: an edit keeps it, while a duplicate
    // starts private whatever its source had.
    const CatalogWorkout mine = catalog("user:7", "Threshold", {WorkoutBlock::steady(600, 1.0)}, WorkoutVisibility::link);
    auto edited = open({Uuid::random(), mine, std::nullopt});
    EXPECT_EQ(edited->name(), "Threshold");
    EXPECT_EQ(edited->notes(), "Notes");
    EXPECT_EQ(edited->visibility(), WorkoutVisibility::link);
    EXPECT_FALSE(edited->hasChanges());
    EXPECT_FALSE(edited->draftTitle());
    // Same id but another name, as when the library entry changed while the editor was open. It
    // must still count as the workout being edited.
    CatalogWorkout changed = mine;
    changed.workout.name = "Renamed elsewhere";
    EXPECT_TRUE(edited->matches({Uuid::random(), changed, std::nullopt})) << "only the ids are compared";
    EXPECT_FALSE(edited->matches({}));

    auto copy = open({Uuid::random(), std::nullopt, mine});
    EXPECT_EQ(copy->name(), "Threshold copy");
    EXPECT_EQ(copy->visibility(), WorkoutVisibility::private_);
    EXPECT_EQ(copy->copySource(), "Threshold");
    EXPECT_TRUE(copy->hasChanges()) << "a duplicate opens as a draft";
    EXPECT_EQ(copy->draftTitle(), "Threshold copy");
    // A duplicate matches no request, not even the one it was opened from, so asking for the same
    // duplicate again is not answered by this session.
    EXPECT_FALSE(copy->matches({Uuid::random(), std::nullopt, mine}));
    EXPECT_FALSE(copy->matches({}));

    auto blank = open();
    EXPECT_TRUE(blank->matches({}));
    EXPECT_EQ(blank->name(), "");
    EXPECT_FALSE(blank->hasChanges());
    // A name of blanks counts as none, and each place has its own fallback: "New workout" for the
    // draft's title, "Untitled" for the workout that is built.
    blank->setName("  ");
    EXPECT_EQ(blank->draftTitle(), "New workout");
    EXPECT_EQ(blank->workout().name, "Untitled");
    // The name is put back by hand because undo steps hold block lists only. After that, undoing
    // the add is enough to equal the saved state again.
    blank->setName("");
    blank->add(DeskBlockPreset::steady);
    blank->undo();
    EXPECT_FALSE(blank->hasChanges()) << "undone back to the saved state";
    blank->setNotes("x");
    blank->undo();
    EXPECT_TRUE(blank->hasChanges()) << "notes are not undone";
}

TEST_F(WorkoutEditorSessionTest, StartersNameAnUnnamedWorkoutAndPresetsGoWhereTheHintSays)
{
    auto s = open();
    EXPECT_EQ(s->addHint(), "Adds at the end");
    // Fills in the name only where there is none; the workout called "Mine" below keeps its own. A
    // starter also leaves nothing selected, so the hint would again say that blocks go to the end.
    s->start(DeskStarter::sweetSpot);
    EXPECT_EQ(s->name(), "Sweet spot");
    EXPECT_FALSE(s->selection());
    // Selecting the block at index 1 moves the insert point behind it, so the new block lands at
    // index 2, as the hint announced.
    s->setSelection(s->drafts()[1].id);
    EXPECT_EQ(s->addHint(), "Inserts after Intervals");
    s->add(DeskBlockPreset::steady);
    EXPECT_EQ(s->selectedIndex(), 2);
    auto named = withBlocks({});
    named->start(DeskStarter::rampTest);
    EXPECT_EQ(named->name(), "Mine");
    EXPECT_EQ(named->drafts().size(), 44u);
}

TEST_F(WorkoutEditorSessionTest, LiveMovesJumpPastANeighboursMiddle)
{
    EXPECT_EQ(WorkoutEditorSession::slot({}, 100), 0);
    // The middles lie at 150 s and at 300 + 300 = 600 s. The slot is the number of middles
    // strictly before the time, so 150 still gives 0 and 151 gives 1, while 601 is past both and
    // gives 2.
    const std::vector<BlockDraft> two {BlockDraft(WorkoutBlock::steady(300, 0.5)), BlockDraft(WorkoutBlock::steady(600, 0.5))};
    for (const auto& [time, slot] : std::vector<std::pair<double, int>> {{149, 0}, {150, 0}, {151, 1}, {600, 1}, {601, 2}})
        EXPECT_EQ(WorkoutEditorSession::slot(two, time), slot) << time;
    auto s = open();
    s->setDrafts(two);
    const Uuid first = two[0].id;
    // The slot is found among the other blocks, without the dragged one. The 600 s block then
    // starts at 0 and has its middle at 300, so the first block stays put up to 300 and jumps at
    // 301.
    for (const double t : {0.0, 150.0, 300.0}) {
        s->moveLive(first, t);
        EXPECT_EQ(s->index(first), 0) << t;
    }
    s->moveLive(first, 301);
    EXPECT_EQ(s->index(first), 1);
    // An id that no block has must be accepted without effect on the undo stack.
    s->moveLive(Uuid::random(), 0);
    EXPECT_TRUE(s->undoStack().empty()) << "live moves record nothing";
}

TEST_F(WorkoutEditorSessionTest, ReadingsTextsAndPrompts)
{
    auto s = open();
    // FTP is the one reading that does not depend on the blocks, so it shows its value while the
    // rest are dashes.
    EXPECT_EQ(s->stats(250, DecimalSymbols {}),
              (std::vector<WorkoutEditorSession::Reading> {{"—", "Duration"}, {"—", "TSS"}, {"—", "Intensity factor"}, {"—", "Average power"}, {"250 W", "Your FTP"}}));
    EXPECT_EQ(s->saveHelp("Ctrl+S"), "Name your workout to save it");
    EXPECT_EQ(s->closeTitle(), "Close");
    EXPECT_EQ(s->closeHelp(), "Back to the library");
    EXPECT_EQ(s->saveTitle(), "Save workout");
    EXPECT_EQ(s->discardChanges(), (DeskDiscardPrompt {"Discard changes?", "This workout hasn't been saved.", "Keep editing"}));
    EXPECT_EQ(s->discardDraft(), (DeskDiscardPrompt {"Discard your draft?", "Your new workout hasn't been saved.", "Keep draft"}));
    // The blanks around the name stay in the field but must not reach the prompts, which quote
    // “Tempo” further down.
    s->setName(" Tempo ");
    EXPECT_EQ(s->saveHelp("Ctrl+S"), "Add a block to save");
    EXPECT_FALSE(s->canSave());
    s->add(DeskBlockPreset::freeRide);
    EXPECT_EQ(s->stats(250, DecimalSymbols {})[0].value, "10:00");
    EXPECT_EQ(s->stats(250, DecimalSymbols {})[3].value, "—") << "free rides have no average power";
    // One hour at 0.8 of FTP makes the numbers easy to check: intensity 0.80, TSS 0.8 × 0.8 × 100
    // = 64, and 0.8 × 250 = 200 W.
    s->setDrafts({BlockDraft(WorkoutBlock::steady(3600, 0.8))});
    const auto readings = s->stats(250, DecimalSymbols {});
    EXPECT_EQ(readings[0].value, "1:00:00");
    EXPECT_EQ(readings[1].value, "64");
    EXPECT_EQ(readings[2].value, "0.80");
    EXPECT_EQ(readings[3].value, "200 W");
    EXPECT_EQ(s->saveHelp("Ctrl+S"), "Save workout (Ctrl+S)");
    EXPECT_EQ(s->closeTitle(), "Discard");
    EXPECT_EQ(s->closeHelp(), "Discard changes");
    EXPECT_EQ(s->discardChanges().message, "Your changes to “Tempo” haven't been saved.");
    EXPECT_EQ(s->discardDraft().message, "“Tempo” has unsaved changes.");
    EXPECT_EQ(s->visibilityHelp(), "Saved to your library and hidden from everyone else.");
}

TEST_F(WorkoutEditorSessionTest, ObserversHearOnlyRealChanges)
{
    auto s = open();
    int names = 0, drafts = 0, selections = 0;
    QObject::connect(s.get(), &WorkoutEditorSession::nameChanged, [&] { ++names; });
    QObject::connect(s.get(), &WorkoutEditorSession::draftsChanged, [&] { ++drafts; });
    QObject::connect(s.get(), &WorkoutEditorSession::selectionChanged, [&] { ++selections; });
    // The repeated name, the empty list set on an empty session and the cleared selection change
    // nothing and must stay silent. Adding a block then emits one signal for the list and one for
    // the selection, and selecting the same block again emits none.
    s->setName("A");
    s->setName("A");
    s->setDrafts({});
    s->setSelection(std::nullopt);
    s->add(DeskBlockPreset::ramp);
    s->setSelection(s->selection());
    EXPECT_EQ(names, 1);
    EXPECT_EQ(drafts, 1);
    EXPECT_EQ(selections, 1);
}

} // namespace
} // namespace tarvik
