/*
 * Connects the analysis code to the display locale by handing it two callbacks, one for number
 * symbols and one for short dates, and builds a calendar with the locale's first weekday. Both
 * callbacks ask for the locale each time they run, so a later change shows without another
 * install.
 */
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include "diagnostics/AppLocale.h"
#include "ride/analysis/RideDebrief.h"
#include "ride/courses/DecimalSymbols.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace tarvik {

namespace {

// Qt counts Monday as 1 and Sunday as 7; the calendar counts Sunday as 1.
int platformWeekday(Qt::DayOfWeek day) { return day == Qt::Sunday ? 1 : static_cast<int>(day) + 1; }

} // namespace

void RideAnalysisLocale::install()
{
    DecimalSymbols::setDisplayProvider([] {
        const QLocale locale = AppLocale::display();
        return DecimalSymbols {locale.decimalPoint().toStdString(), locale.negativeSign().toStdString(),
                               locale.positiveSign().toStdString()};
    });
    RideDebrief::setDateTextProvider([](Date date) {
        // Converting NaN or infinity to an integer is undefined, so such dates become empty text.
        if (!std::isfinite(date.unixSeconds()))
            return std::string();
        const QLocale locale = AppLocale::display();
        // Rounding down keeps times before 1970 in their own second: -0.5 becomes -1, not 0.
        const QDate day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(date.unixSeconds()))).date();
        // The locale's short date decides whether the day or the month comes first.
        const QString pattern = locale.dateFormat(QLocale::ShortFormat);
        // With dd.MM.yy, d is at 0 and M at 3, so the day comes first.
        const bool dayFirst = pattern.indexOf(QLatin1Char('d')) < pattern.indexOf(QLatin1Char('M'));
        return locale.toString(day, dayFirst ? QStringLiteral("d MMM") : QStringLiteral("MMM d")).toStdString();
    });
}

Calendar RideAnalysisLocale::calendar()
{
    return Calendar::systemLocal(platformWeekday(AppLocale::display().firstDayOfWeek()));
}

} // namespace tarvik
