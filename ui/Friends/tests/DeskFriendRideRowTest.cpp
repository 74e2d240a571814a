#include "DeskFriendRideRow.h"

#include "Testing/GoldenRows.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <memory>

namespace tarvik {
namespace {

// Dates in a friend's rows follow the display locale (this program's, en_US) and the process's
// zone: fixed here, so the rows read the same on every machine.
class DeskFriendRideRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Stockholm"));
    }
    void TearDown() override
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
        icu::TimeZone::adoptDefault(zone.release());
    }
    icu::Locale locale = icu::Locale::getDefault();
    std::unique_ptr<icu::TimeZone> zone {icu::TimeZone::createDefault()};
};

// 2026-03-01 18:30 UTC.
const Date evening = Date::fromUnix(1772389800);

TEST_F(DeskFriendRideRowTest, EachRideShowsWhatItsFriendShares)
{
    FriendRide full;
    full.id = "r1";
    full.name = "Evening spin";
    full.startedAt = evening;
    full.ride = Friend::Ride {.course = "Alpe Loop", .workout = "Tempo 2x20"};
    full.movingTimeS = 3725;
    full.distanceM = 31400;
    full.avgPower = 214;
    full.tss = 71.6;
    full.avgHr = 150;

    // Only the name and the day: the friend hides the time and shares no figures.
    FriendRide hidden;
    hidden.id = "r2";
    hidden.name = "Commute";
    hidden.startedAt = evening;
    hidden.timeHidden = true;

    // Nothing but its id.
    FriendRide bare;
    bare.id = "r3";

    // A short ride: minutes only, under a kilometre.
    FriendRide brief;
    brief.id = "r4";
    brief.ride = Friend::Ride {.course = "Alpe Loop"};
    brief.movingTimeS = 300;
    brief.distanceM = 850;
    brief.avgHr = 120;

    QList<DeskFriendRideRow> rows;
    for (const FriendRide& ride : {full, hidden, bare, brief})
        rows.push_back(DeskFriendRideRow::of(ride));
    testing::expectRowsMatchGolden(QVariant::fromValue(rows), "friend-ride-rows");
}

} // namespace
} // namespace tarvik
