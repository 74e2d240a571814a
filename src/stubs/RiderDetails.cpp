/*
 * Converts a rider's details to and from JSON and estimates the maximum heart rate from the birth
 * date. The birth date travels as plain text and is parsed only when the estimate is asked for. A
 * malformed date therefore survives loading and saving unchanged and merely yields no estimate.
 */
#include "stubs/RiderDetails.h"

#include <charconv>
#include <chrono>

namespace tarvik {

namespace {

std::optional<std::chrono::year_month_day> calendarDate(std::string_view text)
{
    // The fixed offsets below rely on this shape: "2001-2-03" has nine characters and is refused
    // here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    const auto number = [](std::string_view part, auto& value) {
        // from_chars stops at the first character that does not fit without reporting an error, so
        // the end check is what refuses a part such as "1a".
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size();
    };
    if (!number(text.substr(0, 4), year) || !number(text.substr(5, 2), month) || !number(text.substr(8, 2), day))
        return std::nullopt;
    const std::chrono::year_month_day date {std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // Refuses days the calendar lacks, such as 2023-02-29.
    if (!date.ok())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<int> RiderDetails::estimatedMaxHeartRate(Date now) const
{
    if (!dateOfBirth)
        return std::nullopt;
    const auto born = calendarDate(*dateOfBirth);
    if (!born)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day today {floor<days>(now.timePoint())};
    int age = static_cast<int>(today.year()) - static_cast<int>(born->year());
    // The birthday is still ahead this year: born 1990-06-15, the rider is 33 on 2024-06-14, which
    // gives 187.
    if (today.month() < born->month() || (today.month() == born->month() && today.day() < born->day()))
        --age;
    return 220 - age;
}

Json RiderDetails::toJson() const
{
    Json j;
    json::put(j, "firstName", firstName);
    json::put(j, "lastName", lastName);
    json::put(j, "sex", sex);
    json::put(j, "dateOfBirth", dateOfBirth);
    json::put(j, "country", country);
    json::put(j, "heightCm", heightCm);
    json::put(j, "maxHeartRate", maxHeartRate);
    return j;
}

RiderDetails RiderDetails::fromJson(const Json& j)
{
    // Aggregate initialisation fills members in declaration order, so the two names must stay
    // first in the struct.
    RiderDetails details {json::get<std::string>(j, "firstName"), json::get<std::string>(j, "lastName")};
    details.sex = json::getOptional<std::string>(j, "sex");
    details.dateOfBirth = json::getOptional<std::string>(j, "dateOfBirth");
    details.country = json::getOptional<std::string>(j, "country");
    details.heightCm = json::getOptional<int>(j, "heightCm");
    details.maxHeartRate = json::getOptional<int>(j, "maxHeartRate");
    return details;
}

} // namespace tarvik
