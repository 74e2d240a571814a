// The pieces every service page shares: the connect card's texts, the connection label and the
// planned-workout row (in the C locale the tests run in).

#include "integrations/DeskConnection.h"
#include "integrations/DeskPlannedRow.h"
#include "integrations/RideIntegration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

// Runs the four combinations of the two flags: reconnect picks the title and note, while
// connecting replaces the button's text alone.
TEST(IntegrationPagePiecesTest, TheConnectCardFollowsReconnectAndARunningConnect)
{
    // The expected notes are taken from the copy itself, so rewording a note does not break the
    // test, whereas titles and buttons are spelled out.
    const IntegrationConnectCopy strava = *connectCopy(RideIntegration::strava);
    struct Case {
        bool reconnect;
        bool connecting;
        IntegrationConnectCard card;
    };
    const Case cases[] = {
        {false, false, {"Connect", strava.connectNote, "Connect with Strava"}},
        {false, true, {"Connect", strava.connectNote, "Connecting\u2026"}},
        {true, false, {"Reconnect Strava", strava.reconnectNote, "Reconnect Strava"}},
        {true, true, {"Reconnect Strava", strava.reconnectNote, "Connecting\u2026"}},
    };
    for (const Case& c : cases) {
        // Prints both flags on a failure, such as "10" for a reconnect with no connect running.
        SCOPED_TRACE(testing::Message() << c.reconnect << c.connecting);
        EXPECT_EQ(strava.card(c.reconnect, c.connecting), c.card);
    }
    // A second service shows that the button follows each service's own reconnect title.
    EXPECT_EQ(connectCopy(RideIntegration::discord)->card(true, false).button, "Reconnect Discord");
}

// None must read differently from false, or a page would claim a missing connection before it had
// looked.
TEST(IntegrationPagePiecesTest, AnUnreadConnectionIsBeingCheckedNotMissing)
{
    EXPECT_EQ(DeskConnection::label(std::nullopt), "Checking connection");
    EXPECT_EQ(DeskConnection::label(true), "Connected");
    EXPECT_EQ(DeskConnection::label(false), "Not connected");
}

// Fixes the calendar and the present moment, so the results depend neither on the machine's time
// zone nor on the day the tests run.
class DeskPlannedRowTest : public testing::Test {
protected:
    // UTC; Monday 7 October 2024, 08:00.
    const Calendar calendar = Calendar::fixed(0);
    const Date monday = *calendar.date(2024, 10, 7, 8, 0);

    // Builds a row with `monday` as now; duration and stress are left out unless a test gives
    // them.
    DeskPlannedRow row(Date date, std::optional<double> duration = std::nullopt, std::optional<double> tss = std::nullopt)
    {
        return DeskPlannedRow(PlannedWorkout {"e1", date, "Sweet spot 3x12", duration, tss}, calendar, monday);
    }
};

TEST_F(DeskPlannedRowTest, ARowShowsTheDayNameAndWhatTheServiceGave)
{
    // 23:30 is fifteen and a half hours after now but still the same calendar day. 3900 seconds
    // are one hour and 300 seconds, shown as "1h 05m", and 71.2 rounds down to 71.
    const DeskPlannedRow today = row(*calendar.date(2024, 10, 7, 23, 30), 3900, 71.2);
    EXPECT_EQ(today.weekday, "Mon");
    EXPECT_EQ(today.day, "7");
    EXPECT_EQ(today.name, "Sweet spot 3x12");
    EXPECT_EQ(today.duration, "1h 05m");
    EXPECT_EQ(today.tss, "71 TSS");
    EXPECT_TRUE(today.isToday);

    // Less than a day away but tomorrow all the same.
    const DeskPlannedRow tomorrow = row(*calendar.date(2024, 10, 8, 0, 30), 2700);
    EXPECT_EQ(tomorrow.weekday, "Tue");
    EXPECT_EQ(tomorrow.day, "8");
    // 2700 seconds are 45 minutes, and under an hour the label has no hour part.
    EXPECT_EQ(tomorrow.duration, "45m");
    EXPECT_FALSE(tomorrow.tss);
    EXPECT_FALSE(tomorrow.isToday);

    // Yesterday, with neither optional value: the row must keep both as none, not as zero labels.
    const DeskPlannedRow bare = row(*calendar.date(2024, 10, 6, 9, 0));
    EXPECT_FALSE(bare.duration);
    EXPECT_FALSE(bare.tss);
    EXPECT_FALSE(bare.isToday);
}

// Goes through the row's constructor, so it covers the label as a page gets it.
TEST_F(DeskPlannedRowTest, StressRoundsHalfAwayFromZeroAndNeverFailsOnOddNumbers)
{
    struct Case {
        double tss;
        const char* label;
    };
    // 54.5 and -0.5 are exact halves and move away from zero. Infinity counts as not a number and
    // gives 0, while 1e30 is finite and stops at the largest signed 64-bit integer.
    const Case cases[] = {
        {54.5, "55 TSS"},
        {54.4, "54 TSS"},
        {-0.5, "-1 TSS"},
        {0, "0 TSS"},
        {std::nan(""), "0 TSS"},
        {std::numeric_limits<double>::infinity(), "0 TSS"},
        {1e30, "9223372036854775807 TSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(row(monday, std::nullopt, c.tss).tss, c.label);
    }
}

} // namespace
} // namespace tarvik
