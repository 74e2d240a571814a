#include "account/RiderDetails.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/TextFormat.h"
#include "foundation/Utf8.h"
#include "training/CalendarDay.h"

#include <unicode/uchar.h>

namespace tarvik {

namespace {

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlankTabOrBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

template<class Pred>
std::string trimmed(std::string_view text, Pred pred)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && pred(text[start]))
        ++start;
    while (end > start && pred(text[end - 1]))
        --end;
    return std::string(text.substr(start, end - start));
}

// The first `count` code points.
std::string prefix(std::string_view text, std::size_t count)
{
    std::size_t index = 0;
    for (std::size_t taken = 0; taken < count && index < text.size(); ++taken)
        nextCodePoint(text, index);
    return std::string(text.substr(0, index));
}

std::string firstLetterUpper(std::string_view text)
{
    std::size_t index = 0;
    const char32_t first = nextCodePoint(text, index);
    std::string out;
    appendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(first))));
    return out;
}

bool within(std::optional<std::int64_t> value, int low, int high)
{
    return value && *value >= low && *value <= high;
}

} // namespace

std::optional<Date> RiderDetails::birthDate(const Calendar& calendar) const
{
    if (!dateOfBirth)
        return std::nullopt;
    const auto day = CalendarDay::parse(*dateOfBirth, CalendarDay::utc());
    if (!day)
        return std::nullopt;
    const auto civil = CalendarDay::utc().civil(*day);
    if (!civil)
        return std::nullopt;
    return CalendarDay::at(civil->year, civil->month, civil->day, 12, calendar);
}

std::optional<int> RiderDetails::age(Date now, const Calendar& calendar) const
{
    const auto born = birthDate(calendar);
    if (!born)
        return std::nullopt;
    const auto from = calendar.civil(*born);
    const auto to = calendar.civil(now);
    if (!from || !to)
        return std::nullopt;
    int years = to->year - from->year;
    if (to->month < from->month || (to->month == from->month && to->day < from->day))
        --years;
    return years;
}

std::optional<int> RiderDetails::estimatedMaxHeartRate(Date now, const Calendar& calendar) const
{
    const auto years = age(now, calendar);
    if (!years)
        return std::nullopt;
    return 220 - *years;
}

std::optional<int> RiderDetails::estimatedMaxHeartRate(Date now) const
{
    return estimatedMaxHeartRate(now, Calendar::systemLocal(2));
}

std::string RiderDetails::displayName() const
{
    const std::string name = trimmed(firstName + " " + lastName, isBlankOrTab);
    return name.empty() ? std::string("Rider") : name;
}

std::string RiderDetails::initials() const
{
    std::string out;
    if (!firstName.empty())
        out += firstLetterUpper(firstName);
    if (!lastName.empty())
        out += firstLetterUpper(lastName);
    return out.empty() ? std::string("R") : out;
}

std::vector<std::string> RiderDetails::profileParts(const std::function<std::string(const std::string&)>& countryLabel,
                                                    Date now, const Calendar& calendar) const
{
    std::vector<std::string> parts;
    if (country)
        parts.push_back(countryLabel(*country));
    if (const auto years = age(now, calendar))
        parts.push_back(formatText("%lld years", static_cast<long long>(*years)));
    if (sex && *sex != RiderSex::undisclosed)
        parts.push_back(title(*sex));
    return parts;
}

std::string RiderDetails::profileLine(const std::function<std::string(const std::string&)>& countryLabel, Date now,
                                      const Calendar& calendar) const
{
    const auto parts = profileParts(countryLabel, now, calendar);
    if (parts.empty())
        return "Add your details";
    std::string line;
    for (const auto& part : parts) {
        if (!line.empty())
            line += "  \u00B7  ";
        line += part;
    }
    return line;
}

bool RiderDetails::isCountryCode(std::string_view text)
{
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

void RiderDetails::merge(const VelmoraProfile& profile)
{
    if (profile.firstName && !profile.firstName->empty()) {
        firstName = *profile.firstName;
        lastName = profile.lastName.value_or("");
    } else if (firstName.empty() && profile.name) {
        const std::string name = trimmed(*profile.name, isBlankOrTab);
        if (!name.empty()) {
            const auto blank = name.find(' ');
            if (blank == std::string::npos) {
                firstName = name;
                lastName.clear();
            } else {
                firstName = name.substr(0, blank);
                lastName = trimmed(std::string_view(name).substr(blank + 1), isBlankOrTab);
            }
        }
    }
    if (profile.sex)
        if (const auto parsed = parseRiderSex(*profile.sex))
            sex = parsed;
    if (profile.dateOfBirth) {
        const std::string day = profile.dateOfBirth->substr(0, 10);
        if (CalendarDay::parse(day, CalendarDay::utc()))
            dateOfBirth = day;
    }
    if (profile.country && isCountryCode(*profile.country))
        country = profile.country;
    if (within(profile.heightCm, minHeightCm, maxHeightCm))
        heightCm = static_cast<int>(*profile.heightCm);
    if (within(profile.maxHeartRate, minMaxHeartRate, maxMaxHeartRate))
        maxHeartRate = static_cast<int>(*profile.maxHeartRate);
}

Json RiderDetails::profilePatch(std::optional<int> ftpWatts) const
{
    Json patch = Json::object();
    const std::string first = trimmed(firstName, isBlankTabOrBreak);
    if (!first.empty()) {
        patch["firstName"] = prefix(first, 100);
        patch["lastName"] = prefix(trimmed(lastName, isBlankTabOrBreak), 100);
    }
    if (sex)
        patch["sex"] = std::string(toString(*sex));
    if (dateOfBirth && CalendarDay::parse(*dateOfBirth, CalendarDay::utc()))
        patch["dateOfBirth"] = *dateOfBirth;
    if (country && isCountryCode(*country))
        patch["country"] = *country;
    if (within(heightCm, minHeightCm, maxHeightCm))
        patch["heightCm"] = *heightCm;
    if (within(ftpWatts, minFTPWatts, maxFTPWatts))
        patch["ftpWatts"] = *ftpWatts;
    if (within(maxHeartRate, minMaxHeartRate, maxMaxHeartRate))
        patch["maxHeartRate"] = *maxHeartRate;
    else
        patch["maxHeartRate"] = nullptr;
    return patch;
}

Json RiderDetails::toJson() const
{
    Json j = Json::object();
    json::put(j, "firstName", firstName);
    json::put(j, "lastName", lastName);
    if (sex)
        j["sex"] = std::string(toString(*sex));
    json::put(j, "dateOfBirth", dateOfBirth);
    json::put(j, "country", country);
    json::put(j, "heightCm", heightCm);
    json::put(j, "maxHeartRate", maxHeartRate);
    return j;
}

RiderDetails RiderDetails::fromJson(const Json& j)
{
    RiderDetails details {json::get<std::string>(j, "firstName"), json::get<std::string>(j, "lastName")};
    if (const auto text = json::getOptional<std::string>(j, "sex")) {
        details.sex = parseRiderSex(*text);
        if (!details.sex)
            throw JsonError("Unknown sex \"" + *text + "\".", "sex");
    }
    details.dateOfBirth = json::getOptional<std::string>(j, "dateOfBirth");
    details.country = json::getOptional<std::string>(j, "country");
    details.heightCm = json::getOptional<int>(j, "heightCm");
    details.maxHeartRate = json::getOptional<int>(j, "maxHeartRate");
    return details;
}

} // namespace tarvik
