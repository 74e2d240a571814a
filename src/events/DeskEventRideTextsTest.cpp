// The in-ride event texts and rules in US English: the group panel's status, pace ranges, the
// finished-ride line, and the workout a rider gets on joining.
#include "events/DeskEvent.h"
#include "events/DeskEventFormat.h"
#include "events/DeskHostDraft.h"
#include "training/QuickRide.h"
#include "events/DeskTextLocale.h"
#include "events/testing/DeskTextLocaleInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The tests give every "now" as an offset from this fixed instant, so no result depends on the
// clock of the machine.
const Date start = Date::fromUnix(1780000000);

// Passing std::nullopt for minutes makes an event without a length, such as a ride counted in
// laps; leaving it out gives 60 minutes.
DeskEvent event(DeskEvent::Kind kind, std::optional<int> minutes = 60)
{
    DeskEvent e;
    e.id = "ev";
    e.title = "Tuesday Tempo";
    e.kind = kind;
    e.startsAt = start;
    e.minutes = minutes;
    return e;
}

// One steady block of 600 seconds at 0.8. The joining test below builds its expected block count
// and its total of 690 seconds on this.
const char* const zwo = R"(<workout_file><name>Threshold</name><author>Coach</author><workout>
<SteadyState Duration="600" Power="0.8"/></workout></workout_file>)";

