// The texts of the events page, the poster and the event sheet (the rest of DeskEventFormat
// is beside the event record).

#include "stubs/events/DeskEvent.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/courses/RouteCatalog.h"

#include <QDateTime>

#include <cmath>

namespace tarvik {

namespace {

QDateTime local(Date at)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
}

QString lookup(const char* key)
{
    return QString::fromStdString(StringTable::lookup(key));
}

QString shortTime(Date at)
{
    // Goes through the shared time format with the default locale, so these texts drop seconds as
    // well.
    return DeskEventFormat::time(at, QLocale());
}

qint64 daysBetween(Date from, Date to)
{
    // Counts local calendar dates, not spans of 24 hours: from 23:50 to 00:10 the next day is 1,
    // and an earlier date gives a negative number.
    return local(from).date().daysTo(local(to).date());
}

// "1st", "2nd", "3rd", "4th", "11th", "21st".
QString ordinal(int n)
{
    const int tens = n % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th" despite their last digit, while 21 passes this test and takes "st" from
    // its final 1.
    if (tens < 11 || tens > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

std::string firstWord(const std::string& name)
{
    // Leading blanks are skipped first, so " Lena Voss" gives "Lena"; a name of blanks alone gives
    // an empty string.
    const auto start = name.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    const auto end = name.find(' ', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

QString DeskEventFormat::joined(const QStringList& parts)
{
    QStringList kept;
    // Dropping empty parts here lets callers pass an empty string for a missing value without
    // leaving a stray separator.
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(QStringLiteral(" · "));
}

QString DeskEventFormat::day(Date date, Date now)
{
    const qint64 days = daysBetween(now, date);
    if (days == 0)
        return lookup("Today");
    if (days == 1)
        return lookup("Tomorrow");
    return QLocale().toString(local(date).date(), QStringLiteral("ddd d"));
}

QString DeskEventFormat::when(Date date, Date now)
{
    const QString dayWord = daysBetween(now, date) == 0 ? lookup("Today") : QLocale().toString(local(date).date(), QStringLiteral("ddd"));
    return dayWord + QLatin1Char(' ') + shortTime(date);
}

QString DeskEventFormat::badge(Date date, Date now)
{
    // Seven days ahead the weekday is the same as today's, so from there on the date is spelled
    // out to keep the two apart.
    if (daysBetween(now, date) < 7)
        return when(date, now);
    return QLocale().toString(local(date).date(), QStringLiteral("ddd d MMM")) + QLatin1Char(' ') + shortTime(date);
}

std::string DeskEventFormat::length(int minutes)
{
    // Hours begin at 120, so 119 stays in minutes; 150 splits into 2 and 30, and 180 leaves no
    // rest and shows hours alone.
    if (minutes < 120)
        return localizedText("%lld min", static_cast<long long>(minutes));
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return localizedText("%lld h", static_cast<long long>(hours));
    return localizedText("%lld h %lld min", static_cast<long long>(hours), static_cast<long long>(rest));
}

std::optional<std::string> DeskEventFormat::length(const DeskEvent& event)
{
    // Laps take precedence, so an event with both laps and minutes shows its laps.
    if (event.laps)
        return localizedText("%lld laps", static_cast<long long>(*event.laps));
    if (event.minutes)
        return length(*event.minutes);
    return std::nullopt;
}

QString DeskEventFormat::repeats(const DeskRepeat& rule, Date start, bool isShort)
{
    const QString time = shortTime(start);
    const QDate day = local(start).date();
    const long long n = rule.every;
    // The two patterns take different arguments: the single form gets the day word and the time,
    // the other gets the number before them. A pattern must keep its placeholders in that order
    // and of those types.
    const auto text = [&](const char* one, const char* many, const QString& dayWord) {
        const std::string word = dayWord.toStdString();
        const std::string at = time.toStdString();
        return QString::fromStdString(n == 1 ? localizedText(one, word, at) : localizedText(many, n, word, at));
    };
    // The rule holds just the interval; the day of the month or the weekday is taken from the
    // local date of the start.
    if (rule.unit == DeskRepeat::Unit::month) {
        const QString dayWord = ordinal(day.day());
        return isShort ? text("Monthly, %@ %@", "Every %lld months, %@ %@", dayWord)
                       : text("Monthly on the %@ at %@", "Every %lld months on the %@ at %@", dayWord);
    }
    const QString dayWord = QLocale().toString(day, isShort ? QStringLiteral("ddd") : QStringLiteral("dddd"));
    return isShort ? text("Every %@ %@", "Every %lld weeks, %@ %@", dayWord)
                   : text("Weekly on %@ at %@", "Every %lld weeks on %@ at %@", dayWord);
}

std::optional<std::string> DeskEventFormat::going(const DeskEvent& event)
{
    // A seat limit is shown even before a count is known, which then reads as 0: ten spots without
    // a count give "0 of 10 going".
    if (event.spots)
        return localizedText("%lld of %lld going", static_cast<long long>(event.going.value_or(0)),
                             static_cast<long long>(*event.spots));
    if (event.going)
        return localizedText("%lld going", static_cast<long long>(*event.going));
    return std::nullopt;
}

QString DeskEventFormat::dateAndTimes(const DeskEvent& event, Date now)
{
    QString times = shortTime(event.startsAt);
    // Adding the length to the instant before formatting carries the end over midnight: 23:30 plus
    // 60 minutes shows 00:30, with no second date.
    if (event.minutes)
        times += QStringLiteral("\u2013") + shortTime(event.startsAt.addingSeconds(*event.minutes * 60.0));
    const qint64 days = daysBetween(now, event.startsAt);
    const QString dayPart = days == 0 || days == 1 ? day(event.startsAt, now)
                                                   : QLocale().toString(local(event.startsAt).date(), QStringLiteral("dddd d MMMM"));
    return dayPart + QStringLiteral(" · ") + times;
}

QString DeskEventFormat::lengthAndRepeat(const DeskEvent& event)
{
    const auto lengthText = length(event);
    // Both values are optional, and an absent one is passed as an empty string for joined() to
    // drop.
    return joined({lengthText ? QString::fromStdString(*lengthText) : QString(),
                   event.repeats ? repeats(*event.repeats, event.startsAt, true) : QString()});
}

std::optional<std::string> DeskEventFormat::countdown(Date start, Date now)
{
    // Part seconds are cut off, so with less than one second to go the countdown already ends.
    const auto left = static_cast<long long>(std::trunc(start.secondsSince(now)));
    if (left <= 0)
        return std::nullopt;
    // 86399 seconds still show as 23:59:59. Beyond that calendar days are counted: at 22:00, a
    // start 25 hours ahead is "tomorrow", but one 30 hours ahead falls at 04:00 two dates on and
    // reads "in 2 days".
    if (left > 86399) {
        const qint64 days = daysBetween(now, start);
        if (days == 1)
            return StringTable::lookup("tomorrow");
        return localizedText("in %lld days", static_cast<long long>(days));
    }
    // A clock, not a sentence: not localised.
    return QString::asprintf("%lld:%02lld:%02lld", left / 3600, (left / 60) % 60, left % 60).toStdString();
}

QString DeskEventFormat::signUpLine(const DeskEvent& event)
{
    // The pen opens 600 seconds before the start, so a ride at 18:30 names 18:20.
    const std::string opens = shortTime(event.startsAt.addingSeconds(-600)).toStdString();
    if (event.isGoing)
        return QString::fromStdString(localizedText("You're in. The pen opens at %@.", opens));
    // No limit means room. With a limit but no count, one spot or more is enough; with both, the
    // count must be below the limit, so 10 of 10 is full. The last line may read the limit because
    // having no room implies there is one.
    const bool room = !event.spots || (event.going ? *event.going < *event.spots : *event.spots > 0);
    if (room)
        return QString::fromStdString(
            localizedText("The pen opens at %@. Riders in this ride see where you are on the course.", opens));
    return QString::fromStdString(localizedText("All %lld spots are taken.", static_cast<long long>(*event.spots)));
}

std::string DeskEventFormat::goingLine(const DeskEvent& event)
{
    // riders() puts the local rider first and never returns a total below the list's size, so
    // "You" leads the names and the rest below cannot be negative.
    const auto [listed, total] = riders(event);
    if (total < 1)
        return StringTable::lookup("Nobody yet. Be the first.");
    // A count can be known while no rider is listed; then the number stands alone.
    if (listed.empty())
        return localizedText("%lld going", static_cast<long long>(total));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < listed.size() && i < 3; ++i)
        names.push_back(listed[i].id == "me" ? StringTable::lookup("You") : firstWord(listed[i].name));
    // The rest covers listed riders past the third as well as unlisted ones: a total of 7 with
    // three names leaves 4 more.
    const long long rest = total - static_cast<long long>(names.size());
    std::string list;
    if (rest < 1) {
        // The looked-up word has no blanks of its own, so they are added here; two names become
        // "You and Lena".
        const std::string andWord = " " + StringTable::lookup("and") + " ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                list += i + 1 == names.size() ? (names.size() > 2 ? "," + andWord : andWord) : ", ";
            list += names[i];
        }
        return list;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i > 0 ? ", " : "") + names[i];
    return localizedText("%@ and %lld more", list, rest);
}

std::string DeskEventFormat::courseLine(const DeskEvent& event)
{
    const auto info = RouteCatalog::info(event.routeID);
    // The short name is used when the catalog has a filled one; otherwise displayName() supplies
    // the text for the id.
    const std::string name = info && !info->shortName.empty() ? info->shortName : RouteCatalog::displayName(event.routeID);
    const auto lengthText = length(event);
    return joined({QString::fromStdString(name), lengthText ? QString::fromStdString(*lengthText) : QString(),
                   event.detail ? QString::fromStdString(*event.detail) : QString()})
        .toStdString();
}

std::string DeskEventFormat::initials(const std::string& name)
{
    QString out;
    // Unlike the club initials, a one-word name gives a single letter here: "Lena" becomes "L",
    // and "Lena Maria Voss" stops at "LM".
    for (const QString& word : QString::fromStdString(name).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        out += word.left(1).toUpper();
        if (out.size() >= 2)
            break;
    }
    return out.toStdString();
}

} // namespace tarvik
