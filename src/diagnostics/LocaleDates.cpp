#include "diagnostics/LocaleDates.h"

#include "diagnostics/AppLocale.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace tarvik {
namespace {

// The C locale reads its dates day first, as British English does.
std::string icuName(const QLocale& locale)
{
    const QString name = locale.name();
    return name == QLatin1String("C") ? std::string("en_GB") : name.toStdString();
}

QString fromICU(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// One formatter per skeleton and locale for the life of the thread: making one reads the
// locale's CLDR patterns, which costs far more than formatting, and a page formats a date or two
// for every row. None when the locale has no patterns for the skeleton.
const icu::DateFormat* formatter(const char* skeleton, const std::string& localeName)
{
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::DateFormat>> made;
    auto key = std::make_pair(std::string(skeleton), localeName);
    const auto found = made.find(key);
    if (found != made.end())
        return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString(skeleton), icu::Locale(localeName.c_str()), status));
    if (U_FAILURE(status))
        format.reset();
    return made.emplace(std::move(key), std::move(format)).first->second.get();
}

// How the locale joins a date and a time: {1} is the date, {0} the time.
QString dateTimeGlue(const std::string& localeName)
{
    thread_local std::map<std::string, QString> made;
    const auto found = made.find(localeName);
    if (found != made.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale(localeName.c_str()), status));
    QString glue = U_FAILURE(status) ? QString() : fromICU(generator->getDateTimeFormat());
    glue.remove(QLatin1Char('\''));
    if (!glue.contains(QLatin1String("{0}")) || !glue.contains(QLatin1String("{1}")))
        glue = QStringLiteral("{1}, {0}");
    return made.emplace(localeName, glue).first->second;
}

const char* skeleton(LocaleDates::Style style)
{
    switch (style) {
    case LocaleDates::Style::abbreviated: return "yMMMd";
    case LocaleDates::Style::weekdayDayMonth: return "MMMEd";
    case LocaleDates::Style::monthYear: return "yMMMM";
    }
    return "yMMMd";
}

} // namespace

QString LocaleDates::fields(const QDateTime& when, const char* skeleton, const QLocale& locale)
{
    const icu::DateFormat* format = formatter(skeleton, icuName(locale));
    if (!format)
        return locale.toString(when, QString::fromLatin1(skeleton));
    icu::UnicodeString out;
    format->format(static_cast<UDate>(when.toMSecsSinceEpoch()), out);
    return fromICU(out);
}

QString LocaleDates::text(const QDate& date, Style style, const QLocale& locale)
{
    // Noon: the same calendar day in the local zone whatever its offset.
    return text(QDateTime(date, QTime(12, 0)), style, locale);
}

QString LocaleDates::text(const QDateTime& when, Style style, const QLocale& locale)
{
    return fields(when, skeleton(style), locale);
}

QString LocaleDates::withTime(const QDateTime& when, Style style, const QLocale& locale)
{
    const QString time = locale.toString(when.time(), AppLocale::shortTimeFormat(locale));
    return dateTimeGlue(icuName(locale)).replace(QLatin1String("{1}"), text(when, style, locale)).replace(QLatin1String("{0}"), time);
}

} // namespace tarvik