class DeskEventRideTextsTest : public testing::Test {
protected:
    // The expected strings hold English words and decimal points, so the locale is pinned for each
    // test instead of being taken from the system.
    void SetUp() override { DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The override lives outside the fixture object, so it has to be dropped here or it would
    // carry over into later tests.
    void TearDown() override { DeskTextLocaleInternals::overrideLocale(std::nullopt); }
};

TEST_F(DeskEventRideTextsTest, OnlyATimedGroupRideIsDoneAndOnlyOnceItsLengthHasRunOut)
{
    const DeskEvent ride = event(DeskEvent::Kind::groupRide);
    // The end itself counts as done: with 60 minutes, 59:59 after the start is still running and
    // 60:00 is over.
    EXPECT_FALSE(DeskEventFormat::isDone(ride, start.addingSeconds(59 * 60 + 59)));
    EXPECT_TRUE(DeskEventFormat::isDone(ride, start.addingSeconds(60 * 60)));
    EXPECT_FALSE(DeskEventFormat::isDone(ride, start.addingSeconds(-1)));
    // Without minutes the length counts as zero, so the ride is done at the very moment it starts,
    // but not half a second earlier.
    const DeskEvent laps = event(DeskEvent::Kind::groupRide, std::nullopt);
    EXPECT_TRUE(DeskEventFormat::isDone(laps, start));
    EXPECT_FALSE(DeskEventFormat::isDone(laps, start.addingSeconds(-0.5)));
    // 7200 seconds is twice the 60-minute length, yet neither of these kinds ever turns to done by
    // time.
    for (const auto kind : {DeskEvent::Kind::race, DeskEvent::Kind::workoutTogether})
        EXPECT_FALSE(DeskEventFormat::isDone(event(kind), start.addingSeconds(7200)));
}

TEST_F(DeskEventRideTextsTest, TheEyebrowSaysKeptTogetherWhereTheGroupIsKept)
{
    DeskEvent e = event(DeskEvent::Kind::groupRide);
    EXPECT_EQ(DeskEventFormat::panelEyebrow(e), "Group ride · Kept together");
    e.keepTogether = false;
    EXPECT_EQ(DeskEventFormat::panelEyebrow(e), "Group ride");
    // The flag is set against the kind on purpose: a race ignores a true keepTogether, and a
    // workout together ignores a false one.
    e.kind = DeskEvent::Kind::race;
    e.keepTogether = true;
    EXPECT_EQ(DeskEventFormat::panelEyebrow(e), "Race");
    e.kind = DeskEvent::Kind::workoutTogether;
    e.keepTogether = false;
    EXPECT_EQ(DeskEventFormat::panelEyebrow(e), "Workout together · Kept together");
}

TEST_F(DeskEventRideTextsTest, APaceRangeIsTheFirstTwoNumbersOfADetailInWattsPerKilo)
{
    using Range = std::optional<std::pair<double, double>>;
    // The separator may be an en dash, a hyphen or a word, and a decimal comma reads like a point.
    // "1.2.3" is no number and is passed over, so 2 and 4 are taken from that text; stray commas
    // are skipped too. One number is not a range, the numbers have to stand before the unit, and
    // the unit has to be written with a capital W.
    const std::vector<std::pair<std::optional<std::string>, Range>> cases {
        {"Pace 2.5–3.0 W/kg", std::pair {2.5, 3.0}},
        {"2,5-3,0 W/kg, 45 min", std::pair {2.5, 3.0}},
        {"1.2.3 then 2 to 4 W/kg", std::pair {2.0, 4.0}},
        {", 2 , 3 W/kg", std::pair {2.0, 3.0}},
        {"3 W/kg", std::nullopt},
        {"W/kg 3.5-2.5", std::nullopt},
        {"Pace 2.5–3.0 w/kg", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // The detail is streamed into the failure message, since a failing pair of numbers would not
    // tell which case it came from.
    for (const auto& [detail, range] : cases)
        EXPECT_EQ(DeskEventFormat::pace(detail), range) << detail.value_or("(none)");
}

TEST_F(DeskEventRideTextsTest, ThePanelStatusComparesTheRidersPaceOrCountsTheGroup)
{
    DeskEvent ride = event(DeskEvent::Kind::groupRide);
    ride.detail = "Pace 2.5–3.0 W/kg";
    struct Case {
        std::optional<double> w;
        std::string value;
        std::optional<DeskPaceCheck> check;
    };
    // Both ends of the range belong to it: 2.5 and 3.0 are on pace, 2.4 is below and 3.05 above. A
    // rider without a known figure still gets the label, but neither a value nor a check.
    for (const Case& c : {Case {2.5, "You 2.5", DeskPaceCheck::onPace}, Case {3.0, "You 3.0", DeskPaceCheck::onPace},
                          Case {3.05, "You 3.1", DeskPaceCheck::above}, Case {2.4, "You 2.4", DeskPaceCheck::below},
                          Case {std::nullopt, "", std::nullopt}}) {
        const DeskEventPanelStatus status = DeskEventFormat::panelStatus(ride, {}, c.w, false);
        EXPECT_FALSE(status.dropped);
        EXPECT_EQ(status.label, "Pace 2.5\u20133.0 W/kg");
        EXPECT_EQ(status.value, c.value);
        EXPECT_EQ(status.check, c.check) << c.value;
    }
    EXPECT_EQ(DeskEventFormat::text(DeskPaceCheck::above), "Above the pace, ease off");
    EXPECT_EQ(DeskEventFormat::text(DeskPaceCheck::onPace), "On pace");
    EXPECT_EQ(DeskEventFormat::text(DeskPaceCheck::below), "Below the pace");

    // A detail without a pace range leaves a race with the default status, even though the rider's
    // 3.0 is known.
    DeskEvent race = event(DeskEvent::Kind::race);
    race.detail = "Flat out";
    EXPECT_EQ(DeskEventFormat::panelStatus(race, {}, 3.0, false), DeskEventPanelStatus {});

    const DeskEvent together = event(DeskEvent::Kind::workoutTogether);
    // The list holds the gaps of the group's riders. 0, 12 and -39.9 count as near enough while
    // 40.5 and -80 do not, hence 3 of 5. The rider's 3.0 plays no part for this kind.
    const DeskEventPanelStatus group = DeskEventFormat::panelStatus(together, {0, 12, -39.9, 40.5, -80}, 3.0, false);
    EXPECT_EQ(group.label, "In the group");
    EXPECT_EQ(group.value, "3 of 5");
    EXPECT_FALSE(group.check);
    EXPECT_EQ(DeskEventFormat::panelStatus(together, {}, std::nullopt, false).value, "0 of 0");
    // The edge on the negative side is included: -40 counts, 41 does not, which leaves 3 of 4.
    EXPECT_EQ(DeskEventFormat::inGroup({-10, 35, 41, -40}), "3 of 4");

    const DeskEventPanelStatus dropped = DeskEventFormat::panelStatus(together, {0}, 3.0, true);
    // Being dropped wins over everything else: label, value and check stay empty although a gap
    // and a pace were passed in. The group ride below behaves alike.
    EXPECT_EQ(dropped, (DeskEventPanelStatus {true, "", "", std::nullopt}));
    EXPECT_TRUE(DeskEventFormat::panelStatus(ride, {}, 2.7, true).dropped);
}

TEST_F(DeskEventRideTextsTest, TheDoneLineNamesTheRidersFromTwo)
{
    const DeskEvent ride = event(DeskEvent::Kind::groupRide, 45);
    // Zero riders and one rider give the same sentence; the number is named from two upwards.
    EXPECT_EQ(DeskEventFormat::doneLine(ride, 0), "45 min. Keep riding or end the ride.");
    EXPECT_EQ(DeskEventFormat::doneLine(ride, 1), "45 min. Keep riding or end the ride.");
    EXPECT_EQ(DeskEventFormat::doneLine(ride, 7), "45 min with 7 riders. Keep riding or end the ride.");
    // A ride without minutes is written as "0 min" and not left out of the line.
    EXPECT_EQ(DeskEventFormat::doneLine(event(DeskEvent::Kind::groupRide, std::nullopt), 3),
              "0 min with 3 riders. Keep riding or end the ride.");
}

TEST_F(DeskEventRideTextsTest, AWorkoutTogetherIsLedInToItsStartAndEverythingElseRidesFree)
{
    DeskEvent together = event(DeskEvent::Kind::workoutTogether);
    together.workoutZWO = zwo;
    // Joining 90 seconds early puts a free block of exactly 90 seconds before the file's own
    // block, so the workout proper begins at the event's start. The name comes from the file.
    const auto led = together.penWorkout(start.addingSeconds(-90));
    ASSERT_TRUE(led);
    ASSERT_EQ(led->blocks.size(), 2u);
    EXPECT_EQ(led->blocks[0], WorkoutBlock::freeRide(90));
    EXPECT_EQ(led->name, "Threshold");
    // One second after the start there is nothing left to lead in to, so the file's single block
    // stands alone.
    const auto late = together.penWorkout(start.addingSeconds(1));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->blocks.size(), 1u);
    // The ridden workout carries the event's title in place of the file's name but keeps the
    // author. Its length is 90 + 600 = 690 seconds.
    const Workout ridden = together.rideWorkout(start.addingSeconds(-90));
    EXPECT_EQ(ridden.name, "Tuesday Tempo");
    EXPECT_EQ(ridden.author, std::optional<std::string>("Coach"));
    EXPECT_DOUBLE_EQ(ridden.totalDuration(), 690);

    DeskEvent unreadable = together;
    unreadable.workoutZWO = "<not a workout";
    DeskEvent without = together;
    without.workoutZWO.reset();
    DeskEvent ride = event(DeskEvent::Kind::groupRide);
    ride.workoutZWO = zwo;
    DeskEvent race = event(DeskEvent::Kind::race);
    // Text that cannot be parsed, no text, and the two other kinds end the same way, even for the
    // group ride that does carry a workout. There is no pen workout, and the ride falls back to a
    // free block of 21600 seconds, six hours, under the event's title.
    for (const DeskEvent& e : {unreadable, without, ride, race}) {
        EXPECT_FALSE(e.penWorkout(start.addingSeconds(-90)));
        const Workout free = e.rideWorkout(start.addingSeconds(-90));
        EXPECT_EQ(free.name, "Tuesday Tempo");
        EXPECT_EQ(free.blocks, (std::vector<WorkoutBlock> {WorkoutBlock::freeRide(21600)}));
    }
}

TEST_F(DeskEventRideTextsTest, AHostPicksAWorkoutOfFifteenMinutesToTwelveHoursThatNamesEveryWord)
{
    const auto workout = [](const std::string& id, const std::string& name, std::vector<WorkoutBlock> blocks) {
        Workout w;
        w.name = name;
        w.blocks = std::move(blocks);
        return CatalogWorkout::builtIn(id, w);
    };
    // The entries sit on the edges of the allowed length. 14 min 30 s is accepted and 14 min is
    // not; 720 min is accepted and a single second more is not. The threshold entry has to be
    // measured with its repeats: 3 x 600 s is 30 minutes, while one round would be too short.
    const std::vector<CatalogWorkout> catalogue {
        workout("short", "Sweet Spot Short", {WorkoutBlock::steady(14 * 60 + 30, 0.9)}),
        workout("tooShort", "Sweet Spot Tiny", {WorkoutBlock::steady(14 * 60, 0.9)}),
        workout("long", "Long Sweet Spot Day", {WorkoutBlock::steady(720 * 60, 0.6)}),
        workout("tooLong", "Sweet Spot Forever", {WorkoutBlock::steady(720 * 60 + 1, 0.6)}),
        QuickRide::freeRide(),
        QuickRide::powerTarget(250, 200),
        workout("sixHours", "Sweet six hours", {WorkoutBlock::steady(21600, 0.7, 90)}),
        workout("threshold", "Threshold", {WorkoutBlock::repeated(3, {WorkoutBlock::steady(600, 1.0)})}),
    };
    const auto ids = [&](const std::string& query) {
        std::vector<std::string> out;
        for (const CatalogWorkout& w : DeskHostDraft::pickableWorkouts(catalogue, query))
            out.push_back(w.id);
        return out;
    };
    // An empty query filters by nothing but eligibility and keeps the catalogue's order. Both
    // QuickRide entries drop out here, while the six-hour steady workout stays.
    EXPECT_EQ(ids(""), (std::vector<std::string> {"short", "long", "sixHours", "threshold"}));
    // Words match in any order and case, and extra spaces do not matter. "Sweet six hours" fails
    // because it lacks "spot".
    EXPECT_EQ(ids("  SPOT   sweet "), (std::vector<std::string> {"short", "long"}));
    // Part of a word is enough for a match, but each word of the query has to be found: "spot vo2"
    // yields nothing.
    EXPECT_EQ(ids("thresh"), (std::vector<std::string> {"threshold"}));
    EXPECT_TRUE(ids("spot vo2").empty());

    DeskHostDraft draft;
    EXPECT_FALSE(draft.needsWorkout());
    EXPECT_EQ(draft.lengthTitle(), "Roughly how long");
    // Changing the kind alone makes the draft incomplete. Once a workout is chosen the length
    // follows from it, and the title changes from an estimate to a plain "Length".
    draft.kind = DeskEvent::Kind::workoutTogether;
    EXPECT_TRUE(draft.needsWorkout());
    EXPECT_FALSE(draft.lengthIsWorkouts());
    draft.workout = catalogue.back().workout;
    EXPECT_FALSE(draft.needsWorkout());
    EXPECT_TRUE(draft.lengthIsWorkouts());
    EXPECT_EQ(draft.lengthTitle(), "Length");
}

} // namespace
} // namespace tarvik
