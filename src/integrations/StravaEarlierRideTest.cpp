#include "integrations/StravaEarlierRide.h"

#include "diagnostics/testing/AppLocaleInternals.h"
#include "diagnostics/testing/LocaleDateTexts.h"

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
    for (const auto& c : testing::startTexts) {
        SCOPED_TRACE(c.locale);
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(ride.detail(), c.text);
    }
    ride.startedAt.reset();
    EXPECT_EQ(ride.detail(), "");
}

} // namespace
} // namespace tarvik
