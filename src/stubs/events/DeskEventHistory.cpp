/*
 * Keeps ridden events in two places: a JSON list in the key-value store and a list in memory for
 * the current run. Saving updates both, while lookups by workout id read just the one in memory,
 * so a stored event is not found until it is saved or remembered in this run. In both lists an
 * event id replaces its earlier entry and moves to the end, which keeps the newest last.
 */
#include "stubs/events/DeskEventHistory.h"

#include "foundation/Json.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tarvik::DeskEventHistory {
namespace {

constexpr const char* key = "desk.riddenEvents";

// These names are written to the store and match the kinds DeskEventFormat::kind() turns into
// texts, so changing one affects histories already saved.
const char* kindName(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::groupRide: return "group_ride";
    case DeskEvent::Kind::workoutTogether: return "workout_together";
    case DeskEvent::Kind::race: return "race";
    }
    return "group_ride";
}

std::vector<DeskRiddenEvent>& remembered()
{
    // Created on first use and kept until the program ends; the functions below share this one
    // list.
    static std::vector<DeskRiddenEvent> events;
    return events;
}

} // namespace

void save(const DeskEvent& event, const std::optional<std::string>& host, KeyValueStore& defaults)
{
    Json list = Json::array();
    if (const auto stored = defaults.read(key)) {
        try {
            list = json::decode(*stored);
        } catch (const std::exception&) {
            list = Json::array();
        }
        // Text can decode well and still not be a list, so this is checked apart from the decoding
        // failure.
        if (!list.is_array())
            list = Json::array();
    }
    Json kept = Json::array();
    // Entries that are not objects or have no id are carried over untouched; just a matching id is
    // left out.
    for (const auto& record : list)
        if (!(record.is_object() && record.contains("id") && record["id"] == event.id))
            kept.push_back(record);
    Json record;
    json::put(record, "id", event.id);
    json::put(record, "title", event.title);
    json::put(record, "routeID", event.routeID);
    json::put(record, "kind", std::string(kindName(event.kind)));
    json::put(record, "startsAt", event.startsAt);
    json::put(record, "host", host);
    kept.push_back(record);
    // The new record is at the end, so trimming from the front spares it: 200 stored plus a new
    // event makes 201 and drops the first.
    while (kept.size() > limit)
        kept.erase(kept.begin());
    // A missing host name becomes an empty string here, as the remembered record holds a plain
    // text.
    remember({event.id, event.title, kindName(event.kind), event.startsAt, host.value_or(std::string())});
    defaults.write(key, json::encode(kept));
}

void remember(const DeskRiddenEvent& event)
{
    auto& events = remembered();
    std::erase_if(events, [&](const DeskRiddenEvent& e) { return e.id == event.id; });
    events.push_back(event);
}

void forgetAll()
{
    // Clears just this run's list; the stored history stays.
    remembered().clear();
}

std::optional<DeskRiddenEvent> event(const std::optional<std::string>& workoutID)
{
    constexpr std::string_view prefix = "event:";
    // The size test also rejects the bare prefix, so "event:" gives none and "event:42" looks up
    // "42".
    if (!workoutID || workoutID->size() <= prefix.size() || workoutID->compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string id = workoutID->substr(prefix.size());
    const auto& events = remembered();
    const auto found = std::find_if(events.begin(), events.end(), [&](const DeskRiddenEvent& e) { return e.id == id; });
    if (found == events.end())
        return std::nullopt;
    return *found;
}

} // namespace tarvik::DeskEventHistory
