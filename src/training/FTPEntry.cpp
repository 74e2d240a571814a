/*
 * Carries one entry through a two-key JSON object, with the date as text in milliseconds, so a
 * finer fraction is lost.
 */
#include "training/FTPEntry.h"

#include "foundation/Json.h"
#include "training/InternetDate.h"

namespace tarvik {

Json FTPEntry::toJson() const
{
    Json j = Json::object();
    json::put(j, "watts", watts);
    json::put(j, "date", InternetDate::withFractionalSeconds(date));
    return j;
}

FTPEntry FTPEntry::fromJson(const Json& j)
{
    FTPEntry entry;
    entry.watts = json::get<int>(j, "watts");
    const auto text = json::get<std::string>(j, "date");
    const std::optional<Date> date = InternetDate::parse(text);
    // An unreadable date fails the whole entry, which would otherwise keep its default date.
    if (!date)
        throw JsonError("Unsupported ISO-8601 date", "date");
    entry.date = *date;
    return entry;
}

} // namespace tarvik
