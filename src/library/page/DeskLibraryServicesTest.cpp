#include "library/page/DeskLibraryServices.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The weekday number of the calendar (1 is Sunday) the system locale's weeks start on.
int localeFirstWeekday()
{
    const Qt::DayOfWeek day = QLocale::system().firstDayOfWeek();
    return day == Qt::Sunday ? 1 : static_cast<int>(day) + 1;
}

// The library's week (its riding summary, today's plans, planned workouts) starts on the locale's
// first weekday, as the calendar page's and the rider tiles' do: Sunday in a US locale.
TEST(DeskLibraryServicesTest, TheLibrarysWeekStartsOnTheLocalesFirstWeekday)
{
    const DeskLibraryServices services;
    EXPECT_EQ(services.calendar.firstWeekday(), localeFirstWeekday()) << QLocale::system().name().toStdString();
}

} // namespace
} // namespace tarvik
