#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tarvik {

// Dates as the rider's locale writes them: the fields asked for in the locale's own order and
// punctuation, with its own names (its CLDR patterns). The styles the pages show:
//
//   style            en_US           en_GB         de_DE           ja_JP
//   abbreviated      Jan 3, 2027     3 Jan 2027    3. Jan. 2027    2027年1月3日
//   weekdayDayMonth  Sun, Jan 3      Sun, 3 Jan    So., 3. Jan.    1月3日(日)
//   monthYear        January 2027    January 2027  Januar 2027     2027年1月
class LocaleDates {
public:
    enum class Style { abbreviated,
                       weekdayDayMonth,
                       monthYear };

    static QString text(const QDate& date, Style style, const QLocale& locale);
    static QString text(const QDateTime& when, Style style, const QLocale& locale);
    // The date in the style, then the time of day to the minute, joined as the locale joins a
    // date and a time ("Jan 3, 2027, 7:03 PM"; "2027年1月3日 19:03").
    static QString withTime(const QDateTime& when, Style style, const QLocale& locale);
    // The fields of an ICU skeleton ("EEEdMMM", "jm") of a moment in the local time zone.
    static QString fields(const QDateTime& when, const char* skeleton, const QLocale& locale);
};

} // namespace tarvik
