// The one sign-up button's row for every state an event and the rider can be in: signing up,
// full, joining the pen or the ride under way, back to the ride, and leaving.

#include "events/DeskSignUpRow.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Runs the row through a table of cases, each an event built relative to one fixed moment plus the
// riding, busy and prominent flags. That moment is both the base of the start times and the `now`
// given to the row, so no case depends on the clock. Presses are compared as text, which covers
// toString as well.
const Date now = Date::fromUnix(1'781'000'000);

// Builds an hour-long event that starts `startsIn` seconds after now: 3600 is an hour ahead, -600
// is ten minutes ago with fifty minutes left to run. A nullopt for `count` or `spots` leaves the
// event without that number.
DeskEvent event(DeskEvent::Kind kind, double startsIn, bool going, std::optional<int> count, std::optional<int> spots)
{
    DeskEvent e;
    e.id = "e";
    e.kind = kind;
    e.startsAt = now.addingSeconds(startsIn);
    e.minutes = 60;
    e.isGoing = going;
    e.going = count;
    e.spots = spots;
    return e;
}

TEST(DeskSignUpRow, TheRowFollowsTheSignUpTheSpotsThePenAndTheRide)
{
    using Kind = DeskEvent::Kind;
    struct Case {
        const char* what;
        DeskEvent event;
        bool riding;
        bool busy;
        bool prominent;
        std::string title;
        std::string kind;
        bool enabled;
        std::string help;
        std::string press;
    };
    // With 0 spots and no count, 0 < 0 is false, so the row is Full and its text carries the zero.
    const std::string full = "All 0 spots are taken.";
    // The same 300 s gives a group ride the pen but a race plain Going, and the same -600 s gives
    // a group ride the join but a workout together Going.
    const Case cases[] = {
        {"free, on a poster", event(Kind::groupRide, 3600, false, 3, 10), false, false, false, "Sign up", "glass", true, "", "signUp"},
        {"free, in the sheet", event(Kind::groupRide, 3600, false, std::nullopt, std::nullopt), false, false, true, "Sign up", "primary", true, "",
         "signUp"},
        {"no spots at all", event(Kind::groupRide, 3600, false, std::nullopt, 0), false, false, true, "Full", "glass", false, full, ""},
        {"every spot taken", event(Kind::race, 3600, false, 12, 12), false, false, true, "Full", "glass", false, "All 12 spots are taken.", ""},
        {"going, pen not open", event(Kind::groupRide, 3600, true, 3, std::nullopt), false, false, true, "Going", "hot", true,
         "Signed up. Click to cancel.", "leave"},
        {"going, pen open", event(Kind::groupRide, 300, true, 3, std::nullopt), false, false, true, "Join the pen", "primary", true, "", "join"},
        {"going, pen open, another ride on", event(Kind::groupRide, 300, true, 3, std::nullopt), false, true, true, "Join the pen", "primary",
         false, "End the ride you're on to join.", "join"},
        {"going, group ride under way", event(Kind::groupRide, -600, true, 3, std::nullopt), false, false, true, "Join the ride", "primary", true,
         "", "join"},
        {"going, workout together under way", event(Kind::workoutTogether, -600, true, 3, std::nullopt), false, false, true, "Going", "hot",
         true, "Signed up. Click to cancel.", "leave"},
        {"going, a race in its pen time", event(Kind::race, 300, true, 3, std::nullopt), false, false, true, "Going", "hot", true,
         "Signed up. Click to cancel.", "leave"},
        {"riding it, whatever the time", event(Kind::race, -600, true, 3, std::nullopt), true, false, true, "Back to the ride", "primary", true,
         "", "join"},
    };
    for (const Case& c : cases) {
        const DeskSignUpRow row = DeskSignUpRow::of(c.event, now, c.riding, c.busy, c.prominent);
        // EXPECT rather than ASSERT, so one wrong field doesn't hide the others; `what` names the
        // case in the failure.
        EXPECT_EQ(row.title, c.title) << c.what;
        EXPECT_EQ(row.kind, c.kind) << c.what;
        EXPECT_EQ(row.enabled, c.enabled) << c.what;
        EXPECT_EQ(row.help, c.help) << c.what;
        EXPECT_EQ(DeskSignUpRow::toString(row.press), c.press) << c.what;
        // Only "Sign up" reports its tap.
        EXPECT_EQ(row.tap, c.press == "signUp" ? std::string("event.sign_up") : std::string()) << c.what;
    }
}

} // namespace
} // namespace tarvik
