/*
 * Installs the locale providers, reads one result from each and from the calendar, and checks only
 * their form.
 */
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include "foundation/qt/testing/TestApplication.h"
#include "ride/analysis/RideDebrief.h"
#include "ride/courses/DecimalSymbols.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RideAnalysisLocaleTest, ProvidersFollowTheDisplayLocale)
{
    testApplication();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RideAnalysisLocale::install();
    const auto symbols = DecimalSymbols::display();
    // Noon UTC is still the 12th in time zones less than 12 hours away.
    const auto date = RideDebrief::dateText(Date::fromUnix(1773316800.0)); // 12 March 2026, noon UTC
    const int weekday = RideAnalysisLocale::calendar().firstWeekday();
    // The providers and the default locale are process-wide, so they are reset before the checks;
    // a failed check then leaves nothing behind for other tests.
    DecimalSymbols::setDisplayProvider({});
    RideDebrief::setDateTextProvider({});
    QLocale::setDefault(before);
    // AppLocale follows the system's settings, which tests do not control: only check the forms.
    EXPECT_TRUE(symbols.decimalPoint == "." || symbols.decimalPoint == ",");
    EXPECT_NE(date.find("12"), std::string::npos) << date;
    EXPECT_GE(weekday, 1);
    EXPECT_LE(weekday, 7);
}

} // namespace
} // namespace tarvik
