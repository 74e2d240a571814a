#include "integrations/StravaEarlierRide.h"

#include "diagnostics/testing/AppLocaleInternals.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The detail line of an earlier Strava ride: its start as an abbreviated date with the time to the
// minute, in the display locale's order and words, then how long it moved.
TEST(StravaEarlierRide, TheDetailLineReadsTheStartInTheDisplayLocale)
{
    const QDateTime start(QDate(2027, 1, 3), QTime(19, 3, 27));
    StravaEarlierRide ride;
    ride.startedAt = Date::fromUnix(static_cast<double>(start.toSecsSinceEpoch()));
    struct Case {
        const char* locale;
        const char* line;
    };
    const Case cases[] = {
        {"en_US", "Jan 3, 2027, 7:03 PM"},
        {"en_GB", "3 Jan 2027, 19:03"},
        {"de_DE", "3. Jan. 2027, 19:03"},
        {"ja_JP", "2027年1月3日 19:03"},
        {"zh_CN", "2027年1月3日 19:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(ride.detail(), c.line);
    }
    ride.startedAt.reset();
    EXPECT_EQ(ride.detail(), "");
}

} // namespace
} // namespace tarvik
