/*
 * Turns a moment into the short texts the ride pages show, choosing between today, yesterday and a
 * dated form. Moments are first converted to local time, so those choices compare calendar days in
 * the rider's zone, not elapsed hours. Day texts take their pattern from one helper and clock
 * times from another, which keeps field order and missing seconds the same in every label.
 */
#include "ride/page/qt/RideDateLabels.h"

#include "diagnostics/AppLocale.h"
#include "foundation/StringTable.h"

#include <QRegularExpression>

namespace tarvik {

namespace {

QDateTime local(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.unixSeconds() * 1000.0), Qt::LocalTime);
}

// Drops the seconds field together with the separator before it, so a pattern such as "h:mm:ss AP"
// becomes "h:mm AP".
QString shortTime(const QDateTime& when, const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return locale.toString(when.time(), format);
}

// The locale's own order of the asked fields, from its short date pattern.
QString skeleton(const QLocale& locale, bool weekday, bool year)
{
    // Only the order of day and month is taken from the locale: "M/d/yy" gives "MMM d", "dd.MM.yy"
    // gives "d MMM". A pattern lacking either letter falls back to month first.
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = pattern.indexOf('d');
    const qsizetype m = pattern.indexOf('M');
    const bool dayFirst = d >= 0 && m >= 0 && d < m;
    QString body = dayFirst ? QStringLiteral("d MMM") : QStringLiteral("MMM d");
    if (year)
        body += QStringLiteral(", yyyy");
    if (weekday)
        body = QStringLiteral("ddd, ") + body;
    return body;
}

} // namespace

std::string rideDayLabel(Date date, std::optional<QDateTime> now, std::optional<QLocale> locale)
{
    const QLocale l = locale.value_or(AppLocale::display());
    const QDateTime when = local(date);
    const QDateTime current = now.value_or(QDateTime::currentDateTime()).toLocalTime();
    const bool thisYear = when.date().year() == current.date().year();
    // Exactly one of weekday and year appears: "Tue, Mar 5" within the current year, "Mar 5, 2023"
    // for another.
    return l.toString(when.date(), skeleton(l, thisYear, !thisYear)).toStdString();
}

std::string rideDateLabel(Date date, std::optional<QDateTime> now, std::optional<QLocale> locale)
{
    const QLocale l = locale.value_or(AppLocale::display());
    const QDateTime when = local(date);
    const QDateTime current = now.value_or(QDateTime::currentDateTime()).toLocalTime();
    const std::string time = shortTime(when, l).toStdString();
    if (when.date() == current.date())
        return localizedText("Today %@", time);
    // A ride at 23:50 read at 00:10 is already yesterday's, though only twenty minutes old.
    if (when.date() == current.date().addDays(-1))
        return localizedText("Yesterday %@", time);
    return rideDayLabel(date, current, l);
}

std::string uploadedLabel(std::optional<Date> date, std::optional<QDateTime> now, std::optional<QLocale> locale)
{
    if (!date)
        return StringTable::lookup("Uploaded");
    const QLocale l = locale.value_or(AppLocale::display());
    const QDateTime when = local(*date);
    const QDateTime current = now.value_or(QDateTime::currentDateTime()).toLocalTime();
    const std::string time = shortTime(when, l).toStdString();
    if (when.date() == current.date())
        return localizedText("Uploaded today, %@", time);
    if (when.date() == current.date().addDays(-1))
        return localizedText("Uploaded yesterday, %@", time);
    // Neither weekday nor year is asked for, so an upload from an earlier year reads like one from
    // this year.
    const std::string day = l.toString(when.date(), skeleton(l, false, false)).toStdString();
    return localizedText("Uploaded %@, %@", day, time);
}

QString rideTimeOfDay(Date date, const QLocale& locale)
{
    return shortTime(local(date), locale);
}

std::string RidePageChrome::heroDate(Date date, const QLocale& locale)
{
    const QDateTime when = local(date);
    const std::string day = locale.toString(when.date(), skeleton(locale, true, true)).toStdString();
    return day + ", " + shortTime(when, locale).toStdString();
}

} // namespace tarvik
