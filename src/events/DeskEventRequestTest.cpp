/*
 * Checks how a draft becomes a request, mostly through tables of cases. The helpers build a draft
 * that can be saved as it stands, each test changes just the fields it is about, and save runs the
 * conversion with a fixed clock, zone name and calendar. Results are read from the request's
 * fields, from its JSON, or from both where the written form matters too.
 */
#include "events/DeskEventRequest.h"

#include "events/DeskHostDraft.h"
#include "foundation/Calendar.h"
#include "foundation/Json.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

// With a fixed offset of zero there are no clock changes, so the tests may count a day as 86400
// seconds.
const Calendar utc = Calendar::fixed(0);

// Dereferences the calendar's answer unchecked, so pass only dates that exist. The default hour is
// 18:00, which matters when a case compares against `now`.
Date at(int year, int month, int day, int hour = 18, int minute = 0)
{
    return *utc.date(year, month, day, hour, minute);
}

// Complete for a group ride or a race; a workout together still needs its workout set by the test.
DeskHostDraft draft(DeskEvent::Kind kind = DeskEvent::Kind::groupRide)
{
    DeskHostDraft d;
    d.kind = kind;
    d.routeID = "ostrel-crit-drovna";
    d.start = at(2026, 6, 10);
    return d;
}

Workout sweetSpot()
{
    return Workout {"Sweet spot", std::nullopt, std::nullopt, {WorkoutBlock::steady(600, 0.9)}};
}

// The default `now` lies nine days before the start that draft() sets, so the start stays ahead
// unless a test moves one of them. The zone name is only passed along: the arithmetic uses `utc`.
std::optional<DeskEventRequest> save(const DeskHostDraft& d, Date now = at(2026, 6, 1))
{
    return DeskEventRequest::of(d, now, "Europe/Ljubljana", utc);
}

// Each refusal is paired with a draft that differs in the missing part and is accepted, so the
// refusal can be traced to that part. The race shows that other kinds need no workout.
TEST(DeskEventRequestOf, NoRequestWithoutACourseOrForAWorkoutTogetherWithoutItsWorkout)
{
    DeskHostDraft noCourse = draft();
    noCourse.routeID.reset();
    EXPECT_FALSE(save(noCourse));
    EXPECT_FALSE(save(draft(DeskEvent::Kind::workoutTogether)));
    DeskHostDraft withWorkout = draft(DeskEvent::Kind::workoutTogether);
    withWorkout.workout = sweetSpot();
    EXPECT_TRUE(save(withWorkout));
    EXPECT_TRUE(save(draft(DeskEvent::Kind::race)));
}

TEST(DeskEventRequestOf, ABlankTitleTakesTheKindsNameOrTheWorkoutsAndALongOneIsCutWhole)
{
    struct Case {
        DeskEvent::Kind kind;
        bool workout;
        std::string title;
        std::string expected;
    };
    const std::string sixty(60, 'a');
    // Fifty-nine letters and a cyclist (two UTF-16 units) would end one unit past the limit.
    const std::string fiftyNine(59, 'b');
    // The limit is 60 units. 58 letters and the cyclist fill it exactly and stay whole. For 57
    // letters and the flag, a cut by code points would stop at 59 and keep half the flag; the
    // expected 57 shows that the cut follows whole characters.
    const Case cases[] = {
        {DeskEvent::Kind::groupRide, false, "  \n\t ", "Group ride"},
        {DeskEvent::Kind::race, false, "", "Race"},
        {DeskEvent::Kind::workoutTogether, true, " ", "Sweet spot"},
        {DeskEvent::Kind::groupRide, false, "  Tuesday spin \n", "Tuesday spin"},
        {DeskEvent::Kind::groupRide, false, sixty + "z", sixty},
        {DeskEvent::Kind::groupRide, false, fiftyNine + "\U0001F6B4", fiftyNine},
        {DeskEvent::Kind::groupRide, false, std::string(58, 'c') + "\U0001F6B4", std::string(58, 'c') + "\U0001F6B4"},
        // A flag is one character of four units: it goes whole or not at all.
        {DeskEvent::Kind::groupRide, false, std::string(57, 'd') + "\U0001F1F8\U0001F1EE", std::string(57, 'd')},
    };
    for (const Case& c : cases) {
        DeskHostDraft d = draft(c.kind);
        d.title = c.title;
        if (c.workout)
            d.workout = sweetSpot();
        const auto request = save(d);
        // Must be an ASSERT: the next lines dereference the request, which would be undefined
        // without one.
        ASSERT_TRUE(request) << c.title;
        EXPECT_EQ(request->title, c.expected) << c.title;
        EXPECT_EQ(request->json()["title"], c.expected);
    }
}

