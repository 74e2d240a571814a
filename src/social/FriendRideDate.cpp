/*
 * Formats the start of a ride through ICU, with or without the time of day. The overloads differ
 * only in where locale and zone come from; each returns early without a date, takes a missing flag
 * as not hidden and passes a new zone object to format().
 */
#include "social/FriendRideDate.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace tarvik {

namespace {

std::optional<std::string> format(Date date, bool timeHidden, const icu::Locale& locale, icu::TimeZone* zone)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    // ICU reports errors through the status instead of throwing, so it is checked before the
    // generator is used.
    if (U_FAILURE(status))
        return std::nullopt;
    // "j" is the locale's hour (12 or 24) with its AM/PM marker where it uses one.
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString(timeHidden ? "dMMM" : "dMMMjmm"), status);
    if (U_FAILURE(status))
        return std::nullopt;
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // From here the formatter owns the zone and deletes it, which is why callers pass a clone of
    // ICU's shared GMT object and not the object itself.
    formatter.adoptTimeZone(zone);
    icu::UnicodeString text;
    // ICU counts in milliseconds since 1970, hence the factor.
    formatter.format(date.unixSeconds() * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::optional<std::string> friendRideDate(std::optional<Date> date, std::optional<bool> timeHidden)
{
    if (!date)
        return std::nullopt;
    const bool hidden = timeHidden.value_or(false);
    return format(*date, hidden, icu::Locale::getDefault(),
                  hidden ? icu::TimeZone::getGMT()->clone() : icu::TimeZone::createDefault());
}

std::optional<std::string> friendRideDate(std::optional<Date> date, std::optional<bool> timeHidden, std::string_view locale)
{
    if (!date)
        return std::nullopt;
    const bool hidden = timeHidden.value_or(false);
    // A string_view need not end in a null character, so it is copied for the C string that ICU's
    // Locale takes.
    return format(*date, hidden, icu::Locale(std::string(locale).c_str()),
                  hidden ? icu::TimeZone::getGMT()->clone() : icu::TimeZone::createDefault());
}

std::optional<std::string> friendRideDate(std::optional<Date> date, std::optional<bool> timeHidden,
                                          std::string_view locale, std::string_view timeZone)
{
    if (!date)
        return std::nullopt;
    const bool hidden = timeHidden.value_or(false);
    // With the time hidden, the given id is not looked at. An id unknown to ICU yields its
    // "Etc/Unknown" zone, which behaves like GMT, not a null pointer.
    icu::TimeZone* zone = hidden ? icu::TimeZone::getGMT()->clone()
                                 : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
                                       icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size()))));
    return format(*date, hidden, icu::Locale(std::string(locale).c_str()), zone);
}

} // namespace tarvik
