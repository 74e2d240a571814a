#include "social/friends/FriendRideRowText.h"

#include "diagnostics/AppLocale.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <memory>

namespace tarvik {
namespace {

// ICU's own default locale on a 12-hour clock, while the app's display locale (the C locale of
// this test program) keeps 24 hours: a friend's ride is dated as the app dates everything else.
class FriendRideRowTextTest : public ::testing::Test {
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

// 2026-03-01 18:30 UTC, 19:30 in Stockholm.
const Date evening = Date::fromUnix(1772389800);

TEST_F(FriendRideRowTextTest, TheDateFollowsTheDisplayLocaleNotIcusDefault)
{
    ASSERT_EQ(AppLocale::display().name().toStdString(), "C");
    FriendRide ride;
    ride.id = "r1";
    ride.startedAt = evening;
    const std::string line = FriendRideRowText::subtitle(ride);
    EXPECT_NE(line.find("19:30"), std::string::npos) << line;
    EXPECT_EQ(line.find("PM"), std::string::npos) << line;
    EXPECT_EQ(line, FriendRideRowText::subtitle(ride, "C"));

    struct Case {
        const char* locale;
        bool timeHidden;
        const char* expected;
    };
    const Case cases[] = {
        {"en_GB", false, "1 Mar, 19:30"},
        {"en_US", false, "Mar 1, 7:30\u202FPM"},
        {"de_DE", false, "1. März, 19:30"},
        {"en_GB", true, "1 Mar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ride.timeHidden = c.timeHidden;
        EXPECT_EQ(FriendRideRowText::subtitle(ride, c.locale), c.expected);
    }
    // The course goes before the date.
    ride.timeHidden = true;
    ride.ride = Friend::Ride {.course = "Alpe Loop"};
    EXPECT_EQ(FriendRideRowText::subtitle(ride, "en_GB"), "Alpe Loop \u00B7 1 Mar");
}

} // namespace
} // namespace tarvik