// Covers the strict comparison with `now`, steps longer than one, a step of 0 and months without
// the day.
TEST(DeskEventRequestOf, ARepeatingRideMovesToItsFirstStartAfterNow)
{
    struct Case {
        const char* what;
        Date start;
        DeskRepeat rule;
        Date now;
        Date expected;
    };
    const Date now = at(2026, 6, 20, 12);
    // Traced in days from `now`: weekly from -17 goes -10, -3, +4; fortnightly from -21 goes -7,
    // +7; every 0 weeks from -1 goes to +6. From 10 May, 10 June is already past on 11 June, so 10
    // July is taken.
    const Case cases[] = {
        {"weekly, 17 days back", now.addingSeconds(-17 * 86400.0), {1, DeskRepeat::Unit::week}, now, now.addingSeconds(4 * 86400.0)},
        {"weekly, exactly now", now, {1, DeskRepeat::Unit::week}, now, now.addingSeconds(7 * 86400.0)},
        {"weekly, ahead", now.addingSeconds(3600), {1, DeskRepeat::Unit::week}, now, now.addingSeconds(3600)},
        {"fortnightly, 3 weeks back", now.addingSeconds(-21 * 86400.0), {2, DeskRepeat::Unit::week}, now, now.addingSeconds(7 * 86400.0)},
        {"every 0 weeks counts as every week", now.addingSeconds(-86400.0), {0, DeskRepeat::Unit::week}, now, now.addingSeconds(6 * 86400.0)},
        {"monthly on the 31st skips short months", at(2026, 1, 31), {1, DeskRepeat::Unit::month}, at(2026, 2, 15), at(2026, 3, 31)},
        {"monthly, a month back", at(2026, 5, 10), {1, DeskRepeat::Unit::month}, at(2026, 6, 11), at(2026, 7, 10)},
    };
    for (const Case& c : cases) {
        DeskHostDraft d = draft();
        d.start = c.start;
        d.repeats = c.rule;
        const auto request = save(d, c.now);
        ASSERT_TRUE(request) << c.what;
        EXPECT_EQ(request->startAt, c.expected) << c.what;
        // Holds for the rule of 0 weeks as well: it counts as 1 only while the start is looked up.
        EXPECT_EQ(request->repeats, c.rule) << c.what << ": the rule goes as it was given";
    }
    // Without a repeat a past start goes as it was given.
    DeskHostDraft once = draft();
    once.start = now.addingSeconds(-86400.0);
    EXPECT_EQ(save(once, now)->startAt, once.start);
}

// Covers the optional parts: spots pulled into the range 2 to 50, the about text trimmed, cut or
// dropped, and the workout tied to its kind.
TEST(DeskEventRequestOf, SpotsAboutAndWorkoutAreSettled)
{
    struct Case {
        std::optional<int> spots;
        std::optional<int> expected;
    };
    for (const Case& c : {Case {1, 2}, Case {99, 50}, Case {12, 12}, Case {std::nullopt, std::nullopt}}) {
        DeskHostDraft d = draft();
        d.spots = c.spots;
        EXPECT_EQ(save(d)->spots, c.expected);
    }
    DeskHostDraft blank = draft();
    blank.about = " \n  \n";
    EXPECT_TRUE(save(blank)->json()["description"].is_null());
    DeskHostDraft longAbout = draft();
    // One unit over the limit of 2000, so exactly one letter is lost.
    longAbout.about = std::string(2001, 'x');
    EXPECT_EQ(save(longAbout)->description, std::string(2000, 'x'));
    DeskHostDraft trimmed = draft();
    trimmed.about = "\n Bring a fan \n";
    EXPECT_EQ(save(trimmed)->description, "Bring a fan");

    DeskHostDraft groupWithWorkout = draft();
    groupWithWorkout.workout = sweetSpot();
    const Json body = save(groupWithWorkout)->json();
    EXPECT_TRUE(body["workout"].is_null()) << "only a workout together carries its workout";
    EXPECT_TRUE(body["laps"].is_null());
    EXPECT_TRUE(body["detail"].is_null());
    EXPECT_TRUE(body["repeat"].is_null());
    EXPECT_EQ(body["timeZone"], "Europe/Ljubljana");

    DeskHostDraft together = draft(DeskEvent::Kind::workoutTogether);
    together.workout = sweetSpot();
    const auto request = save(together);
    ASSERT_TRUE(request->workoutZWO);
    // Looks just for the workout's name, so the test does not depend on the exact layout of the
    // encoded text.
    EXPECT_NE(request->workoutZWO->find("Sweet spot"), std::string::npos);
}

// The private choice is set first but has no effect until `everyone` is turned off, so the first
// expectation is still "public". The last step also shows that the club's identifier travels
// beside the "club" visibility.
TEST(DeskEventRequestOf, AudienceFollowsEveryoneElseThePrivateChoice)
{
    DeskHostDraft d = draft();
    d.privateAudience = DeskEvent::Audience::friends;
    EXPECT_EQ(save(d)->json()["visibility"], "public");
    d.everyone = false;
    EXPECT_EQ(save(d)->json()["visibility"], "friends");
    d.clubID = "kk";
    d.privateAudience = DeskEvent::Audience::members;
    EXPECT_EQ(save(d)->json()["clubId"], "kk");
    EXPECT_EQ(save(d)->json()["visibility"], "club");
}

} // namespace
} // namespace tarvik
