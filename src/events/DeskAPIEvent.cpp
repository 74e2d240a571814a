/*
 * Reads one event from JSON, including its nested host, participants and repeat rule, and thins a
 * list of events to one per series. The read stops at the first bad field with a JsonError, and
 * the nested reads add their outer key to it on the way up. Texts such as the kind are copied
 * unchecked, so only a wrong type or a missing key can fail there. Collapsing works on records
 * already read and depends on sorting before it filters.
 */
#include "events/DeskAPIEvent.h"

#include "account/VelmoraWire.h"
#include "events/DeskAPIRead.h"
#include "foundation/Json.h"

#include <algorithm>
#include <set>

namespace tarvik {

namespace {

// Reads the value as plain Json first, so a wrong type such as "host": "tarvik" gives an error
// that names the type found and the key.
Json object(const Json& j, std::string_view key)
{
    const Json value = json::get<Json>(j, key);
    if (!value.is_object())
        throw JsonError("Expected an object but found " + json::typeName(value) + ".", std::string(key));
    return value;
}

// Runs a nested read and adds the key around it to any JsonError. A host's user without a name
// gets "user" in hostOf and then "host" in fromJson, so the error tells the full path.
template<class Read>
auto inside(std::string_view key, Read read)
{
    try {
        return read();
    } catch (const JsonError& error) {
        throw error.insideKey(key);
    }
}

// The user and the club are read whenever they are sent, whatever the kind says. A malformed club
// therefore fails the event even when the host is a user.
DeskAPIEvent::Host hostOf(const Json& j)
{
    DeskAPIEvent::Host host;
    host.kind = json::get<std::string>(j, "kind");
    if (const auto user = json::getOptional<Json>(j, "user"))
        host.user = inside("user", [&] { return DeskAPIPerson::fromJson(*user); });
    if (const auto club = json::getOptional<Json>(j, "club"))
        host.club = inside("club", [&] { return DeskAPIClubRef::fromJson(*club); });
    return host;
}

} // namespace

DeskAPIEvent DeskAPIEvent::fromJson(const Json& j)
{
    DeskAPIEvent event;
    event.id = json::get<std::string>(j, "id");
    event.seriesId = json::getOptional<std::string>(j, "seriesId");
    event.title = json::get<std::string>(j, "title");
    event.kind = json::get<std::string>(j, "kind");
    event.startAt = velmorawire::getDate(j, "startAt");
    event.minutes = deskapi::optionalCount(j, "minutes");
    event.laps = deskapi::optionalCount(j, "laps");
    event.routeId = json::get<std::string>(j, "routeId");
    event.detail = json::getOptional<std::string>(j, "detail");
    event.description = json::getOptional<std::string>(j, "description");
    event.keepTogether = json::getOptional<bool>(j, "keepTogether");
    event.workout = json::getOptional<std::string>(j, "workout");
    // Checked outside the wrapper below, because this error already carries the "host" key.
    const Json host = object(j, "host");
    event.host = inside("host", [&] { return hostOf(host); });
    event.visibility = json::get<std::string>(j, "visibility");
    event.spots = deskapi::optionalCount(j, "spots");
    event.going = deskapi::optionalCount(j, "going");
    event.isGoing = json::get<bool>(j, "isGoing");
    // The array is read only when the key is there, so a list that was not sent stays distinct
    // from an empty one.
    if (json::getOptional<Json>(j, "participants"))
        event.participants = velmorawire::getArray(j, "participants", [](const Json& p) { return DeskAPIPerson::fromJson(p); });
    event.canManage = json::getOptional<bool>(j, "canManage");
    if (const auto rule = json::getOptional<Json>(j, "rule")) {
        event.rule = inside("rule", [&] {
            return Rule {deskapi::whole(*rule, "every"), json::get<std::string>(*rule, "unit"),
                         json::getOptional<std::string>(*rule, "timeZone")};
        });
    }
    return event;
}

std::vector<DeskAPIEvent> DeskAPIEvent::collapsingSeries(std::vector<DeskAPIEvent> events)
{
    // Has to come before the loop, which keeps the first occurrence it meets. Being stable, it
    // leaves events with equal starts in the order given.
    std::stable_sort(events.begin(), events.end(), [](const DeskAPIEvent& a, const DeskAPIEvent& b) { return a.startAt < b.startAt; });
    std::set<std::string> seen;
    std::vector<DeskAPIEvent> kept;
    for (auto& event : events) {
        // insert reports false for a series already seen. An event without a series never reaches
        // the insert, so it is always kept.
        if (event.seriesId && !seen.insert(*event.seriesId).second)
            continue;
        kept.push_back(std::move(event));
    }
    return kept;
}

} // namespace tarvik
