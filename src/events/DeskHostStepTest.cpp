/*
 * Checks the wizard's step rules, its labels and the conversion of a listed event into a draft.
 * The step rules run from a table whose expected flags follow the order of allHostSteps; the
 * editing test converts one event twice, changing a few fields in between to take the opposite
 * branches.
 */
#include "events/DeskHostDraft.h"
#include "events/DeskHostStep.h"

#include "training/Workout.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A fixed instant keeps the results independent of the machine's clock.
const Date now = Date::fromUnix(1'781'000'000);

TEST(DeskHostStep, RawValuesNameTheThreeStepsInOrder)
{
    EXPECT_EQ(hostStep(0), DeskHostStep::ride);
    EXPECT_EQ(hostStep(1), DeskHostStep::when);
    EXPECT_EQ(hostStep(2), DeskHostStep::course);
    EXPECT_FALSE(hostStep(3));
    // A negative value must be refused before it is cast to an unsigned index.
    EXPECT_FALSE(hostStep(-1));
}

TEST(DeskHostStep, WhichStepsCanBeLeftAndReached)
{
    // `leave` and `reach` hold one flag per step, in the order ride, when, course. `startAfterNow`
    // is in seconds, negative for a start already past.
    struct Case {
        const char* what;
        DeskEvent::Kind kind;
        bool workout;
        double startAfterNow;
        bool leave[3];
        bool reach[3];
    };
    // The two arrays differ on purpose. With a start one second ago, the when step cannot be left
    // but can still be reached, to correct the time; course could be left by its own rule, yet is
    // out of reach because when comes before it.
    const Case cases[] = {
        {"group ride ahead", DeskEvent::Kind::groupRide, false, 3600, {true, true, true}, {true, true, true}},
        {"workout together without workout", DeskEvent::Kind::workoutTogether, false, 3600, {false, true, true}, {true, false, false}},
        {"workout together with workout", DeskEvent::Kind::workoutTogether, true, 3600, {true, true, true}, {true, true, true}},
        {"start a second ago", DeskEvent::Kind::groupRide, false, -1, {true, false, true}, {true, true, false}},
        {"start exactly now", DeskEvent::Kind::race, false, 0, {true, false, true}, {true, true, false}},
    };
    for (const Case& c : cases) {
        DeskHostDraft draft;
        draft.kind = c.kind;
        if (c.workout)
            draft.workout = Workout {"Tempo", std::nullopt, std::nullopt, {WorkoutBlock::steady(600, 0.8)}};
        draft.start = now.addingSeconds(c.startAfterNow);
        for (std::size_t i = 0; i < allHostSteps.size(); ++i) {
            EXPECT_EQ(draft.canLeave(allHostSteps[i], now), c.leave[i]) << c.what << " leaving step " << i;
            EXPECT_EQ(draft.canReach(allHostSteps[i], now), c.reach[i]) << c.what << " reaching step " << i;
        }
    }
}

TEST(DeskHostStep, LabelsAndThePassedStartText)
{
    EXPECT_EQ(DeskHostDraft::stepLabel(2, 3, "When"), "Step 2 of 3: When");
    // An empty title still leaves the space after the colon.
    EXPECT_EQ(DeskHostDraft::stepLabel(10, 12, ""), "Step 10 of 12: ");
    EXPECT_EQ(DeskHostDraft::startPassedMessage(), "That time has passed. Pick a later one.");
}

TEST(DeskHostDraftEditing, AListedEventBecomesTheDraftThatEditsIt)
{
    DeskEvent event;
    event.id = "kk-thu";
    event.title = "Sweet spot together";
    event.kind = DeskEvent::Kind::workoutTogether;
    event.startsAt = now.addingSeconds(86400);
    // Laps are set and minutes are not, so the draft falls back to its 60 minutes.
    event.laps = 3;
    event.routeID = "ostrel-crit-drovna";
    event.host = DeskEvent::Host::club("kk");
    event.audience = DeskEvent::Audience::members;
    // Two riders going is the smallest count that locks the kind.
    event.going = 2;
    event.spots = 10;
    event.workoutZWO = "<workout_file><name>Tempo</name><workout><SteadyState Duration=\"600\" Power=\"0.8\"/></workout></workout_file>";
    const DeskHostDraft draft = DeskHostDraft::forEditing(event);
    EXPECT_EQ(draft.clubID, "kk");
    EXPECT_FALSE(draft.everyone);
    EXPECT_EQ(draft.privateAudience, DeskEvent::Audience::members);
    EXPECT_EQ(draft.minutes, 60) << "an event counted in laps edits as an hour";
    EXPECT_EQ(draft.about, "");
    ASSERT_TRUE(draft.workout);
    EXPECT_EQ(draft.workout->name, "Tempo");
    EXPECT_EQ(draft.editing, "kk-thu");
    EXPECT_TRUE(draft.kindLocked);

    event.audience = DeskEvent::Audience::everyone;
    event.going = 1;
    // This text makes the parser throw; the draft must come back without a workout rather than
    // pass the exception on.
    event.workoutZWO = "not a workout";
    // A host that is not a club leaves the club id empty.
    event.host = DeskEvent::Host::tarvik();
    const DeskHostDraft open = DeskHostDraft::forEditing(event);
    EXPECT_TRUE(open.everyone);
    EXPECT_EQ(open.privateAudience, DeskEvent::Audience::link);
    EXPECT_FALSE(open.workout);
    EXPECT_FALSE(open.clubID);
    EXPECT_FALSE(open.kindLocked);
}

} // namespace
} // namespace tarvik
